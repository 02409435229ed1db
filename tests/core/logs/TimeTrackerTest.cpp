// The nested-scope profiler, timed by a clock the test moves: full names of
// nested scopes, the report's columns, shares and the time of a scope's own,
// the switching on and off, and scopes too short for the unit.
#include <tresk/core/logs/TimeTracker.h>

#include <gtest/gtest.h>

#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/DebugOutput.h>

namespace {

// Opens and closes scopes of the static CTimeTracker on a clock the test moves, and compares
// durations and the whole text report. Scopes form a stack: startTracking opens one inside the
// current one, endTracking closes the innermost and returns its time. getResults builds the report
// and, by its argument, keeps recording on or switches it off. That switch is shared state, so the
// fixture turns recording on before each test and off after it.
const CString kHead = L"/--------[Time Trackers]--------\\\n";
const CString kEnd = L"\\--------------------------------/\n";

// The unit and the recording are static and would carry over from one test to the next, so both
// are set again for each one.
class TimeTrackerTest : public testing::Test {
protected:
    void SetUp() override {
        CTimeTracker::setUseMicroSeconds(false);
        CTimeTracker::init(true);
    }
    void TearDown() override { CTimeTracker::init(false); }

    ULONGLONG now = 0;
    tresk::clock::ScopedTickSource clock{[this] { return now; }};
};

TEST_F(TimeTrackerTest, ReportsNestedScopesWithTheirSharesAndTheirOwnTime) {
    CTimeTracker::startTracking(L"A");
    now = 10;
    CTimeTracker::startTracking(L"B");
    now = 40;
    EXPECT_EQ(CTimeTracker::endTracking(), 30u);
    now = 100;
    EXPECT_EQ(CTimeTracker::endTracking(), 100u);
    // Must exist before the report is built, since getResults also sends the report to the debug
    // output. It has to arrive there as one text, not line by line.
    const tresk::debugoutput::CapturedDebugOutput debugOutput;
    const CString report = CTimeTracker::getResults(true);
    // B ran from 10 to 40, and the 70 ms of A outside it appear as "other". Both shares refer to
    // the 100 ms of A.
    EXPECT_EQ(report, kHead +
                          L"A   : 100 ms, 1x\n"
                          L"A\\other:  70 ms, 1x, 70%\n"
                          L"A\\B :  30 ms, 1x, 30%\n"
                          L"additional overhead for time tracking: 0 ms, 0%\n" +
                          kEnd);
    ASSERT_EQ(debugOutput.Texts().size(), 1u);
    EXPECT_EQ(CString(debugOutput.Texts().front().c_str()), report);
}

TEST_F(TimeTrackerTest, DeeperScopesShowEveryLevelAndTheShareOfTheEnclosingScope) {
    for (int run = 0; run < 2; ++run) {
        CTimeTracker::startTracking(L"Load");
        CTimeTracker::startTracking(L"Parse");
        now += 200;
        CTimeTracker::startTracking(L"Tokens");
        now += 300;
        CTimeTracker::endTracking();
        CTimeTracker::endTracking();
        CTimeTracker::endTracking();
    }
    // The unit may change after the measuring and applies to the report as a whole.
    CTimeTracker::setUseMicroSeconds(true);
    // Two runs of 200 + 300 ms give 1000000 microseconds. Load spends no time of its own and so
    // has no "other" line, while Parse keeps 400000 beside the 600000 of Tokens.
    EXPECT_EQ(CTimeTracker::getResults(true), kHead +
                                                  L"Load              : 1000000 \u03BCs, 2x\n"
                                                  L"Load\\Parse        : 1000000 \u03BCs, 2x, 100% \u2510\n"
                                                  L"Load\\Parse\\other  :  400000 \u03BCs, 2x,  | 40%(40%)\n"
                                                  L"Load\\Parse\\Tokens :  600000 \u03BCs, 2x,  | 60%(60%)\n"
                                                  L"additional overhead for time tracking: 0 \u03BCs, 0%\n" +
                                                  kEnd);
}

TEST_F(TimeTrackerTest, EndingWithoutAnOpenScopeOrWhileDisabledChangesNothing) {
    EXPECT_EQ(CTimeTracker::endTracking(), 0u);
    CTimeTracker::startTracking(L"A");
    now = 5;
    // Switching off drops the open scope A as well, so the end that follows finds nothing to close
    // and the report is empty.
    CTimeTracker::init(false);
    CTimeTracker::startTracking(L"B");
    EXPECT_EQ(CTimeTracker::endTracking(), 0u);
    EXPECT_EQ(CTimeTracker::getResults(true), CString());
}

TEST_F(TimeTrackerTest, ResultsWithoutKeepingSwitchRecordingOff) {
    CTimeTracker::startTracking(L"A");
    now = 3;
    CTimeTracker::endTracking();
    EXPECT_NE(CTimeTracker::getResults(false).Find(L"A : 3 ms, 1x"), -1);
    // The call before returned its results but ended the recording, so nothing is left to report.
    EXPECT_EQ(CTimeTracker::getResults(true), CString());
}

TEST_F(TimeTrackerTest, AScopeShorterThanTheUnitHasNoLine) {
    CTimeTracker::startTracking(L"Quick");
    CTimeTracker::endTracking();
    // The clock moves only after the scope has closed. Its time is 0, and the report consists of
    // the frame and the overhead line.
    now = 50;
    EXPECT_EQ(CTimeTracker::getResults(true), kHead + L"additional overhead for time tracking: 0 ms, 0%\n" + kEnd);
}

TEST_F(TimeTrackerTest, ScopeObjectsTrackTheirLifeAndTheDisablerBringsRecordingBack) {
    {
        const CTimeTrackerScope outer(L"Outer");
        now = 20;
        const CTimeTrackerDisablerScope disabler;
        CTimeTracker::getResults(false);
        // Objects are destroyed in reverse order: this scope ends while recording is still off,
        // then the disabler brings recording back, and the outer scope ends last.
        const CTimeTrackerScope ignored(L"Ignored");
    }
    CTimeTracker::startTracking(L"After");
    now = 27;
    // From 20 to 27. Recording works again although getResults(false) had switched it off inside
    // the block.
    EXPECT_EQ(CTimeTracker::endTracking(), 7u);
    const CString report = CTimeTracker::getResults(true);
    EXPECT_EQ(report.Find(L"Ignored"), -1);
    EXPECT_NE(report.Find(L"After"), -1);
}

TEST_F(TimeTrackerTest, ADisablerOfADisabledTrackerLeavesItOff) {
    // The disabler restores the state it found, so a tracker that was off must not be switched on
    // by it.
    CTimeTracker::init(false);
    { const CTimeTrackerDisablerScope disabler; }
    CTimeTracker::startTracking(L"A");
    EXPECT_EQ(CTimeTracker::endTracking(), 0u);
}

}  // namespace
