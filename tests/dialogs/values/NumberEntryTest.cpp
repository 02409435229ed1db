// The numbers of the value dialogs: what an entry reads as, or that it is
// refused, whatever the locale; and texts that read back as the value.
#include <tresk/dialogs/values/NumberEntry.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <optional>

#include "support/ParameterNames.h"

namespace {

using tresk::dialogs::FormatEnteredNumber;
using tresk::dialogs::ReadEnteredNumber;

// An entry and the value it reads as; an empty number means that the entry has to be refused.
struct EntryCase {
    const wchar_t* text;
    std::optional<double> number;
};

class EnteredNumbers : public testing::TestWithParam<EntryCase> {};

TEST_P(EnteredNumbers, ReadAsTheNumberOrRefused) {
    // A locale with a decimal comma changes nothing.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // None of the entries reads as -7, so the value shows whether the output was written. A
    // refused entry has to leave it alone, which the value_or(-7.0) below checks.
    double number = -7.0;
    const bool read = ReadEnteredNumber(GetParam().text, number);
    // The locale applies to the whole process and is put back before the assertions, since a
    // failing ASSERT_EQ leaves the test at once. If the German locale is not installed, setlocale
    // changed nothing and there is nothing to undo.
    if (german) std::setlocale(LC_NUMERIC, "C");
    ASSERT_EQ(read, GetParam().number.has_value());
    EXPECT_EQ(number, GetParam().number.value_or(-7.0));
}

// Comma and point both serve as the decimal mark, but one mark is the limit: "1,5" gives 1.5,
// while "1.234,5" is refused instead of being read with a thousands separator. Blanks around the
// number are skipped. The largest double is accepted, and 1e999, which would overflow to infinity,
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Entries, EnteredNumbers,
    testing::Values(EntryCase{L"", std::nullopt}, EntryCase{L"   ", std::nullopt}, EntryCase{L"abc", std::nullopt},
                    EntryCase{L"1,5", 1.5}, EntryCase{L" -2.5e3\t", -2500.0}, EntryCase{L"+3", 3.0},
                    EntryCase{L".5", 0.5}, EntryCase{L"5.", 5.0}, EntryCase{L"0", 0.0},
                    EntryCase{L"1.234,5", std::nullopt}, EntryCase{L"1,234,5", std::nullopt},
                    EntryCase{L"12abc", std::nullopt}, EntryCase{L"1e", std::nullopt},
                    EntryCase{L"--1", std::nullopt}, EntryCase{L"inf", std::nullopt},
                    EntryCase{L"nan", std::nullopt}, EntryCase{L"0x1p3", std::nullopt},
                    EntryCase{L"1e999", std::nullopt}, EntryCase{L"-1e999", std::nullopt},
                    EntryCase{L"1.7976931348623157e308", DBL_MAX}),
    [](const testing::TestParamInfo<EntryCase>& entry) {
        return tresk::testing::ParameterName(entry.index, entry.param.text);
    });

TEST(EnteredNumberTexts, ReadBackAsExactlyTheValue) {
    EXPECT_EQ(FormatEnteredNumber(2.75), L"2.75");
    EXPECT_EQ(FormatEnteredNumber(-3.0), L"-3");
    // The comparison below is exact, so a text with too few digits fails: 0.1 + 0.2 needs all 17
    // digits of 0.30000000000000004. DBL_MAX and DBL_MIN cover the ends of the normal range.
    for (const double value : {2.75, 0.1 + 0.2, 1.0 / 3.0, -1e-300, 123456789.125, DBL_MAX, DBL_MIN, 0.0}) {
        // The start value 0.5 is not in the list, so a read that reports success without storing
        // anything is noticed.
        double read = 0.5;
        ASSERT_TRUE(ReadEnteredNumber(FormatEnteredNumber(value), read)) << FormatEnteredNumber(value).GetString();
        EXPECT_EQ(read, value);
    }
}

}  // namespace
