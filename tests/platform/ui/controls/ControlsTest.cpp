// The system's controls: buttons by style, statics, single- and multi-line
// edits, list and combo boxes, the report list view and the progress bar,
// with the notifications their parents get.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include <vector>

#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/controls/ComboBox.h>
#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/controls/ListBox.h>
#include <tresk/platform/ui/controls/ListCtrl.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/controls/ProgressCtrl.h>
#include <tresk/platform/ui/controls/Static.h>
#include <tresk/platform/ui/window/WindowWidget.h>

namespace {

// A parent that records the notifications of its controls as "id:code".
class ParentWnd : public CWnd {
public:
    std::vector<CString> notifications;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // WM_COMMAND carries the control's id in the low word and the notification code in the
        // high word.
        Record(LOWORD(wParam), HIWORD(wParam));
        // The base class still handles the message, so recording does not change how the controls
        // behave.
        return CWnd::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        Record(static_cast<UINT>(header->idFrom), header->code);
        return CWnd::OnNotify(wParam, lParam, result);
    }
    void Record(UINT id, UINT code) {
        CString text;
        // The code goes through a signed 16-bit type so that the negative codes of WM_NOTIFY stay
        // readable: -101 from control 10 becomes "10:-101", while 768 from control 3 stays
        // "3:768".
        text.Format(L"%u:%d", id, static_cast<int>(static_cast<SHORT>(code)));
        notifications.push_back(text);
    }
};

class ControlsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }
    // Outlives the controls, which are locals of the test bodies and are therefore destroyed
    // first.
    ParentWnd parent;
};

struct ButtonCase {
    const char* name;
    DWORD style;
    // The expected check state after each click; its length also sets how many clicks are sent.
    std::vector<int> checksAfterClicks;
};

class ButtonStyles : public ControlsTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonStyles, ClicksChangeTheStateTheStyleAsksFor) {
    CButton button;
    ASSERT_TRUE(button.Create(L"&Gross", WS_VISIBLE | GetParam().style, CRect(0, 0, 80, 20), &parent, 7));
    std::vector<int> checks;
    for (std::size_t i = 0; i < GetParam().checksAfterClicks.size(); ++i) {
        button.SendMessage(BM_CLICK);
        checks.push_back(button.GetCheck());
    }
    EXPECT_EQ(checks, GetParam().checksAfterClicks);
    // One notification per click is expected for every style, even where the check state does not
    // change.
    EXPECT_EQ(parent.notifications.size(), checks.size());
    EXPECT_EQ(parent.notifications.front(), L"7:0");
}

// The plain check box stays at 0 because only the program may change it. The three-state one runs
// 0, 1, 2 and back to 0, and a radio button that is clicked again stays at 1.
INSTANTIATE_TEST_SUITE_P(Styles, ButtonStyles,
                         testing::Values(ButtonCase{"PushButton", BS_PUSHBUTTON, {0, 0}},
                                         ButtonCase{"CheckBoxWaitsForTheProgram", BS_CHECKBOX, {0, 0}},
                                         ButtonCase{"AutoCheckBoxToggles", BS_AUTOCHECKBOX, {1, 0}},
                                         ButtonCase{"AutoThreeStateCycles", BS_AUTO3STATE, {1, 2, 0}},
                                         ButtonCase{"AutoRadioStaysChecked", BS_AUTORADIOBUTTON, {1, 1}}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(ControlsTest, TheWindowsOwnCreateStaysCallableOnAControl) {
    CEdit edit;
    // A Create() declared in a derived class hides the base class's overloads unless they are
    // brought back, so this call with a class name would then not compile.
    ASSERT_TRUE(edit.Create(L"Edit", L"Wert", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 9));
    wchar_t className[16] = {};
    GetClassNameW(edit.m_hWnd, className, 16);
    EXPECT_STREQ(className, L"Edit");
    // Selects "er" of "Wert": the start counts from 0 and the end is the position after the last
    // character.
    edit.SetSel(1, 3);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
}

TEST_F(ControlsTest, AutoRadioButtonsUncheckTheRestOfTheirGroup) {
    CButton first, second, third, nextGroup;
    // WS_GROUP opens a group that runs up to the next control with that style, so "a", "b" and "c"
    // belong together and "d" stands alone.
    first.Create(L"a", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 0, 50, 20), &parent, 1);
    second.Create(L"b", WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 20, 50, 40), &parent, 2);
    third.Create(L"c", WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 40, 50, 60), &parent, 3);
    nextGroup.Create(L"d", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 60, 50, 80), &parent, 4);
    // Checked before the clicks, so that a click reaching beyond its own group would be noticed at
    // the end.
    nextGroup.SetCheck(BST_CHECKED);
    first.SendMessage(BM_CLICK);
    // The second click has to take the check away from the first button.
    third.SendMessage(BM_CLICK);
    EXPECT_EQ(first.GetCheck(), 0);
    EXPECT_EQ(second.GetCheck(), 0);
    EXPECT_EQ(third.GetCheck(), 1);
    EXPECT_EQ(nextGroup.GetCheck(), 1);
    EXPECT_EQ(third.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_BUTTON | DLGC_RADIOBUTTON));
}

