// The "please wait" window as a host uses it: made hidden, its setters, the
// owner disabled exactly while it shows (also across two owners and when it
// is destroyed while shown), the bar moved by another thread, its picture.
#include <tresk/dialogs/waiting/WaitMessage.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <atomic>
#include <thread>

#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/ReferencePictures.h"

namespace {

constexpr int kProgress = 1000;
constexpr int kText = 1001;

// A visible top-level window of the dialog class, which stands in for the host's window that gets
// disabled.
class Owner : public CWnd {
public:
    explicit Owner(const wchar_t* title) {
        CreateEx(0, L"#32770", title, WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
    }
};

// Asks the bar itself, so the tests see what is displayed and not a value kept by CWaitMessage.
int Position(const CWaitMessage& wait) {
    return static_cast<int>(::SendMessageW(::GetDlgItem(wait.m_hWnd, kProgress), PBM_GETPOS, 0, 0));
}

TEST(WaitMessage, IsMadeHiddenWithItsTemplateTextsAndTakesTheSettersOnlyOnceMade) {
    CWaitMessage wait;
    // Before Create there is no bar to set, so the range and both positions are lost. The text is
    // different: it is kept and replaces the template's text once the window is made.
    wait.SetRange(0, 10);
    wait.SetPosition(5);
    wait.SetProzent(5);
    wait.SetText(L"Die Rohrnetzberechnung l\u00E4uft...");
    ASSERT_TRUE(wait.Create(nullptr));
    EXPECT_FALSE(wait.IsWindowVisible());
    CString caption;
    wait.GetWindowText(caption);
    EXPECT_EQ(caption, L"Bitte warten...");
    CString text;
    wait.GetDlgItemText(kText, text);
    EXPECT_EQ(text, L"Die Rohrnetzberechnung l\u00E4uft...");
    // The range set at initialisation, 0 to 100.
    EXPECT_EQ(Position(wait), 0);
    // 140 stops at the end of the range, 100. After the range is widened to 1000, position 400 is
    // taken as it is, which the old range would have cut to 100 as well.
    wait.SetProzent(140);
    EXPECT_EQ(Position(wait), 100);
    wait.SetRange(0, 1000);
    wait.SetPosition(400);
    EXPECT_EQ(Position(wait), 400);
}

TEST(WaitMessage, ShowsTheTemplateTextOrTheCallersWithTheBar) {
    Owner owner(L"Projekt");
    CWaitMessage wait;
    ASSERT_TRUE(wait.Create(&owner));
    CString text;
    wait.GetDlgItemText(kText, text);
    EXPECT_EQ(text, L"Das Programm ist besch\u00E4ftigt...");
    wait.Show();
    wait.SetText(L"Die Rohrnetzberechnung l\u00E4uft...\nAbschnitt 12 von 30");
    wait.SetProzent(40);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        tresk::ui::GrabWindowImage(wait.m_hWnd), tresk::testing::ReferencePictures("dialogs/waiting") / "wait-message.png"));
    wait.Hide();
    EXPECT_FALSE(wait.IsWindowVisible());
}

TEST(WaitMessage, TheOwnerIsDisabledWhileItShowsAndKeepsItsOwnStateAfter) {
    // An owner that was already disabled has to stay so after Hide. Enabling it regardless would
    // pass the first round and fail the second.
    for (const bool enabled : {true, false}) {
        Owner owner(L"Projekt");
        owner.EnableWindow(enabled);
        CWaitMessage wait;
        ASSERT_TRUE(wait.Create(&owner));
        wait.Show();
        EXPECT_TRUE(wait.IsWindowVisible());
        EXPECT_FALSE(owner.IsWindowEnabled());
        // The window itself stays usable.
        EXPECT_TRUE(tresk::ui::WidgetOfWindow(wait.m_hWnd)->isEnabled());
        wait.Hide();
        EXPECT_EQ(owner.IsWindowEnabled() != FALSE, enabled);
        // Hiding hands the activation back to the owner, even to the disabled one of the second
        // round.
        EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
    }
}

TEST(WaitMessage, ASecondOwnerGivesTheFirstBackAndHideTheSecond) {
    Owner first(L"Erstes");
    Owner second(L"Zweites");
    CWaitMessage wait;
    ASSERT_TRUE(wait.Create(&first));
    wait.Show();
    EXPECT_FALSE(first.IsWindowEnabled());
    // Changing the owner while shown releases the first one at once, without waiting for Hide. For
    // a popup window GetParent returns the owner, which confirms the change.
    wait.Show(&second);
    EXPECT_EQ(::GetParent(wait.m_hWnd), second.m_hWnd);
    EXPECT_TRUE(first.IsWindowEnabled());
    EXPECT_FALSE(second.IsWindowEnabled());
    // Shown again on the same owner, it still knows the owner was enabled.
    wait.Show();
    EXPECT_FALSE(second.IsWindowEnabled());
    wait.Hide();
    EXPECT_TRUE(first.IsWindowEnabled());
    EXPECT_TRUE(second.IsWindowEnabled());
}

TEST(WaitMessage, DestroyedWhileShownItGivesTheOwnerBack) {
    Owner owner(L"Projekt");
    {
        // The owner is released on both ways out: here by the destructor at the end of the block,
        // further down by an explicit DestroyWindow. In both cases the owner is declared first and
        // so outlives the wait window.
        CWaitMessage wait;
        ASSERT_TRUE(wait.Create(&owner));
        wait.Show();
        EXPECT_FALSE(owner.IsWindowEnabled());
    }
    EXPECT_TRUE(owner.IsWindowEnabled());
    CWaitMessage wait;
    ASSERT_TRUE(wait.Create(&owner));
    wait.Show();
    wait.DestroyWindow();
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST(WaitMessage, AnotherThreadMovesTheBarBySendingOrPosting) {
    CWaitMessage wait;
    ASSERT_TRUE(wait.Create(nullptr));
    wait.Show();
    const HWND window = wait.m_hWnd;
    // The percentage travels in lParam. Posting just queues the message, so even after the thread
    // has ended the bar is still at 0; it moves to 40 when this thread pumps its messages.
    std::thread poster([window] { ::PostMessageW(window, CWaitMessage::kSetPercentMessage, 0, 40); });
    poster.join();
    EXPECT_EQ(Position(wait), 0);
    tresk::ui::PumpMessages();
    EXPECT_EQ(Position(wait), 40);

    // A sender waits until the window's thread handled its message.
    std::atomic<bool> sent = false;
    // The thread gets the window handle and not the CWaitMessage object, so it reaches the window
    // through messages alone.
    std::thread sender([window, &sent] {
        ::SendMessageW(window, CWaitMessage::kSetPercentMessage, 0, 75);
        sent = true;
    });
    // This thread owns the window and has to keep pumping until the message is handled. Joining
    // straight away would deadlock: the sender would wait for this thread and this thread for the
    // sender.
    while (!sent) {
        tresk::ui::PumpMessages();
        std::this_thread::yield();
    }
    sender.join();
    EXPECT_EQ(Position(wait), 75);
    wait.Hide();
}

}  // namespace
