// The worker-thread dialog: the worker's result, cancelling, the disabled
// button, the size it takes from its message and its picture; and the
// cancellable inter-process request that runs behind it.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <filesystem>
#include <functional>

#include <tresk/core/interprocess/InterProcess.h>
#include <tresk/dialogs/waiting/ThreadWaitingDlg.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/ProcessLauncher.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

#include "support/ReferencePictures.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

// What the user does once the dialog shows; it is asked again every 10 ms
// until it returns true.
std::function<bool(HWND dialog)> userActions;

// A timer callback that runs inside the dialog's own message loop, while the test is blocked in
// the call that shows it. Until a window is active, or while userActions returns false, the timer
// stays and tries again; afterwards it is stopped so that the actions are not repeated.
void ActInDialog(HWND, UINT, UINT_PTR id, DWORD) {
    const HWND dialog = GetActiveWindow();
    if (dialog && userActions(dialog)) KillTimer(nullptr, id);
}

UINT ReturnOne(void*) { return 1; }
UINT ReturnZero(void*) { return 0; }

// Works until the user cancels, then returns 1, which no longer counts.
UINT WorkUntilCancelled(void*) {
    while (!CThreadWaitingDlg::IsCancelRequested()) Sleep(1);
    return 1;
}

// Cancels the dialog once it shows.
void CancelWhenShown() {
    userActions = [](HWND dialog) {
        // Posted rather than sent, so the callback can return and stop its timer before the dialog
        // handles the click and closes.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    };
    // Without a window the id 0 is ignored and the system picks a new one. ActInDialog gets that
    // id as its argument and uses it to stop the timer.
    SetTimer(nullptr, 0, 10, &ActInDialog);
}

TEST(ThreadWaitingDlgThreadTest, TheWorkersResultDecidesAndTheDialogClosesByItself) {
    // No timer is set here, so nobody presses a button: the dialog has to close when the worker
    // returns. A result of 1 gives true, 0 gives false.
    for (const auto& [worker, expected] : {std::pair{&ReturnOne, true}, std::pair{&ReturnZero, false}}) {
        CThreadWaitingDlg dialog(nullptr, L"Bitte warten", L"Abbrechen", worker, nullptr, true, true);
        EXPECT_EQ(dialog.StartThreadShowDialog(), expected);
        // The request is read through a static function, without a dialog object. A run that ended
        // by itself has to leave it unset.
        EXPECT_FALSE(CThreadWaitingDlg::IsCancelRequested());
    }
}

TEST(ThreadWaitingDlgThreadTest, CancellingEndsTheDialogAndTheWorkerReturns) {
    // The timer must be running before StartThreadShowDialog blocks, or nothing would end
    // WorkUntilCancelled and the test would hang.
    CancelWhenShown();
    CThreadWaitingDlg dialog(nullptr, L"Bitte warten", L"Abbrechen", &WorkUntilCancelled, nullptr, true, true);
    // The worker returns 1 once it saw the cancel, which no longer counts.
    EXPECT_FALSE(dialog.StartThreadShowDialog());
    EXPECT_TRUE(CThreadWaitingDlg::IsCancelRequested());
}

// The dialog as it shows, made without its worker so that no thread runs
// while its picture is taken.
struct Shown {
    CRect window;
    bool buttonEnabled = false;
    CString buttonText;
    bool marquee = false;
    int messageWidth = 0;
    int messageHeight = 0;
    QImage picture;
};

class ShownWaitingDialog : public CThreadWaitingDlg {
public:
    // The worker is passed because the base class takes one, but it is not started: Show calls
    // Create instead of StartThreadShowDialog.
    ShownWaitingDialog(const CString& message, bool cancelEnabled, bool marquee)
        : CThreadWaitingDlg(nullptr, message, L"Abbrechen", &ReturnOne, nullptr, cancelEnabled, marquee) {}

    // Everything is read while the window exists, and the result is a plain copy that stays usable
    // after DestroyWindow. The message is measured separately here, so that the tests can relate
    // the dialog's size to it.
    Shown Show() {
        Shown shown;
        if (!Create(IDD)) return shown;
        ShowWindow(SW_SHOWNA);
        GetWindowRect(&shown.window);
        CWnd* button = GetDlgItem(IDCANCEL);
        shown.buttonEnabled = button->IsWindowEnabled();
        button->GetWindowText(shown.buttonText);
        shown.marquee = (GetDlgItem(1000)->GetStyle() & PBS_MARQUEE) != 0;
        CClientDC dc(this);
        // A fresh DC has a default font. Measuring without the dialog's font would give a
        // different size from the one the message takes in the dialog.
        CFont* previous = dc.SelectObject(GetFont());
        CRect text(0, 0, 0, 0);
        // DT_CALCRECT draws nothing and enlarges the rectangle to fit the text. DT_NOPREFIX counts
        // an ampersand as an ordinary character.
        dc.DrawText(m_strMessage, &text, DT_CALCRECT | DT_NOPREFIX);
        dc.SelectObject(previous);
        shown.messageWidth = text.Width();
        shown.messageHeight = text.Height();
        // A running marquee looks different from moment to moment, so it cannot be compared with a
        // fixed picture.
        if (!m_bMarquee) shown.picture = tresk::ui::GrabWindowImage(m_hWnd);
        DestroyWindow();
        return shown;
    }
};

TEST(WaitingDialogPicture, AShortMessageKeepsTheLeastWidth) {
    const Shown shown = ShownWaitingDialog(L"Daten werden geladen...", true, false).Show();
    EXPECT_TRUE(shown.buttonEnabled);
    EXPECT_EQ(shown.buttonText, L"Abbrechen");
    EXPECT_FALSE(shown.marquee);
    // The least width. It equals a message of 300 plus the 15 that a wider message gets added, so
    // the two rules meet without a jump.
    EXPECT_EQ(shown.window.Width(), 315);
    EXPECT_EQ(shown.window.Height(), shown.messageHeight + 105);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        shown.picture, tresk::testing::ReferencePictures("dialogs/waiting") / "thread-waiting.png"));
}

