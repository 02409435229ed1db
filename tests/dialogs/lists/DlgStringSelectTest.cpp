// The list choice dialog: the answers without a dialog, the selection it
// opens with, confirming, cancelling, Enter, Escape and double-clicking, the
// list growing with the dialog, and its picture.
#include <gtest/gtest.h>

#include <functional>

#include <tresk/dialogs/lists/DlgStringSelect.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

#include "support/ModalActions.h"
#include "support/ReferencePictures.h"

namespace {

// The control ID under which the tests find the list box inside the dialog.
constexpr int kList = 1024;

// What the user does in the dialog once it is shown.
std::function<void(HWND dialog)> userActions;

// A timer callback is a plain function and cannot capture anything, so the actions reach it
// through the variable above. The timer is repeating and is stopped first, otherwise it could fire
// again while the actions run.
void ActInDialog(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    userActions(GetActiveWindow());
}

class DlgStringSelectTest : public ::testing::Test {
protected:
    // Runs the selection while the user does what `actions` says.
    int Select(const wchar_t* preselect, std::function<void(HWND)> actions) {
        userActions = std::move(actions);
        // Has to be set before the next call, which blocks in the dialog's own message loop; that
        // loop delivers the timer. Without a window the ID passed in is ignored and a new one is
        // made, which the callback gets as its argument and uses to stop the timer.
        SetTimer(nullptr, 0, 10, &ActInDialog);
        return CDlgStringSelect::ShowSelection(m_items, L"Eine Edition w\u00E4hlen", preselect, 1, nullptr);
    }
    static int Selection(HWND dialog) {
        return static_cast<int>(SendMessageW(GetDlgItem(dialog, kList), LB_GETCURSEL, 0, 0));
    }
    // Selecting by message sends the dialog no selection notice, so the result must come from the
    // list's state at the time of the command. The command is posted, so the dialog ends after the
    // caller's actions have finished and not in the middle of them. An index of -1 clears the
    // selection.
    static void Choose(HWND dialog, int index, int command) {
        SendMessageW(GetDlgItem(dialog, kList), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }

    tresk::ui::VirtualClock m_clock;
    CStringArray m_items;
};

// Calls ShowSelection directly: no dialog opens, so a timer set by Select would stay pending with
// nobody to act on. No items give -1, and a single item is its own answer, index 0.
TEST_F(DlgStringSelectTest, ShortListsNeedNoDialog) {
    EXPECT_EQ(CDlgStringSelect::ShowSelection(m_items, L"T", nullptr, 1, nullptr), -1);
    m_items.Add(CString(L"Basis"));
    EXPECT_EQ(CDlgStringSelect::ShowSelection(m_items, L"T", nullptr, 1, nullptr), 0);
}

TEST_F(DlgStringSelectTest, OpensOnThePreselectedItemAndGivesTheConfirmedOne) {
    for (const wchar_t* item : {L"Basis", L"Pro25", L"Premium"}) m_items.Add(CString(item));
    // A start value that LB_GETCURSEL does not return, as it gives -1 for no selection. If the
    // actions fail to run, the check fails too.
    int shownSelection = -2;
    int count = 0;
    CString caption;
    const int chosen = Select(L"Pro25", [&](HWND dialog) {
        shownSelection = Selection(dialog);
        count = static_cast<int>(SendMessageW(GetDlgItem(dialog, kList), LB_GETCOUNT, 0, 0));
        CWnd::FromHandle(dialog)->GetWindowText(caption);
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
            tresk::ui::GrabWindowImage(dialog), tresk::testing::ReferencePictures("dialogs/lists") / "string-select.png"));
        Choose(dialog, 2, IDOK);
    });
    EXPECT_EQ(shownSelection, 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(caption, L"Eine Edition w\u00E4hlen");
    EXPECT_EQ(chosen, 2);
}

// The dialog remembers the last confirmed index from one call to the next. Confirming 2 makes the
// next call open on 2; cancelling there with entry 0 selected is not remembered, so the third call
// opens on 2 again.
TEST_F(DlgStringSelectTest, TheLastChoiceWithoutAPreselectionIsOfferedAgain) {
    for (const wchar_t* item : {L"A", L"B", L"C"}) m_items.Add(CString(item));
    EXPECT_EQ(Select(nullptr, [](HWND dialog) { Choose(dialog, 2, IDOK); }), 2);
    int shownSelection = -2;
    EXPECT_EQ(Select(L"", [&](HWND dialog) {
                  shownSelection = Selection(dialog);
                  Choose(dialog, 0, IDCANCEL);
              }),
              -1);
    EXPECT_EQ(shownSelection, 2);
    // A preselection that is not in the list opens on the last choice too.
    EXPECT_EQ(Select(L"Z", [&](HWND dialog) {
                  shownSelection = Selection(dialog);
                  // Confirming with nothing selected gives the same -1 as cancelling, so callers
                  // cannot tell the two apart and need not.
                  Choose(dialog, -1, IDOK);
              }),
              -1);
    EXPECT_EQ(shownSelection, 2);
}

TEST_F(DlgStringSelectTest, ADoubleClickConfirms) {
    for (const wchar_t* item : {L"A", L"B"}) m_items.Add(CString(item));
    // The notice carries the code in the high word, the list's ID in the low word and its handle
    // in the last parameter. No entry is chosen here, so the result 1 is that of the preselected
    // "B".
    EXPECT_EQ(Select(L"B", [](HWND dialog) {
                  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(kList, LBN_DBLCLK),
                               reinterpret_cast<LPARAM>(GetDlgItem(dialog, kList)));
              }),
              1);
}

