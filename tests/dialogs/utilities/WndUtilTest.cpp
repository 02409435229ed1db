// The window utilities on a real dialog: scaling, text extents, the shared
// fonts, group-box contents, id lists, control widths, modify flags, window
// searches and the list selection helpers.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <cwchar>
#include <string>

#include <tresk/dialogs/utilities/ControlStates.h>
#include <tresk/dialogs/utilities/DialogFonts.h>
#include <tresk/dialogs/utilities/WndUtil.h>
#include <tresk/platform/ui/controls/ComboBox.h>
#include <tresk/platform/ui/controls/ListBox.h>
#include <tresk/platform/ui/controls/ListCtrl.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/DialogTemplates.h"
#include "support/Pictures.h"

namespace {

using tresk::ui::ControlItem;

// The helpers work on one dialog made from a template, and most results are read back through
// plain window calls: visibility, enabled state, style bits, and rectangles in the dialog's client
// coordinates. Where pixels depend on the font, the test measures first and derives the expected
// size from those measurements, so the order of measuring and calling matters. The shared fonts
// and the scaling are tested without a dialog. Missing ids, null pointers and controls without a
// window are tried next to the regular cases.
constexpr UINT kToolsDialog = 5200;
constexpr int kGroup = 100;
constexpr int kInnerEdit = 101;
constexpr int kInnerCheck = 102;
constexpr int kBelow = 103;
constexpr int kRadio = 104;
constexpr int kCombo = 105;
constexpr int kDropList = 106;
constexpr int kList = 107;

// A group box holding an edit and a check box; below it a static, a radio
// button, an editable combo box, a drop-down list and a list box; OK and
// Cancel.
tresk::ui::DialogTemplate ToolsTemplate() {
    // The positions carry the tests: the edit (20 to 34) and the check box (40 to 50) lie inside
    // the group box (7 to 57), while the static at 64 starts below it. The radio button is only 40
    // units wide, too narrow for its text. The group box comes first and so is the first child
    // with a text.
    auto dialog = tresk::testing::PopupTemplate(L"Werkzeuge", 200, 170);
    dialog.items = {
        ControlItem(tresk::testing::kButtonAtom, L"Gruppe", kGroup, BS_GROUPBOX, 7, 7, 186, 50),
        ControlItem(tresk::testing::kEditAtom, L"", kInnerEdit, WS_TABSTOP | WS_BORDER, 14, 20, 100, 14),
        ControlItem(tresk::testing::kButtonAtom, L"Innen", kInnerCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 14, 40, 60, 10),
        ControlItem(tresk::testing::kStaticAtom, L"Unterhalb", kBelow, 0, 7, 64, 80, 10),
        ControlItem(tresk::testing::kButtonAtom, L"Auswahl mit langem Text", kRadio, WS_TABSTOP | BS_AUTORADIOBUTTON,
                     7, 78, 40, 10),
        ControlItem(tresk::testing::kComboBoxAtom, L"", kCombo, WS_TABSTOP | CBS_DROPDOWN, 7, 92, 90, 60),
        ControlItem(tresk::testing::kComboBoxAtom, L"", kDropList, WS_TABSTOP | CBS_DROPDOWNLIST, 103, 92, 90, 60),
        ControlItem(tresk::testing::kListBoxAtom, L"", kList, WS_TABSTOP | WS_BORDER, 7, 110, 90, 40),
        ControlItem(tresk::testing::kButtonAtom, L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 88, 152, 50, 14),
        ControlItem(tresk::testing::kButtonAtom, L"Abbrechen", IDCANCEL, WS_TABSTOP, 143, 152, 50, 14),
    };
    return dialog;
}

class WndUtilTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(kToolsDialog));
        dialog.ShowWindow(SW_SHOW);
    }

    // A child counts as visible only while its dialog is visible too, which is why SetUp shows the
    // dialog. A missing control counts as not visible.
    bool Visible(int id) const { return ::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, id)) != FALSE; }
    bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, id)) != FALSE; }
    // Client coordinates stay comparable when the dialog itself is moved or resized.
    CRect PlaceOf(int id) const {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, id), &rect);
        dialog.ScreenToClient(&rect);
        return rect;
    }
    // The key press is delivered to the widget directly, before the call returns, and takes the
    // path of user input, unlike text set by the program.
    void Type(int id, Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(tresk::ui::WidgetOfWindow(::GetDlgItem(dialog.m_hWnd, id)), &press);
    }

    // The template must be registered before the dialog is created from it and is destroyed after
    // it, by the order of the members.
    tresk::testing::RegisteredTemplates templates{{kToolsDialog, ToolsTemplate()}};
    CDialog dialog{kToolsDialog};
};