TEST_F(ControlsTest, StaticShowsItsTextWithoutMnemonicMarksAndReportsClicks) {
    CStatic label;
    // A single ampersand marks the mnemonic and a double one stands for a visible ampersand.
    // SS_NOTIFY is what makes a static report clicks.
    ASSERT_TRUE(label.Create(L"&Breite && H\u00F6he", WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 100, 20), &parent, 9));
    CString text;
    label.GetWindowText(text);
    // The window text keeps the marks as they were given; only the text of the Qt label is
    // converted.
    EXPECT_EQ(text, L"&Breite && H\u00F6he");
    auto* widget = static_cast<QLabel*>(tresk::ui::WidgetOfWindow(label.m_hWnd));
    EXPECT_EQ(widget->text(), QString::fromUtf8("Breite & H\xC3\xB6he"));
    label.SendMessage(WM_LBUTTONUP, 0, 0);
    // Code 0 is STN_CLICKED, sent for the released button alone.
    EXPECT_EQ(parent.notifications, std::vector<CString>{L"9:0"});
}

TEST_F(ControlsTest, SingleLineEditNotifiesChangesAndKeepsItsSelection) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 20), &parent, 3));
    edit.SetWindowText(L"Rohr \U0001F600 DN");
    // EN_UPDATE (1024) comes before EN_CHANGE (768), once each for a single change of the text.
    EXPECT_EQ(parent.notifications, (std::vector<CString>{L"3:1024", L"3:768"}));
    // The emoji counts as one wide character here: 5 before it, 1 for itself and 3 after it. Qt
    // strings hold it as two units, so lengths and positions have to be converted in both
    // directions.
    EXPECT_EQ(edit.GetWindowTextLength(), 9);
    // Selects exactly the emoji; an unconverted position would cut it in half, and the replacement
    // below would leave a stray unit.
    edit.SetSel(5, 6);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 6);
    edit.ReplaceSel(L"x");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"Rohr x DN");
    edit.SetLimitText(4);
    EXPECT_EQ(edit.GetLimitText(), 4U);
    // The limit must reach the Qt widget too, since that is where the user types.
    EXPECT_EQ(static_cast<QLineEdit*>(tresk::ui::WidgetOfWindow(edit.m_hWnd))->maxLength(), 4);
    EXPECT_EQ(edit.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS));
}

