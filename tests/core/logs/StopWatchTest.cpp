// The numbered stop watches, timed by a clock the test moves: nested starts
// of a slot, stops without a start, the slot outside the table, the life
// watch and the report with and without slot names.
#include <tresk/core/logs/StopWatch.h>

#include <gtest/gtest.h>

#include <tresk/platform/system/Clock.h>

namespace {

// Runs the static CStopWatch table on a tick count that moves only when a test changes it, so the
// times can be compared exactly. The table outlives each test, and so SetUp returns it to
// milliseconds and resets all slots. By then the fixture's clock is already in place, so the time
// since the last reset counts from 0. Tests then time slots directly, through the helper or
// through a CLifetimeStopWatch, and read sums or the text report.
class StopWatchTest : public testing::Test {
protected:
    void SetUp() override {
        CStopWatch::UseMicroSeconds(false);
        CStopWatch::ResetAll();
    }

    // Times one complete run of a slot by moving the clock between start and stop.
    void Time(unsigned char slot, ULONGLONG milliseconds) {
        CStopWatch::Start(slot);
        now += milliseconds;
        CStopWatch::Stop(slot);
    }

    ULONGLONG now = 0;
    tresk::clock::ScopedTickSource clock{[this] { return now; }};
};

TEST_F(StopWatchTest, NestedStartsOfASlotTimeTheOutermostPairOnly) {
    CStopWatch::Start(3);
    now += 5;
    CStopWatch::Start(3);
    now += 10;
    // This stop closes the inner start and gives 0. The outer one below gives the whole span, 5 +
    // 10 + 5 = 20, and only that is added to the sum.
    EXPECT_EQ(CStopWatch::Stop(3), 0u);
    now += 5;
    EXPECT_EQ(CStopWatch::Stop(3), 20u);
    EXPECT_EQ(CStopWatch::GetCumulativeTime(3), 20u);
    Time(3, 7);
    EXPECT_EQ(CStopWatch::GetCumulativeTime(3), 27u);
    CStopWatch::Reset(3);
    EXPECT_EQ(CStopWatch::GetCumulativeTime(3), 0u);
}

TEST_F(StopWatchTest, AStopWithoutAStartIsIgnored) {
    EXPECT_EQ(CStopWatch::Stop(4), 0u);
    Time(4, 8);
    EXPECT_EQ(CStopWatch::GetCumulativeTime(4), 8u);
}

TEST_F(StopWatchTest, SlotTwoHundredFiftyFiveIsOutsideTheTable) {
    Time(255, 9);
    { const CLifetimeStopWatch watch(255); now += 9; }
    EXPECT_EQ(CStopWatch::GetCumulativeTime(255), 0u);
    now += 1;
    EXPECT_EQ(CStopWatch::DumpAllTimes(nullptr).Find(L"255."), -1);
}

TEST_F(StopWatchTest, ALifeWatchAddsItsTimeAndARunWhateverTheSlotDoes) {
    CStopWatch::Start(0);
    {
        const CLifetimeStopWatch watch;
        now += 12;
    }
    EXPECT_EQ(CStopWatch::GetCumulativeTime(0), 12u);
    now += 3;
    EXPECT_EQ(CStopWatch::Stop(0), 15u);
    // The life watch has added its 12 while the slot's own run was still open. That run then adds
    // 12 + 3 = 15, which makes 27.
    EXPECT_EQ(CStopWatch::GetCumulativeTime(0), 27u);
}

TEST_F(StopWatchTest, TheReportNamesSlotsInOrderAndOmitsSlotsWithoutTime) {
    Time(0, 10);
    Time(2, 30);
    Time(1, 20);
    // Shares refer to the time since the reset, not to the sum of the slots: 10 of 200 ms is 5%.
    // Slot 2 has no name because the list holds two.
    now = 200;
    CStringList names;
    names.AddTail(L"first");
    names.AddTail(L"second");
    EXPECT_EQ(CStopWatch::DumpAllTimes(&names),
              CString(L"/--------[ Stop Watches ]--------\\\n"
                      L"ms since last reset: 200\n\n"
                      L"  0. first          : 10 ms (  1x -   5%)\n"
                      L"  1. second         : 20 ms (  1x -  10%)\n"
                      L"  2. (no Name)      : 30 ms (  1x -  15%)\n"
                      L"\\--------------------------------/\n"));
}

TEST_F(StopWatchTest, TheReportInMicrosecondsDropsTheFractionOfTheShare) {
    CStopWatch::UseMicroSeconds(true);
    Time(7, 1);
    now = 3;
    CStringList names;
    // The one name belongs to slot 0, which has no time and no line, so it must not slip to slot
    // 7. The share is 1000 of 3000, cut to 33%.
    names.AddTail(L"skipped");
    EXPECT_NE(CStopWatch::DumpAllTimes(&names).Find(L"\u03BCs since last reset: 3000\n\n"
                                                    L"  7. (no Name)      : 1000 \u03BCs (  1x -  33%)\n"),
              -1);
}

}  // namespace