TEST(WndUtil, ScreenOfTheLayerHas96PixelsPerInch) {
    EXPECT_EQ(WndUtil::GetDPIMult(), 1.0);
    EXPECT_EQ(WndUtil::ConsiderDPI(10), 10);
    EXPECT_EQ(WndUtil::ConsiderDPI(-7), -7);
}

TEST_F(WndUtilTest, TextExtentIsWidenedByTheAverageCharacter) {
    CClientDC dc(&dialog);
    CFont* font = kovGetNormalFont();
    CFont* previous = dc.SelectObject(font);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    // The metrics belong to the font selected at that moment. The old font is put back afterwards,
    // so the helper calls below have to use the font passed to them.
    const int average = metrics.tmAveCharWidth;
    const CSize narrow = dc.GetTextExtent(CString(L"iii"));
    const CSize wide = dc.GetTextExtent(CString(L"WWW"));
    dc.SelectObject(previous);
    ASSERT_GT(average, 0);
    // Narrow letters fall below nine tenths of the estimate: the estimate
    // counts; wide ones are measured.
    ASSERT_LT(narrow.cx, 3 * average * 0.9);
    ASSERT_GT(wide.cx, 3 * average * 0.9);
    // The estimate is the number of characters times the average width, and it wins when nine
    // tenths of it exceed the measured width; one average character is then added. With an average
    // of 5, "iii" is estimated at 15 and comes out as 20, four averages.
    EXPECT_EQ(WndUtil::GetTextExtend(&dc, font, CString(L"iii")), CSize(4 * average, narrow.cy));
    EXPECT_EQ(WndUtil::GetTextExtend(&dc, font, CString(L"WWW")), CSize(wide.cx + average, wide.cy));
    // Two lines: the wider one, one line high; the estimate counts all six
    // characters with the line feed.
    const CSize firstLine = WndUtil::GetTextExtend(&dc, font, CString(L"WWW"));
    const int estimate = 6 * average;
    // The first line's extent already holds one added average, and another is added after the
    // comparison. With an average of 5 and "WWW" measured at 27, the line counts 32, nine tenths
    // of the estimate of 30 are 27, and the width becomes 37.
    const int width = (estimate * 0.9 > firstLine.cx ? estimate : firstLine.cx) + average;
    EXPECT_EQ(WndUtil::GetTextExtend(&dc, font, CString(L"WWW\nii")), CSize(width, wide.cy));
    // Without a device context or without lines there is nothing to measure, and the extent is
    // zero in both directions.
    EXPECT_EQ(WndUtil::GetTextExtend(nullptr, font, CString(L"x")), CSize(0, 0));
    EXPECT_EQ(WndUtil::GetTextExtend(&dc, font, CStringArray()), CSize(0, 0));
    // A window's own text in its own font; none for no text or no window.
    EXPECT_GT(WndUtil::GetTextExtend(&dialog, kRadio).cx, 0);
    EXPECT_EQ(WndUtil::GetTextExtend(&dialog, kInnerEdit), CSize(0, 0));
    EXPECT_EQ(WndUtil::GetTextExtend(&dialog, 4711), CSize(0, 0));
}

TEST(DialogFonts, NormalAndBoldAreMadeOnceInSevenPointShellDialog) {
    CFont* normal = kovGetNormalFont();
    CFont* bold = kovGetUserEditFont();
    ASSERT_NE(normal, nullptr);
    // The second call gives the same object, so its users share it and must not change or delete
    // it.
    EXPECT_EQ(kovGetNormalFont(), normal);
    LOGFONTW normalLog{};
    LOGFONTW boldLog{};
    normal->GetLogFont(&normalLog);
    bold->GetLogFont(&boldLog);
    EXPECT_STREQ(normalLog.lfFaceName, L"MS Shell Dlg");
    // 7 points on a 96-dpi screen: a character 9 pixels high.
    EXPECT_EQ(normalLog.lfHeight, -9);
    EXPECT_EQ(normalLog.lfWeight, FW_NORMAL);
    EXPECT_EQ(boldLog.lfHeight, -9);
    EXPECT_EQ(boldLog.lfWeight, FW_BOLD);
    EXPECT_STREQ(boldLog.lfFaceName, L"MS Shell Dlg");
}

