// The command-link chooser as a user meets it: the links, paragraphs, check
// box and cancel button it builds, their sizes, choosing with the mouse,
// Escape, the check box's answer, disabled options, and its pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

#include <tresk/dialogs/commandlinks/CommandLinkDialog.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/ReferencePictures.h"
#include "support/StringPrinting.h"

namespace {

// Each test hands WhenShown a lambda and then calls a blocking function of CCommandLinkDialog. A
// timer fires inside the dialog's message loop and ActInDialog runs the lambda on the active
// window, where it finds controls by the ids below. The lambda copies what it sees into the test's
// locals, since the controls are out of reach once the call returns, and has to end with a choice
// or a cancel so that the call does return. The result is the zero-based index of the chosen
// option, or -1 after a cancel.
constexpr int kHeader = 1;
constexpr int kCheck = 3;
constexpr int kFirstParagraph = 8;
// Options are numbered upwards from here, so the control 101 is the second option and choosing it
// returns 1. Paragraphs count up from 8 in the same way.
constexpr int kFirstOption = 100;
constexpr int kCancel = 1011;

using Options = CCommandLinkDialog::Options;

// What the user does once the dialog shows.
std::function<void(HWND dialog)> userActions;

void ActInDialog(HWND, UINT, UINT_PTR id, DWORD) {
    // Stopped first, because the action closes the dialog and a repeated call would use references
    // to locals that may be gone.
    KillTimer(nullptr, id);
    userActions(GetActiveWindow());
}

// The window rectangle is in screen coordinates; its two corners are mapped as two points, so
// rectangles of different controls can be compared inside the dialog.
CRect ClientRectOf(HWND dialog, int id) {
    CRect rect;
    ::GetWindowRect(GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

CString TextOf(HWND dialog, int id) {
    CString text;
    CWnd::FromHandle(GetDlgItem(dialog, id))->GetWindowText(text);
    return text;
}

// A click with the mouse in the middle of the control.
void Click(HWND dialog, int id) {
    QWidget* widget = tresk::ui::WidgetOfWindow(GetDlgItem(dialog, id));
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_NE(widget, nullptr);
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // At a release the left button is the cause but no longer held, hence NoButton for the buttons
    // still down.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Posted rather than sent, so the key passes through the dialog's message loop and takes effect
// only after the action has returned. It is addressed to the cancel button even where that button
// is hidden.
void PressEscape(HWND dialog) { PostMessageW(GetDlgItem(dialog, kCancel), WM_KEYDOWN, VK_ESCAPE, 1); }

bool Exists(HWND dialog, int id) { return GetDlgItem(dialog, id) != nullptr; }

class CommandLinkDialogTest : public ::testing::Test {
protected:
    void WhenShown(std::function<void(HWND)> actions) {
        // Has to come before the blocking call. It arms one run only, so a test that opens a
        // second dialog calls it again.
        userActions = std::move(actions);
        SetTimer(nullptr, 0, 10, &ActInDialog);
    }
    // Returns the result instead of asserting, so a mismatch is reported at the line of the
    // calling test.
    static ::testing::AssertionResult Looks(HWND dialog, const char* name) {
        return tresk::testing::MatchesReferencePicture(
            tresk::ui::GrabWindowImage(dialog),
            tresk::testing::ReferencePictures("dialogs/commandlinks") / (std::string(name) + ".png"));
    }

    tresk::ui::VirtualClock m_clock;
};

TEST_F(CommandLinkDialogTest, SimpleOptionsBecomeLinksOfTheirHeightAndAClickChooses) {
    CRect first, second, cancel;
    // Starts as the opposite of what is expected, so an action that never ran cannot pass.
    bool third = true;
    CString caption, header;
    WhenShown([&](HWND dialog) {
        CWnd::FromHandle(dialog)->GetWindowText(caption);
        header = TextOf(dialog, kHeader);
        first = ClientRectOf(dialog, kFirstOption);
        second = ClientRectOf(dialog, kFirstOption + 1);
        third = Exists(dialog, kFirstOption + 2);
        cancel = ClientRectOf(dialog, kCancel);
        // Taken before the click, which closes the dialog.
        EXPECT_TRUE(Looks(dialog, "simple"));
        Click(dialog, kFirstOption + 1);
    });
    // The list ends in a semicolon, yet only two options may come of it: 100 and 101 exist, 102
    // does not.
    EXPECT_EQ(CCommandLinkDialog::ShowSimple(L"Rohrnetz", L"Wie soll kopiert werden?", L"Die Auswahl gilt f\u00FCr alle Teile.",
                                             L"Kopieren;Verschieben;", nullptr, L"", nullptr, true),
              1);
    EXPECT_EQ(caption, L"Rohrnetz");
    EXPECT_EQ(header, L"Wie soll kopiert werden?");
    EXPECT_FALSE(third);
    EXPECT_EQ(first.Height(), 41);
    // Links are stacked without a gap, and the cancel button ends flush with their right edge.
    EXPECT_EQ(second.top, first.bottom);
    EXPECT_EQ(cancel.Height(), 23);
    EXPECT_EQ(cancel.Width(), 75);
    EXPECT_EQ(cancel.right, first.right);
}

TEST_F(CommandLinkDialogTest, BlankLinesSeparateParagraphsAndAnEmptyListLeavesOnlyCancel) {
    bool firstParagraph = false, secondParagraph = false, thirdParagraph = true, anyOption = true, cancelShown = false;
    CString paragraph;
    WhenShown([&](HWND dialog) {
        firstParagraph = Exists(dialog, kFirstParagraph);
        secondParagraph = Exists(dialog, kFirstParagraph + 1);
        thirdParagraph = Exists(dialog, kFirstParagraph + 2);
        paragraph = TextOf(dialog, kFirstParagraph + 1);
        anyOption = Exists(dialog, kFirstOption);
        cancelShown = ::IsWindowVisible(GetDlgItem(dialog, kCancel));
        Click(dialog, kCancel);
    });
    // Six line breaks in a row leave five blank lines, but they count as one separation: the
    // paragraphs get the ids 8 and 9, and 10 stays unused.
    EXPECT_EQ(CCommandLinkDialog::ShowSimple(L"T", L"H", L"Erster Absatz.\r\n\r\n\r\n\r\n\r\n\r\nZweiter Absatz.", L"",
                                             nullptr, L"", nullptr, true),
              -1);
    EXPECT_TRUE(firstParagraph);
    EXPECT_TRUE(secondParagraph);
    EXPECT_FALSE(thirdParagraph);
    EXPECT_EQ(paragraph, L"Zweiter Absatz.");
    EXPECT_FALSE(anyOption);
    EXPECT_TRUE(cancelShown);
}

TEST_F(CommandLinkDialogTest, NotesCheckBoxAndDisabledOptions) {
    CCommandLinkDialog::OptionArray options;
    // The last member tells whether the option is enabled; the second is the note shown with its
    // link.
    options.Add(Options{L"Neu berechnen", L"Alle Str\u00E4nge werden neu dimensioniert.", true});
    options.Add(Options{L"Nur pr\u00FCfen", L"", false});
    options.Add(Options{L"Abbrechen und sp\u00E4ter entscheiden", L"", true});
    int check = 0;
    CRect noted, plain;
    CString checkText;
    bool disabledEnabled = true;
    WhenShown([&](HWND dialog) {
        noted = ClientRectOf(dialog, kFirstOption);
        plain = ClientRectOf(dialog, kFirstOption + 1);
        checkText = TextOf(dialog, kCheck);
        disabledEnabled = ::IsWindowEnabled(GetDlgItem(dialog, kFirstOption + 1));
        EXPECT_TRUE(Looks(dialog, "notes-check-disabled"));
        // The disabled option cannot be chosen; the check box is ticked.
        Click(dialog, kFirstOption + 1);
        // Had the click on the disabled option chosen it, the dialog would be closing here and the
        // result would be 1 instead of 2.
        Click(dialog, kCheck);
        EXPECT_TRUE(Looks(dialog, "checked"));
        Click(dialog, kFirstOption + 2);
    });
    // The result 2 shows that disabled options keep their place in the numbering.
    EXPECT_EQ(CCommandLinkDialog::Show(L"Berechnung", L"Die Eingaben haben sich ge\u00E4ndert", L"", options, &check, L"",
                                       nullptr, true),
              2);
    // The link with a note is 17 pixels higher than the plain one, 58 against 41.
    EXPECT_EQ(noted.Height(), 58);
    EXPECT_EQ(plain.Height(), 41);
    EXPECT_EQ(checkText, L"Auswahl f\u00FCr diese Sitzung merken");
    EXPECT_FALSE(disabledEnabled);
    EXPECT_EQ(check, 1);

    // Cancelling leaves the caller's state alone.
    WhenShown([&](HWND dialog) {
        Click(dialog, kCheck);
        PressEscape(dialog);
    });
    // The variable still holds 1 from the first dialog, and must hold it after the box was clicked
    // and the dialog cancelled.
    EXPECT_EQ(CCommandLinkDialog::Show(L"B", L"H", L"", options, &check, L"Immer so", nullptr, true), -1);
    EXPECT_EQ(check, 1);
}

TEST_F(CommandLinkDialogTest, WithoutCancelEscapeStillCancels) {
    bool cancelShown = true;
    WhenShown([&](HWND dialog) {
        // The button still exists, so both the window's state and the widget's are asked; either
        // one reporting it visible fails the test.
        cancelShown = ::IsWindowVisible(GetDlgItem(dialog, kCancel)) ||
                      tresk::ui::WidgetOfWindow(GetDlgItem(dialog, kCancel))->isVisible();
        EXPECT_TRUE(Looks(dialog, "without-cancel"));
        PressEscape(dialog);
    });
    EXPECT_EQ(CCommandLinkDialog::ShowSimpleWithoutCancel(L"Export", L"Format w\u00E4hlen", L"", L"Excel;Text", nullptr,
                                                          L"", nullptr),
              -1);
    EXPECT_FALSE(cancelShown);
}

}  // namespace