TEST_F(ControlsTest, MultiLineEditCountsLinesWithCarriageReturns) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(0, 0, 200, 80), &parent, 4));
    edit.SetWindowText(L"erste\r\nzweite\r\ndritte");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"erste\r\nzweite\r\ndritte");
    EXPECT_EQ(edit.GetLineCount(), 3);
    // Carriage return and line feed both count: "erste" has 5 characters, plus 2, so the second
    // line starts at 7.
    EXPECT_EQ(edit.LineIndex(1), 7);
    EXPECT_EQ(edit.LineFromChar(8), 1);
    // LineLength() takes a character position, not a line number: position 7 lies in "zweite",
    // which has 6 characters without its line end.
    EXPECT_EQ(edit.LineLength(7), 6);
    wchar_t line[4];
    // GetLine() fills the buffer without a terminating null, which is why the next line passes the
    // length 4 when it builds the string.
    EXPECT_EQ(edit.GetLine(2, line, 4), 4);
    EXPECT_EQ(CString(line, 4), L"drit");
    edit.SetSel(7, 13);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 13);
    // The dialog code is asked for with the key message itself, as a dialog does before it gives
    // Return to its default button. ES_WANTRETURN makes the edit claim the key.
    MSG enter{edit.m_hWnd, WM_KEYDOWN, VK_RETURN, 1, 0, POINT{0, 0}};
    EXPECT_TRUE(edit.SendMessage(WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
}

TEST_F(ControlsTest, SortedListBoxFindsSelectsAndKeepsItemData) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_SORT | LBS_NOTIFY, CRect(0, 0, 100, 100), &parent, 5));
    // Every new string lands at its sorted place without regard to case, and the index returned is
    // that place. The final order is Abzweig, bogen, Rohr, T-Stück.
    EXPECT_EQ(list.AddString(L"Rohr"), 0);
    EXPECT_EQ(list.AddString(L"bogen"), 0);
    EXPECT_EQ(list.AddString(L"Abzweig"), 0);
    EXPECT_EQ(list.AddString(L"T-St\u00FCck"), 3);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.FindString(-1, L"BO"), 1);
    // The search begins after the given index and wraps around, so it comes back to item 1 itself.
    EXPECT_EQ(list.FindString(1, L"BO"), 1);
    EXPECT_EQ(list.FindStringExact(-1, L"rohr"), 2);
    // "Roh" is only a prefix of "Rohr"; the exact search wants the whole string, though in any
    // case.
    EXPECT_EQ(list.FindStringExact(-1, L"Roh"), LB_ERR);
    EXPECT_EQ(list.SetItemData(2, 4711), LB_OKAY);
    EXPECT_EQ(list.GetItemData(2), 4711U);
    EXPECT_EQ(list.SelectString(-1, L"r"), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    CString text;
    list.GetText(2, text);
    EXPECT_EQ(text, L"Rohr");
    // Clearing the selection returns LB_ERR although it works, so the result is no sign of failure
    // here.
    EXPECT_EQ(list.SetCurSel(-1), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.DeleteString(9), LB_ERR);
    // Deleting returns the number of items left, 3 of 4.
    EXPECT_EQ(list.DeleteString(0), 3);
    // Index 7 lies beyond the 3 remaining items; it is refused, not moved to the end.
    EXPECT_EQ(list.InsertString(7, L"x"), LB_ERR);
    // The program's selections are not reported as the user's.
    EXPECT_TRUE(parent.notifications.empty());
}

TEST_F(ControlsTest, MultipleSelectionListBoxSelectsRanges) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_EXTENDEDSEL, CRect(0, 0, 100, 100), &parent, 6));
    for (const wchar_t* item : {L"a", L"b", L"c"}) list.AddString(item);
    // Index -1 addresses all items. Taking item 1 out again leaves 0 and 2, a selection with a
    // gap.
    EXPECT_EQ(list.SetSel(-1, TRUE), LB_OKAY);
    EXPECT_EQ(list.SetSel(1, FALSE), LB_OKAY);
    int selected[3] = {};
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_EQ(list.GetSelItems(3, selected), 2);
    EXPECT_EQ(selected[0], 0);
    EXPECT_EQ(selected[1], 2);
    // SetCurSel() belongs to single-selection lists and fails on this one.
    EXPECT_EQ(list.SetCurSel(0), LB_ERR);
}

TEST_F(ControlsTest, DropDownListComboSelectsAndReadsItsText) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &parent, 8));
    for (const wchar_t* item : {L"DN 15", L"DN 20", L"DN 25"}) combo.AddString(item);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // Matches by prefix without regard to case; "DN 20" and "DN 25" both fit, and the first one
    // wins.
    EXPECT_EQ(combo.SelectString(-1, L"dn 2"), 1);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, L"DN 20");
    EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
    // The failed call has also cleared the earlier selection of item 1.
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // A drop-down list has no edit field, so its text can only come from a selected item.
    EXPECT_EQ(combo.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x")), CB_ERR);
    combo.GetLBText(2, text);
    EXPECT_EQ(text, L"DN 25");
    EXPECT_EQ(combo.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS));
}