TEST(DialogFonts, FontByFaceHeightAndWeightReplacesTheOldOne) {
    CFont font;
    ASSERT_TRUE(CreateFontIndirectW(font, L"Arial", -12, FW_NORMAL));
    // The handle is kept because the font object will hold another one after the second call, and
    // the old handle is needed to show that it was deleted.
    const HGDIOBJ first = font.m_hObject;
    const std::wstring longFace(40, L'F');
    ASSERT_TRUE(CreateFontIndirectW(font, longFace.c_str(), -20, FW_BOLD));
    EXPECT_NE(font.m_hObject, first);
    LOGFONTW logFont{};
    font.GetLogFont(&logFont);
    // A face name has room for 32 characters including the closing zero, so 31 of the 40 remain.
    EXPECT_EQ(std::wstring(logFont.lfFaceName), std::wstring(31, L'F'));
    EXPECT_EQ(logFont.lfHeight, -20);
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    // The font it held is gone.
    EXPECT_EQ(::GetObjectW(first, sizeof logFont, &logFont), 0);
}

TEST_F(WndUtilTest, GroupBoxContentsAreShownEnabledAndCutOut) {
    // The box is hidden together with the controls lying inside it; the static below it is not
    // touched.
    WndUtil::ShowGroupBoxContents(&dialog, kGroup, 0);
    EXPECT_FALSE(Visible(kGroup));
    EXPECT_FALSE(Visible(kInnerEdit));
    EXPECT_FALSE(Visible(kInnerCheck));
    EXPECT_TRUE(Visible(kBelow));
    WndUtil::ShowGroupBoxContents(&dialog, kGroup, 1);
    EXPECT_TRUE(Visible(kInnerEdit));
    WndUtil::EnableGroupBoxContents(&dialog, kGroup, 0);
    EXPECT_FALSE(Enabled(kInnerEdit));
    EXPECT_FALSE(Enabled(kInnerCheck));
    EXPECT_TRUE(Enabled(kRadio));
    WndUtil::EnableGroupBoxContents(&dialog, kGroup, 1);
    EXPECT_TRUE(Enabled(kInnerCheck));

    // The places are taken before the cut, because the expected moves are computed from them.
    const CRect group = PlaceOf(kGroup);
    const CRect below = PlaceOf(kBelow);
    const CRect ok = PlaceOf(IDOK);
    const CRect inner = PlaceOf(kInnerEdit);
    CRect window;
    dialog.GetWindowRect(&window);
    // The distance from the top of the group box to the top of the next control is the amount
    // everything below moves up and the dialog loses in height. If the group starts at 10 and the
    // next control at 110, both are 100.
    const int rise = below.top - group.top;
    WndUtil::CutoutGroupBox(&dialog, kGroup, kBelow);
    tresk::testing::KeepPicture(tresk::ui::GrabWindowImage(dialog.m_hWnd), "wndutil-cut-out-group");
    EXPECT_FALSE(Visible(kGroup));
    EXPECT_EQ(PlaceOf(kBelow), CRect(below.left, group.top, below.right, group.top + below.Height()));
    EXPECT_EQ(PlaceOf(IDOK).top, ok.top - rise);
    // The controls of the group are hidden but not moved.
    EXPECT_EQ(PlaceOf(kInnerEdit), inner);
    CRect shorter;
    dialog.GetWindowRect(&shorter);
    EXPECT_EQ(shorter.Height(), window.Height() - rise);
    EXPECT_EQ(shorter.TopLeft(), window.TopLeft());
    // A next control above the group moves nothing.
    WndUtil::CutoutGroupBox(&dialog, kList, kBelow);
    // The list box lies below the static, so the distance would be negative; the static keeps the
    // place the first cut gave it.
    EXPECT_EQ(PlaceOf(kBelow).top, group.top);
}

