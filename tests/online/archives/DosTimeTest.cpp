// DOS dates and times as local calendar times, in the tests' Central European
// time zone.
#include <gtest/gtest.h>

#include <tresk/online/archives/DosTime.h>

#include "ArchiveTestEnvironment.h"
#include "support/ArchiveFixtures.h"

namespace {

using tresk::archives::LocalTimeOfDosDateTime;
using tresk::archives::StandardMidnightOfDosDate;
using tresk::testing::CentralEuropeanTime;
using tresk::testing::UtcTime;
using tresk::testing::ZipMember;

constexpr DWORD DosDateTime(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<DWORD>(tresk::testing::DosDateTime(year, month, day, hour, minute, second));
}

class DosTime : public testing::Test {
protected:
    tresk::testing::ScopedTimeZone zone{tresk::testing::kCentralEuropeanTime};
};

TEST_F(DosTime, ReadsLocalTimeUnderTheDaylightSavingRuleOfItsDate) {
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2021, 7, 15, 14, 30, 10)), UtcTime(2021, 7, 15, 12, 30, 10));
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2021, 1, 15, 14, 30, 10)), UtcTime(2021, 1, 15, 13, 30, 10));
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2107, 12, 31, 23, 59, 58)), CentralEuropeanTime(2107, 12, 31, 23, 59, 58));
}

TEST_F(DosTime, TakesImpossibleDatesAsTheFirstDosDateAndImpossibleTimesAsMidnight) {
    const std::int64_t firstDosDate = CentralEuropeanTime(1980, 1, 1);
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2021, 0, 15, 0, 0, 0)), firstDosDate);
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2021, 13, 15, 0, 0, 0)), firstDosDate);
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2021, 7, 0, 0, 0, 0)), firstDosDate);
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2021, 2, 29, 0, 0, 0)), firstDosDate);
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2020, 2, 29, 0, 0, 0)), CentralEuropeanTime(2020, 2, 29));
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2021, 7, 15, 24, 0, 0)), CentralEuropeanTime(2021, 7, 15));
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2021, 7, 15, 12, 60, 0)), CentralEuropeanTime(2021, 7, 15));
    EXPECT_EQ(LocalTimeOfDosDateTime(DosDateTime(2021, 7, 15, 12, 0, 60)), CentralEuropeanTime(2021, 7, 15));
}

TEST_F(DosTime, GivesTheDateAtMidnightStandardTime) {
    // Standard time is one hour ahead of UTC all year, also in July.
    EXPECT_EQ(StandardMidnightOfDosDate(DosDateTime(2021, 7, 15, 14, 30, 10)), UtcTime(2021, 7, 14, 23));
    EXPECT_EQ(StandardMidnightOfDosDate(DosDateTime(2021, 1, 15, 14, 30, 10)), UtcTime(2021, 1, 14, 23));
}

}  // namespace