TEST_F(ControlsTest, DropDownComboKeepsItsOwnEditText) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN | CBS_SORT, CRect(0, 0, 100, 200), &parent, 9));
    combo.SetWindowText(L"eigener Wert");
    // Adding items must leave the typed text alone, since it need not be one of them.
    EXPECT_EQ(combo.AddString(L"b"), 0);
    EXPECT_EQ(combo.AddString(L"A"), 0);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, L"eigener Wert");
    EXPECT_TRUE(combo.SetEditSel(0, 7));
    // Both ends are packed into one value, the start in the low word and the end in the high word;
    // 0 to 7 covers "eigener".
    const DWORD selection = combo.GetEditSel();
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 7);
    // Empties the list and the edit field together.
    combo.ResetContent();
    combo.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(ControlsTest, ReportListViewHoldsColumnsItemsAndStates) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 10));
    EXPECT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120), 0);
    // A column index past the end is pulled back to the next free one: 5 becomes 1.
    EXPECT_EQ(list.InsertColumn(5, L"Wert", LVCFMT_RIGHT, 60), 1);
    EXPECT_EQ(list.GetColumnWidth(1), 60);
    EXPECT_EQ(list.InsertItem(0, L"L\u00E4nge"), 0);
    EXPECT_EQ(list.InsertItem(0, L"Breite"), 0);
    // Inserting at 0 moved "Länge" down to row 1, and 99 is pulled back to 2, so the rows are
    // Breite, Länge, Höhe.
    EXPECT_EQ(list.InsertItem(99, L"H\u00F6he"), 2);
    EXPECT_TRUE(list.SetItemText(1, 1, L"12,5"));
    EXPECT_EQ(list.GetItemText(1, 1), L"12,5");
    EXPECT_EQ(list.GetItemText(1, 0), L"L\u00E4nge");
    EXPECT_FALSE(list.SetItemText(7, 0, L"x"));
    EXPECT_TRUE(list.SetItemData(2, 33));
    EXPECT_EQ(list.GetItemData(2), 33U);

    // Drops what the set-up above may have reported, so that the next check sees the selection
    // alone.
    parent.notifications.clear();
    EXPECT_TRUE(list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED));
    // Code -101 is LVN_ITEMCHANGED, sent even though the program made the change.
    EXPECT_EQ(parent.notifications, std::vector<CString>{L"10:-101"});
    EXPECT_TRUE(list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetSelectedCount(), 2U);
    std::vector<int> selected;
    // GetNextSelectedItem() moves the position on and makes it null after the last selected item,
    // which ends the loop.
    for (POSITION position = list.GetFirstSelectedItemPosition(); position;) selected.push_back(list.GetNextSelectedItem(position));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
    // The search starts after the given row, so row 0 does not find itself, and after row 2
    // nothing is left.
    EXPECT_EQ(list.GetNextItem(0, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);

    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_FALSE(list.GetCheck(1));
    list.SetCheck(1);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ControlsTest, ProgressBarHoldsItsPositionToTheRangeAndWrapsWhenStepping) {
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 11));
    bar.SetRange32(0, 50);
    // Returns the position before the call, 0, while the new one is held to the upper end, 50.
    EXPECT_EQ(bar.SetPos(70), 0);
    EXPECT_EQ(bar.GetPos(), 50);
    // Returns the former step, which is 10 until a program sets one.
    EXPECT_EQ(bar.SetStep(20), 10);
    bar.SetPos(40);
    // 40 plus 20 would be 60, which is 10 past the end, so the bar goes on at 10. The result is
    // again the position before the step.
    EXPECT_EQ(bar.StepIt(), 40);
    EXPECT_EQ(bar.GetPos(), 10);
    // Unlike StepIt(), OffsetPos() does not wrap: 10 minus 30 is held to 0.
    EXPECT_EQ(bar.OffsetPos(-30), 10);
    EXPECT_EQ(bar.GetPos(), 0);
    int low = 0;
    int high = 0;
    bar.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 50);
}

}  // namespace