TEST_F(WndUtilTest, IdListsSkipMissingControlsAndEndAtTheFirstZero) {
    // The functions take a variable number of ids without a count, so a zero has to mark the end.
    // The id 4711 has no control and is passed over; the radio button behind the zero is not
    // reached.
    ShowWindows(&dialog, SW_HIDE, kInnerEdit, 4711, kBelow, 0, kRadio);
    EXPECT_FALSE(Visible(kInnerEdit));
    EXPECT_FALSE(Visible(kBelow));
    EXPECT_TRUE(Visible(kRadio));
    // A missing id above 65535 ends the list.
    EnableWindows(&dialog, FALSE, kInnerCheck, 70000u, kRadio, 0);
    EXPECT_FALSE(Enabled(kInnerCheck));
    EXPECT_TRUE(Enabled(kRadio));
    EnableWindows(&dialog, TRUE, kInnerCheck, 0);
    EXPECT_TRUE(Enabled(kInnerCheck));
    // Read-only reaches edit fields only; a missing negative id is skipped.
    SetReadOnly(&dialog, TRUE, kInnerCheck, -5, kInnerEdit, 0);
    EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(dialog.m_hWnd, kInnerEdit), GWL_STYLE) & ES_READONLY);
    // In a button's style the same bit has another meaning, the text at the bottom, so setting it
    // on a check box would change its look.
    EXPECT_FALSE(::GetWindowLongW(::GetDlgItem(dialog.m_hWnd, kInnerCheck), GWL_STYLE) & ES_READONLY);
    // The enumeration callbacks.
    ::EnumChildWindows(dialog.m_hWnd, DisableWindows, 0);
    EXPECT_FALSE(Enabled(IDOK));
    ::EnumChildWindows(dialog.m_hWnd, EnableWindows, 0);
    // The name also stands for the function with the id list; here the overload is picked by the
    // callback type that the enumeration expects.
    EXPECT_TRUE(Enabled(IDOK));
}

TEST_F(WndUtilTest, CheckAndRadioButtonsGetTheWidthOfTheirText) {
    const CRect radio = PlaceOf(kRadio);
    const CRect edit = PlaceOf(kInnerEdit);
    AdjustControlWidths(&dialog, kRadio, kInnerEdit, 0);
    CClientDC dc(&dialog);
    // The text is measured in the font the dialog reports, the one the controls were laid out
    // with.
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT)));
    const int text = WndUtil::GetTextExtend(&dc, font, CString(L"Auswahl mit langem Text")).cx;
    // Left, top and bottom stay, and the right edge moves to the text's extent plus 18 pixels for
    // the button mark: an extent of 130 gives a width of 148. The extent already includes its
    // added average character. The edit named in the same call keeps its size.
    EXPECT_EQ(PlaceOf(kRadio), CRect(radio.left, radio.top, radio.left + text + 18, radio.bottom));
    EXPECT_EQ(PlaceOf(kInnerEdit), edit);
    tresk::testing::KeepPicture(tresk::ui::GrabWindowImage(dialog.m_hWnd), "wndutil-adjusted-widths");
}

TEST_F(WndUtilTest, ModifyFlagsFollowTheUsersTyping) {
    EXPECT_FALSE(IsCtrlModified(&dialog, kInnerEdit));
    dialog.SetDlgItemText(kInnerEdit, L"DN 100");
    // Text set by the program does not raise the flag; only the typed character below does.
    EXPECT_FALSE(IsCtrlModified(&dialog, kInnerEdit));
    Type(kInnerEdit, Qt::Key_X, QStringLiteral("x"));
    EXPECT_TRUE(IsCtrlModified(&dialog, kInnerEdit));
    SetNotModified(&dialog, kInnerEdit);
    EXPECT_FALSE(IsCtrlModified(&dialog, kInnerEdit));
    // The edit part of a combo box has a flag of its own.
    EXPECT_FALSE(IsCtrlModified(&dialog, kCombo));
    Type(kCombo, Qt::Key_Y, QStringLiteral("y"));
    EXPECT_TRUE(IsCtrlModified(&dialog, kCombo));
    SetNotModified(&dialog, kCombo);
    EXPECT_FALSE(IsCtrlModified(&dialog, kCombo));
    // Everything else counts as modified.
    EXPECT_TRUE(IsCtrlModified(&dialog, kDropList));
    EXPECT_TRUE(IsCtrlModified(&dialog, kInnerCheck));
    // An id without a control is reported as modified too, so a false result always means an
    // existing field that was not changed.
    EXPECT_TRUE(IsCtrlModified(&dialog, 4711));
}