TEST(WaitingDialogPicture, ALongMessageWidensTheDialogAndTheButtonCanBeDisabled) {
    // The line break makes the measured width that of the longer line and the height that of both
    // lines together.
    const CString message =
        L"Die Berechnung der Rohrnetze aller Geschosse und Str\u00E4nge des Geb\u00E4udes dauert einige Minuten.\n"
        L"Bitte warten Sie, bis sie beendet ist.";
    const Shown shown = ShownWaitingDialog(message, false, false).Show();
    EXPECT_FALSE(shown.buttonEnabled);
    // At 300 or less the least width of 315 would apply, and the next check would not show that
    // the width follows the message.
    ASSERT_GT(shown.messageWidth, 300);
    EXPECT_EQ(shown.window.Width(), shown.messageWidth + 15);
    EXPECT_EQ(shown.window.Height(), shown.messageHeight + 105);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        shown.picture, tresk::testing::ReferencePictures("dialogs/waiting") / "thread-waiting-long-disabled.png"));
}

TEST(WaitingDialogPicture, AMarqueeBarRunsOnItsOwn) {
    EXPECT_TRUE(ShownWaitingDialog(L"Bitte warten", true, true).Show().marquee);
}

// Runs requests against a real server program, with temporary and configuration folders of its
// own. The members are initialised in the order of their declaration: the scratch folder comes
// before the environment variables that point into it, and m_serverId before the launcher that
// writes it.
class CancellableRequestThreadTest : public ::testing::Test {
protected:
    CancellableRequestThreadTest()
        : m_temporary("TMPDIR", m_scratch.Native().string()),
          m_config("XDG_CONFIG_HOME", m_scratch.Native("config").string()),
          m_launcher([this](const tresk::processes::LaunchRequest& request) {
              // The program is started as usual; the launcher is replaced just to learn the
              // process id, which stays 0 if the start fails.
              auto child = tresk::processes::SpawnProgram(request);
              if (child) m_serverId = static_cast<int>(child->Id());
              return child;
          }) {}

    bool Exec(const CString& request, CString& response) {
        return InterProcess::execCancellable(CString(tresk::files::FromFileName(TRESK_REQUEST_SERVER_PATH).c_str()),
                                             L"", request, response, L"", 0, false, L"Bitte warten...", L"Abbrechen");
    }

    tresk::testing::ScratchFolder m_scratch;
    tresk::testing::ScopedEnvironment m_temporary;
    tresk::testing::ScopedEnvironment m_config;
    // Atomic, so that the launcher may set it on one thread while the dialog's timer callback
    // reads it on another.
    std::atomic<int> m_serverId{0};
    tresk::processes::ScopedLauncher m_launcher;
};

TEST_F(CancellableRequestThreadTest, TheAnswerComesThroughTheDialog) {
    CString response;
    EXPECT_TRUE(Exec(L"echo:fertig", response));
    EXPECT_EQ(response, L"fertig");
}

TEST_F(CancellableRequestThreadTest, CancellingEndsTheServer) {
    userActions = [&](HWND dialog) {
        // Cancelling before the server runs would leave no process whose end could be checked.
        // Returning false makes the timer ask again 10 ms later.
        if (m_serverId == 0) return false;
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    };
    SetTimer(nullptr, 0, 10, &ActInDialog);
    // The old content shows that a cancelled request clears the response instead of leaving it as
    // it was.
    CString response = L"old";
    EXPECT_FALSE(Exec(L"hang", response));
    EXPECT_EQ(response, L"");
    // An id of 0 would make kill address the test's own process group. Signal 0 delivers nothing
    // and just checks that the process exists; one that had ended but was not yet reaped would
    // still count as existing.
    ASSERT_NE(m_serverId, 0);
    // Ended and reaped: no such process any more.
    EXPECT_EQ(::kill(m_serverId, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
