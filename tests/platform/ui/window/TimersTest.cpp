// Timers on the virtual clock: WM_TIMER by id after each period, one waiting
// message per timer, KillTimer, timers of destroyed windows, thread timers
// with their procedure, and a modal loop moving idle time on to its timer.
#include <gtest/gtest.h>

#include <vector>

#include <tresk/platform/system/Clock.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>

namespace {

// Runs window, thread and dialog timers on a clock that the tests move by hand, so tick times are
// exact. The window notes each WM_TIMER with the tick count of that moment, and the clock starts
// at 1000. Advance delivers due ticks before it returns, whereas AdvanceVirtualClockWhenIdle
// leaves the message waiting until PumpMessages takes it.
class TickingWnd : public CWnd {
public:
    std::vector<std::pair<UINT_PTR, ULONGLONG>> ticks;
    afx_msg void OnTimer(UINT_PTR id) { ticks.emplace_back(id, GetTickCount64()); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TickingWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class TimersTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    // Declared before the window, so the clock is there first and outlives it.
    tresk::ui::VirtualClock clock{1000};
    TickingWnd window;
};

TEST_F(TimersTest, TimersTickByIdAfterEachPeriod) {
    EXPECT_EQ(window.SetTimer(1024, 100, nullptr), 1024U);
    EXPECT_EQ(window.SetTimer(7, 250, nullptr), 7U);
    clock.Advance(99);
    EXPECT_TRUE(window.ticks.empty());
    // The clock goes from 1099 to 1550 in one step, yet each tick sees its own due time: 1100 to
    // 1500 for timer 1024, 1250 and 1500 for timer 7. At 1500 both are due, and 1024 comes first.
    clock.Advance(451);
    EXPECT_EQ(window.ticks, (std::vector<std::pair<UINT_PTR, ULONGLONG>>{
                                {1024, 1100}, {1024, 1200}, {7, 1250}, {1024, 1300}, {1024, 1400}, {1024, 1500}, {7, 1500}}));
}

TEST_F(TimersTest, AWaitingTimerMessageIsNotPostedTwice) {
    window.SetTimer(1, 10, nullptr);
    // Idle time moves on to the timer, whose WM_TIMER then waits: no second
    // one comes until it has been taken.
    EXPECT_TRUE(tresk::ui::AdvanceVirtualClockWhenIdle());
    // The refused step leaves the clock at 1010, so the next one ends at 1020.
    EXPECT_FALSE(tresk::ui::AdvanceVirtualClockWhenIdle());
    EXPECT_EQ(tresk::ui::PumpMessages(), 1);
    EXPECT_EQ(window.ticks.size(), 1U);
    EXPECT_TRUE(tresk::ui::AdvanceVirtualClockWhenIdle());
    EXPECT_EQ(clock.Now(), 1020U);
}

TEST_F(TimersTest, KilledTimersAndTimersOfDestroyedWindowsStop) {
    window.SetTimer(3, 50, nullptr);
    EXPECT_TRUE(window.KillTimer(3));
    EXPECT_FALSE(window.KillTimer(3));
    clock.Advance(200);
    EXPECT_TRUE(window.ticks.empty());
    window.SetTimer(4, 50, nullptr);
    window.DestroyWindow();
    clock.Advance(200);
    // Without a window this asks for a thread timer, and none has the id 4.
    EXPECT_FALSE(::KillTimer(nullptr, 4));
}

int g_threadTicks = 0;

void CALLBACK CountThreadTick(HWND, UINT message, UINT_PTR, DWORD) {
    if (message == WM_TIMER) ++g_threadTicks;
}

TEST_F(TimersTest, ThreadTimerNeedsAProcedureAndCallsIt) {
    // With neither window nor procedure a tick would have no receiver, so 0 comes back.
    EXPECT_EQ(::SetTimer(nullptr, 0, 100, nullptr), 0U);
    const UINT_PTR id = ::SetTimer(nullptr, 0, 100, CountThreadTick);
    ASSERT_NE(id, 0U);
    clock.Advance(300);
    EXPECT_EQ(g_threadTicks, 3);
    EXPECT_TRUE(::KillTimer(nullptr, id));
    // A posted WM_TIMER naming a procedure of no timer calls nothing.
    ::PostMessageW(window.m_hWnd, WM_TIMER, 99, reinterpret_cast<LPARAM>(&CountThreadTick));
    tresk::ui::PumpMessages();
    EXPECT_EQ(g_threadTicks, 3);
}

class TimedDialog : public CDialog {
public:
    BOOL OnInitDialog() override {
        SetTimer(65053, 10, nullptr);
        return TRUE;
    }
    afx_msg void OnTimer(UINT_PTR) {
        // The fifth tick is what ends DoModal; if the modal loop did not move the clock on, no
        // tick would come.
        if (++ticks == 5) EndDialog(IDOK);
    }
    int ticks = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimedDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(TimersTest, ModalLoopMovesIdleTimeOnToItsTimer) {
    tresk::ui::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION;
    dialog.cx = 100;
    dialog.cy = 50;
    // Owns the memory behind the template pointer and must stay alive through DoModal.
    const std::vector<WORD> units = tresk::ui::WriteDialogTemplate(dialog);
    TimedDialog timed;
    ASSERT_TRUE(timed.InitModalIndirect(reinterpret_cast<const DLGTEMPLATE*>(units.data())));
    EXPECT_EQ(timed.DoModal(), IDOK);
    EXPECT_EQ(timed.ticks, 5);
    // Five periods of 10 after the start at 1000.
    EXPECT_EQ(clock.Now(), 1050U);
}

}  // namespace