TEST_F(WndUtilTest, WindowsAreFoundByClassOrTitle) {
    // A part of the class name is enough, but upper and lower case count: "Edi" finds the edit and
    // "edit" does not. An empty or null name finds nothing.
    EXPECT_EQ(WndUtil::FindWindowByClassName(dialog.m_hWnd, L"Edi"), ::GetDlgItem(dialog.m_hWnd, kInnerEdit));
    EXPECT_EQ(WndUtil::FindWindowByClassName(dialog.m_hWnd, L"edit"), nullptr);
    EXPECT_EQ(WndUtil::FindWindowByClassName(dialog.m_hWnd, L""), nullptr);
    EXPECT_EQ(WndUtil::FindWindowByClassName(dialog.m_hWnd, nullptr), nullptr);
    // Titles are compared without regard to case, unlike class names, and their beginning is
    // enough.
    EXPECT_EQ(FindWindowW(dialog.m_hWnd, L"abbr"), ::GetDlgItem(dialog.m_hWnd, IDCANCEL));
    // An empty title: the first descendant with any text.
    EXPECT_EQ(FindWindowW(dialog.m_hWnd, L""), ::GetDlgItem(dialog.m_hWnd, kGroup));
    // No descendant has it: the top-level windows are searched.
    EXPECT_EQ(FindWindowW(dialog.m_hWnd, L"WERKZ"), dialog.m_hWnd);
    EXPECT_EQ(FindWindowW(dialog.m_hWnd, L"Nirgends"), nullptr);
}

TEST_F(WndUtilTest, ItemsAreSelectedByTheirData) {
    CComboBox comboBox;
    // The object is attached to the control the dialog already made. Neither this list nor the
    // list box below sorts its items, so indexes follow the order of adding.
    ASSERT_TRUE(comboBox.SubclassDlgItem(kDropList, &dialog));
    CComboBox* combo = &comboBox;
    for (const wchar_t* text : {L"Kupfer", L"Stahl", L"Kunststoff"}) combo->AddString(text);
    // The data are 10, 20 and 30, different from the indexes, so a helper that returned the data
    // or compared indexes would be noticed.
    for (int i = 0; i < 3; ++i) combo->SetItemData(i, static_cast<DWORD_PTR>(10 * (i + 1)));
    EXPECT_EQ(getItemIndexFromComboBoxWithItemData(combo, 30), 2);
    EXPECT_EQ(selectItemInComboBoxWithItemData(combo, 20), 1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(selectItemInComboBoxWithItemData(combo, 99), -1);
    // Case is ignored and the beginning suffices; "Kupfer" shares just "ku" with the pattern, so
    // the third item is chosen.
    EXPECT_EQ(selectItemInComboBoxWithItemText(combo, L"kun"), 2);
    EXPECT_EQ(selectItemInComboBoxWithItemData(nullptr, 10), -1);

    CListBox listBox;
    ASSERT_TRUE(listBox.SubclassDlgItem(kList, &dialog));
    CListBox* list = &listBox;
    for (const wchar_t* text : {L"DN 20", L"DN 25", L"DN 32"}) list->AddString(text);
    for (int i = 0; i < 3; ++i) list->SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    EXPECT_EQ(selectItemInListBoxWithItemData(list, 102), 2);
    EXPECT_EQ(selectItemInListBoxWithItemData(list, 7), -1);
    // The failed search left the earlier selection in place.
    EXPECT_EQ(list->GetCurSel(), 2);

    CListCtrl report;
    ASSERT_TRUE(report.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 100, 80), &dialog, 300));
    report.InsertColumn(0, L"Name", LVCFMT_LEFT, 80);
    for (int i = 0; i < 3; ++i) {
        report.InsertItem(i, L"Zeile");
        report.SetItemData(i, static_cast<DWORD_PTR>(i + 1));
    }
    EXPECT_EQ(selectItemInListCtrlWithItemData(&report, 2), 1);
    // The row found gets the selection and the focus together; the data start at 1, so the value 2
    // belongs to row 1.
    EXPECT_EQ(report.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(report.GetItemState(0, LVIS_SELECTED), 0u);
    EXPECT_EQ(selectItemInListCtrlWithItemData(&report, 9), -1);
}

