// Message boxes: the sink where a test says so, and the real dialog with its
// buttons, default button and Escape, ended here by a timer on the virtual
// clock.
#include <gtest/gtest.h>

#include <functional>

#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogFunctions.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

TEST(MessageBox, GoesToTheSinkWhenTheTestSaysSo) {
    // The target holds for this scope only, so the tests that need the real dialog are not
    // affected.
    const tresk::ui::ScopedMessageBoxTarget toSink(tresk::ui::MessageBoxTarget::Sink);
    const tresk::messages::CapturedMessages captured;
    // The sink answers with the default button: the second of Yes and No is No. Without a default
    // flag the first counts, which is OK below.
    EXPECT_EQ(AfxMessageBox(L"Geben Sie eine Zahl ein", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(::MessageBoxW(nullptr, L"Text", L"Titel", MB_OKCANCEL), IDOK);
    // The type 0xE names no set of buttons. The call answers 0 and leaves no message behind, which
    // is why only two are captured.
    EXPECT_EQ(::MessageBoxW(nullptr, L"Text", L"Titel", 0xE), 0);
    ASSERT_EQ(captured.Messages().size(), 2U);
    EXPECT_EQ(captured.Messages()[0].text, L"Geben Sie eine Zahl ein");
    EXPECT_EQ(captured.Messages()[0].type, MB_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(captured.Messages()[1].caption, L"Titel");
}

// Runs `action` on the box shown, once the modal loop is idle.
std::function<void(HWND)> g_action;

// The timer would go on firing, so it is stopped before the action runs. By then the box is the
// active window.
void CALLBACK ActOnTheBox(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    g_action(::GetActiveWindow());
}

// MessageBoxW returns only when the box is closed, so the timer is set first and fires inside the
// modal loop. The action is global because a timer procedure gets no context of its own. It may
// capture the test's locals by reference, since they outlive the call.
int ShowAndAct(UINT type, std::function<void(HWND)> action) {
    const tresk::ui::ScopedMessageBoxTarget toDialog(tresk::ui::MessageBoxTarget::Dialog);
    const tresk::ui::VirtualClock clock;
    g_action = std::move(action);
    ::SetTimer(nullptr, 0, 100, ActOnTheBox);
    return ::MessageBoxW(nullptr, L"Soll die Datei gespeichert werden?", L"Speichern", type);
}

// The library's own boxes take the same road as the host's: a real dialog,
// captioned with the program's name, when the window layer shows dialogs.
TEST(MessageBox, LibraryBoxesAreShownByTheWindowLayer) {
    CString caption;
    CString text;
    const tresk::ui::ScopedMessageBoxTarget toDialog(tresk::ui::MessageBoxTarget::Dialog);
    const tresk::ui::VirtualClock clock;
    g_action = [&](HWND box) {
        CWnd::FromHandle(box)->GetWindowText(caption);
        // Looks through the children for the text, so the test need not know the id of the control
        // that shows it.
        for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            CString childText;
            CWnd::FromHandle(child)->GetWindowText(childText);
            if (childText == L"Die Datei fehlt") text = childText;
        }
        ::SendMessageW(::GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
    };
    ::SetTimer(nullptr, 0, 100, ActOnTheBox);
    // IDCANCEL proves that the click inside the box ended it. The caption and text were copied
    // while the box still existed.
    EXPECT_EQ(tresk::messages::ShowBox(L"Die Datei fehlt", MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
    EXPECT_EQ(caption, tresk::modules::ProgramName());
    EXPECT_EQ(text, L"Die Datei fehlt");
}

TEST(MessageBox, DialogAnswersWithTheButtonPressed) {
    CString caption;
    int buttons = 0;
    EXPECT_EQ(ShowAndAct(MB_YESNOCANCEL | MB_ICONQUESTION,
                         [&](HWND box) {
                             CWnd::FromHandle(box)->GetWindowText(caption);
                             for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                                 wchar_t name[16];
                                 ::GetClassNameW(child, name, 16);
                                 // Counting by class leaves out the icon and the text, so exactly
                                 // Yes, No and Cancel remain.
                                 if (CString(name) == L"Button") ++buttons;
                             }
                             ::SendMessageW(::GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
                         }),
              IDNO);
    EXPECT_EQ(caption, L"Speichern");
    EXPECT_EQ(buttons, 3);
}

TEST(MessageBox, EnterTakesTheDefaultButtonAndEscapeEndsAnOkBox) {
    // MB_DEFBUTTON2 makes Cancel the default, so Enter must answer IDCANCEL. Had the flag been
    // ignored, the answer would be IDOK.
    EXPECT_EQ(ShowAndAct(MB_OKCANCEL | MB_DEFBUTTON2,
                         [](HWND box) {
                             MSG enter{::GetFocus(), WM_KEYDOWN, VK_RETURN, 1, 0, POINT{0, 0}};
                             ::IsDialogMessageW(box, &enter);
                         }),
              IDCANCEL);
    // A box with OK alone has no Cancel button, yet Escape must close it; the answer is then IDOK.
    EXPECT_EQ(ShowAndAct(MB_OK,
                         [](HWND box) {
                             MSG escape{::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1, 0, POINT{0, 0}};
                             ::IsDialogMessageW(box, &escape);
                         }),
              IDOK);
}

}  // namespace