TEST_F(DlgStringSelectTest, EnterConfirmsAndEscapeCancels) {
    for (const wchar_t* item : {L"A", L"B", L"C"}) m_items.Add(CString(item));
    struct Case {
        UINT key;
        int result;
    };
    for (const Case& c : {Case{VK_RETURN, 1}, Case{VK_ESCAPE, -1}}) {
        // "B" is preselected at index 1, so Enter gives 1 without the list being touched, and
        // Escape gives -1 although an entry is selected.
        EXPECT_EQ(Select(L"B", [&](HWND) { tresk::testing::PressKey(c.key); }), c.result);
    }
}

TEST_F(DlgStringSelectTest, TheListGrowsWithTheDialogAndTheButtonsFollowTheCorner) {
    for (const wchar_t* item : {L"A", L"B"}) m_items.Add(CString(item));
    CRect listBefore, listAfter, okBefore, okAfter;
    // Converts from screen to client coordinates, so the places before and after resizing can be
    // compared relative to the dialog itself.
    const auto placeOf = [](HWND dialog, int id) {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
        CWnd::FromHandle(dialog)->ScreenToClient(&rect);
        return rect;
    };
    EXPECT_EQ(Select(L"A", [&](HWND dialog) {
                  listBefore = placeOf(dialog, kList);
                  okBefore = placeOf(dialog, IDOK);
                  CRect window;
                  ::GetWindowRect(dialog, &window);
                  ::SetWindowPos(dialog, nullptr, 0, 0, window.Width() + 60, window.Height() + 40,
                                 SWP_NOMOVE | SWP_NOZORDER);
                  listAfter = placeOf(dialog, kList);
                  okAfter = placeOf(dialog, IDOK);
                  tresk::testing::PressKey(VK_ESCAPE);
              }),
              -1);
    // The frame keeps its thickness, so 60 by 40 more outside is 60 by 40 more client area. The
    // list is fixed at its top left and takes up the whole gain; the button moves by the same
    // amount and thereby keeps its distance from the lower right corner.
    EXPECT_EQ(listAfter.TopLeft(), listBefore.TopLeft());
    EXPECT_EQ(listAfter.Size(), listBefore.Size() + CSize(60, 40));
    EXPECT_EQ(okAfter.TopLeft(), okBefore.TopLeft() + CSize(60, 40));
}

}  // namespace