TEST_F(WndUtilTest, DroppedListFitsTheWidestItemAndTheGivenItemCount) {
    CComboBox comboBox;
    ASSERT_TRUE(comboBox.SubclassDlgItem(kDropList, &dialog));
    // An empty list still needs both side edges and the scroll bar: with edges of 2 and a bar of
    // 17 pixels that is 21.
    const int frame = 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(WndUtil::getCBDropWidth(comboBox), frame);
    for (const wchar_t* text : {L"PE", L"Edelstahl rostfrei 1.4571 mit Zulassung", L"Kupfer"}) comboBox.AddString(text);

    CClientDC dc(&comboBox);
    TEXTMETRICW metrics{};
    CFont* previous = dc.SelectObject(comboBox.GetFont());
    dc.GetTextMetrics(&metrics);
    // With a null font the helper measures in the font selected in the context, so the combo box's
    // font must be selected before this call.
    const int longest = WndUtil::GetTextExtend(&dc, nullptr, CString(L"Edelstahl rostfrei 1.4571 mit Zulassung")).cx;
    dc.SelectObject(previous);
    // The extent already includes one average character, and the drop width adds a second one
    // before the frame.
    const int width = longest + metrics.tmAveCharWidth + frame;
    EXPECT_EQ(WndUtil::getCBDropWidth(comboBox), width);
    const CRect box = PlaceOf(kDropList);
    // A dropped list is never narrower than its box, so a smaller width would not show whether the
    // helper had set it.
    ASSERT_GT(width, box.Width());
    WndUtil::setCBDropWidth(comboBox);
    EXPECT_EQ(comboBox.GetDroppedWidth(), width);
    EXPECT_EQ(comboBox.GetDroppedWidth(), comboBox.SendMessage(CB_GETDROPPEDWIDTH));

    // Room for two of the three items below the field, the corner kept;
    // then for all of them (more asked than there are) at a given width.
    // The box itself stays as high as its selection field.
    const int field = comboBox.GetItemHeight(-1);
    ASSERT_GT(field, 0);
    const auto clientHeight = [&] {
        CRect client;
        comboBox.GetClientRect(&client);
        return client.Height();
    };
    const auto dropped = [&] {
        CRect rect;
        comboBox.GetDroppedControlRect(&rect);
        dialog.ScreenToClient(&rect);
        return rect;
    };
    // The expected height is taken before the call, from the client height at that moment: with a
    // field of 20 and a client height of 24, two items give 64. The width 0 in the call keeps the
    // width of the box.
    int height = 2 * field + clientHeight();
    WndUtil::setCBDropHeight(comboBox, 2, 0);
    EXPECT_EQ(dropped(), CRect(box.left, box.top, box.right, box.top + height));
    // Ten items are asked for but three exist, so three count.
    height = 3 * field + clientHeight();
    WndUtil::setCBDropHeight(comboBox, 10, 150);
    EXPECT_EQ(dropped(), CRect(box.left, box.top, box.left + 150, box.top + height));
    EXPECT_LT(PlaceOf(kDropList).Height(), height - 2 * field);

    // Dropped, the list shows all three items in full at its given width.
    dialog.ShowWindow(SW_SHOW);
    comboBox.ShowDropDown(TRUE);
    auto* widget = qobject_cast<QComboBox*>(tresk::ui::WidgetOfWindow(comboBox.m_hWnd));
    ASSERT_NE(widget, nullptr);
    // The dropped list lives in a window of its own, so that window is grabbed and not the dialog.
    const QImage list = widget->view()->window()->grab().toImage();
    tresk::testing::KeepPicture(list, "wndutil-dropped-list");
    EXPECT_GE(list.width(), 150);
    EXPECT_GE(list.height(), 3 * field);
    comboBox.ShowDropDown(FALSE);

    CComboBox unattached;
    // A control without a window has the width 0, and the two setters return without doing
    // anything.
    EXPECT_EQ(WndUtil::getCBDropWidth(unattached), 0);
    WndUtil::setCBDropWidth(unattached);
    WndUtil::setCBDropHeight(unattached, 5, 100);
}

TEST_F(WndUtilTest, DialogFitsTheBottomOfAControl) {
    const CRect list = PlaceOf(kList);
    CRect client;
    dialog.GetClientRect(&client);
    WndUtil::ResizeDialog(&dialog, kList);
    CRect window;
    dialog.GetWindowRect(&window);
    // The former client width becomes the outer width, and the outer height ends 5 pixels below
    // the control: a list ending at 250 gives 255.
    EXPECT_EQ(window.Size(), CSize(client.Width(), list.bottom + 5));
    WndUtil::MoveWindow(&dialog, kBelow, 3, 4, 50, 12);
    // The last two arguments are width and height, not a corner: 3 + 50 is 53 and 4 + 12 is 16.
    EXPECT_EQ(PlaceOf(kBelow), CRect(3, 4, 53, 16));
    WndUtil::SetFont(&dialog, kBelow, kovGetUserEditFont());
    EXPECT_EQ(reinterpret_cast<HFONT>(dialog.GetDlgItem(kBelow)->SendMessage(WM_GETFONT)),
              static_cast<HFONT>(*kovGetUserEditFont()));
}

}  // namespace
