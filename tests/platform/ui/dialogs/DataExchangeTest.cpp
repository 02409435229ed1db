// Dialog data exchange: loading and saving texts, numbers and check boxes,
// the framework's prompt for a number that cannot be read, and the focus on
// the failed control.
#include <gtest/gtest.h>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/dialogs/FrameworkStrings.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>

namespace {

// Moves values between a window's members and its child controls through UpdateData, where FALSE
// loads the controls and TRUE saves from them. The window's DoDataExchange lists the pairs once
// for both directions, tied together by these ids. The fixture creates the window first and then
// the controls as its children, since the exchange finds them by id. The ids also index the
// fixture's array of edits.
constexpr int kText = 1;
constexpr int kNumber = 2;
constexpr int kValue = 3;
constexpr int kCheck = 4;

class ValuesWnd : public CWnd {
public:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kText, text);
        DDX_Text(pDX, kNumber, number);
        DDX_Text(pDX, kValue, value);
        DDX_Check(pDX, kCheck, check);
    }
    // The tests rely on these start values: they are the texts expected after loading, and a value
    // that is still there after a failed save shows that the save did not touch it.
    CString text = L"Rohr";
    int number = -12;
    double value = 1234567.891;
    int check = 2;
};

class DataExchangeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
        for (int id : {kText, kNumber, kValue}) edits[id].Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 50, 20), &window, id);
        // The check box needs three states, because the start value 2 is the indeterminate one.
        check.Create(L"x", WS_VISIBLE | BS_AUTO3STATE, CRect(0, 0, 50, 20), &window, kCheck);
    }
    CString Text(int id) {
        CString text;
        window.GetDlgItemText(id, text);
        return text;
    }
    ValuesWnd window;
    CEdit edits[4];
    CButton check;
    // For as long as the fixture lives, message boxes go to the sink, where a test can capture
    // them, and no prompt waits for an answer.
    tresk::ui::ScopedMessageBoxTarget toSink{tresk::ui::MessageBoxTarget::Sink};
};

TEST_F(DataExchangeTest, LoadingWritesTheVariablesIntoTheControls) {
    EXPECT_TRUE(window.UpdateData(FALSE));
    EXPECT_EQ(Text(kText), L"Rohr");
    EXPECT_EQ(Text(kNumber), L"-12");
    EXPECT_EQ(Text(kValue), L"1234567.891");
    EXPECT_EQ(check.GetCheck(), BST_INDETERMINATE);
}

TEST_F(DataExchangeTest, SavingReadsTheControlsInTheCLocale) {
    window.SetDlgItemText(kText, L"Bogen");
    // Blanks around the number and a plus sign are accepted.
    window.SetDlgItemText(kNumber, L"  +42 ");
    window.SetDlgItemText(kValue, L"2.5e3");
    check.SetCheck(BST_CHECKED);
    EXPECT_TRUE(window.UpdateData(TRUE));
    EXPECT_EQ(window.text, L"Bogen");
    EXPECT_EQ(window.number, 42);
    EXPECT_EQ(window.value, 2500.0);
    EXPECT_EQ(window.check, 1);
}

TEST_F(DataExchangeTest, NumberThatCannotBeReadShowsThePromptAndFails) {
    const tresk::messages::CapturedMessages captured;
    // Loading first gives the integer control readable text. It is exchanged before the real
    // number, so an unreadable text there would bring up the wrong prompt.
    window.UpdateData(FALSE);
    // The decimal separator is a point whatever the user's language, so the comma makes this text
    // unreadable.
    window.SetDlgItemText(kValue, L"3,5");
    EXPECT_FALSE(window.UpdateData(TRUE));
    ASSERT_EQ(captured.Messages().size(), 1U);
    EXPECT_EQ(captured.Messages()[0].text, tresk::ui::FrameworkString(AFX_IDP_PARSE_REAL));
    EXPECT_EQ(captured.Messages()[0].text, L"Please enter a number.");
    EXPECT_EQ(window.value, 1234567.891);
    EXPECT_EQ(CWnd::GetFocus(), &edits[kValue]);
    int start = 0;
    int end = 0;
    // The selection from 0 to 3 spans all of "3,5", so typing replaces the bad entry.
    edits[kValue].GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
}

TEST_F(DataExchangeTest, IntegerPromptForAnIntegerControl) {
    const tresk::messages::CapturedMessages captured;
    // All digits, but beyond the largest 32-bit int, 2147483647; overflow counts as unreadable and
    // is not cut down to fit.
    window.SetDlgItemText(kNumber, L"99999999999");
    EXPECT_FALSE(window.UpdateData(TRUE));
    // The control for the real number is still empty here, yet there is one message only: the
    // exchange ends at the first control that fails.
    ASSERT_EQ(captured.Messages().size(), 1U);
    EXPECT_EQ(captured.Messages()[0].text, L"Please enter an integer.");
}

TEST_F(DataExchangeTest, ControlIsSubclassedOnce) {
    class Holder : public CWnd {
    public:
        void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kText, edit); }
        CEdit edit;
    };
    Holder holder;
    ASSERT_TRUE(holder.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CEdit plain;
    plain.Create(WS_VISIBLE, CRect(0, 0, 5, 5), &holder, kText);
    // The control must leave its first CEdit before the holder's member can take it over, as a
    // window handle belongs to one permanent object at a time. Detach keeps the window itself
    // alive.
    const HWND control = plain.Detach();
    EXPECT_TRUE(holder.UpdateData(FALSE));
    EXPECT_EQ(holder.edit.m_hWnd, control);
    // The second exchange meets a member that already has its window and must leave it attached
    // instead of subclassing again.
    EXPECT_TRUE(holder.UpdateData(FALSE));
    EXPECT_EQ(CWnd::FromHandlePermanent(control), &holder.edit);
}

}  // namespace
