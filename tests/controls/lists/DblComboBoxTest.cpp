// CDblComboBox and CWideComboBox as a user sees them: the shaded dropped
// list and the selection field compared with reference pictures, the list
// opened below or above the box, widened to its widest entry, whether a
// program or a click on the button opens it; selecting by item data.
#include <tresk/controls/lists/DblComboBox.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>

#include <tresk/controls/lists/DropDownPlacement.h>
#include <tresk/controls/lists/ListColors.h>
#include <tresk/platform/ui/controls/DroppedList.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

#include "ListTestWindow.h"
#include "support/ReferencePictures.h"

namespace {

using tresk::controls::Lighten;
using tresk::controls::PlaceDropDown;
using tresk::testing::ColorOf;

// The placement of a dropped list is checked twice: first as plain arithmetic on rectangles, from
// a table of these cases, then on real combo boxes moved about the monitor. The window tests open
// a list, read its rectangle in screen coordinates and compare it with the box. A case gives the
// box, the wished list width, where 0 takes the box's width, and the height of each item. The
// expected rectangle is the sum of the shown heights plus 2, so three items of 20 give 62.
struct PlacementCase {
    const char* name;
    CRect box;
    int droppedWidth;
    std::vector<int> heights;
    CRect expected;
};

// The table needs no window, so a failing case points to the calculation and not to the window
// layer.
class DropDownPlacementTest : public testing::TestWithParam<PlacementCase> {};

// The monitor is (0, 0, 800, 600).
INSTANTIATE_TEST_SUITE_P(
    Cases, DropDownPlacementTest,
    testing::Values(
        PlacementCase{"RoomBelow", CRect(10, 100, 110, 120), 0, {20, 20, 20}, CRect(10, 120, 110, 182)},
        PlacementCase{"NearTheBottomOpensAbove", CRect(10, 540, 110, 560), 0, {20, 20, 20}, CRect(10, 478, 110, 560 - 20)},
        PlacementCase{"EqualCountsOpenBelow", CRect(10, 280, 110, 300), 0, {100, 100}, CRect(10, 300, 110, 502)},
        PlacementCase{"WiderList", CRect(10, 100, 110, 120), 150, {20}, CRect(10, 120, 160, 142)},
        PlacementCase{"ItemsThatDoNotFitAreLeftOut", CRect(10, 500, 110, 520), 0, {50, 50, 400, 50},
                      CRect(10, 348, 110, 500)},
        PlacementCase{"NoItems", CRect(10, 100, 110, 120), 0, {}, CRect(10, 120, 110, 122)}),
    [](const testing::TestParamInfo<PlacementCase>& param) { return std::string(param.param.name); });

// The side with more fitting items wins and a tie goes below. In ItemsThatDoNotFitAreLeftOut, the
// 80 pixels below hold one item of 50, while the 500 above hold three: the item of 400 is skipped
// and the last 50 still counts. The list is therefore 3 * 50 + 2 = 152 high and runs from 348 to
// 500.
TEST_P(DropDownPlacementTest, ChoosesTheSideThatShowsMoreItems) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PlaceDropDown(c.box, c.droppedWidth, CRect(0, 0, 800, 600), c.heights), c.expected);
}

class DblComboBoxTest : public tresk::testing::ListTestWindow {
protected:
    void SetUp() override { Open(240, 60); }
    // The cast gives null when the window's widget is not a QComboBox, so callers that need a
    // clear failure assert on the result first.
    QComboBox* Widget(const CWnd& combo) const {
        return dynamic_cast<QComboBox*>(tresk::ui::WidgetOfWindow(combo.m_hWnd));
    }
    // Grabbing the viewport leaves out the popup's frame, so row 0 starts at y = 0 and the tests
    // can find a row by multiplying its height.
    static QImage ListPicture(QComboBox* widget) { return widget->view()->viewport()->grab().toImage(); }
    // A press and release of the left button on the box's button, through
    // the window layer's input.
    void ClickButton(const CWnd& combo) {
        QComboBox* widget = Widget(combo);
        ASSERT_NE(widget, nullptr);
        // Six pixels in from the right edge at half height lies on the arrow button, not on the
        // selection field.
        const QPoint button(widget->width() - 6, widget->height() / 2);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt expects the buttons still held as the second button argument, so it names the
            // left button on the press and none on the release.
            QMouseEvent event(type, QPointF(button), widget->mapToGlobal(QPointF(button)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
    }
    static CRect ListRect(const CWnd& combo) {
        CRect list;
        // The helper returns a value, which rules out ASSERT_TRUE here; on failure the test goes
        // on with an empty rectangle.
        EXPECT_TRUE(tresk::ui::DroppedListRect(combo.m_hWnd, &list));
        return list;
    }
    // The box's window and its open list as they lie on the screen.
    QImage ScreenPicture(const CWnd& combo) {
        CRect box;
        parent.GetWindowRect(&box);
        const CRect list = ListRect(combo);
        CRect area;
        // The picture covers both rectangles plus a margin of 4, whichever side the list opened
        // on. Subtracting the area's corner turns screen positions into picture positions, and
        // grey stays where neither window lies.
        area.UnionRect(&box, &list);
        area.InflateRect(4, 4);
        QImage picture(area.Width(), area.Height(), QImage::Format_RGB32);
        picture.fill(Qt::darkGray);
        QPainter painter(&picture);
        painter.drawImage(box.left - area.left, box.top - area.top, Picture());
        painter.drawImage(list.left - area.left, list.top - area.top, Widget(combo)->view()->window()->grab().toImage());
        return picture;
    }
};

TEST_F(DblComboBoxTest, ShadesTheDroppedListAndSelectsByData) {
    CDblComboBox combo;
    Add(combo, L"ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL,
        CRect(10, 10, 170, 200), 400);
    const wchar_t* texts[] = {L"DN 15", L"DN 20", L"DN 25", L"DN 32"};
    // The data run from 100 to 103, apart from the indexes 0 to 3, so finding 102 at index 2
    // proves that the search compares data and not positions.
    for (int i = 0; i < 4; ++i) combo.SetItemData(combo.AddString(texts[i]), 100 + i);
    EXPECT_EQ(combo.selectData(102), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.selectData(7), -1);

    // Row 1 becomes the selection before either picture is taken: the field shows DN 20, and the
    // open list shows that row in the selection colour.
    combo.SetCurSel(1);
    const QImage field = Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        field, tresk::testing::ReferencePictures("controls/lists") / "shaded-combo-field.png"));
    combo.ShowDropDown(TRUE);
    QComboBox* widget = Widget(combo);
    ASSERT_NE(widget, nullptr);
    const QImage list = ListPicture(widget);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        list, tresk::testing::ReferencePictures("controls/lists") / "shaded-combo-list.png"));
    combo.ShowDropDown(FALSE);

    const int row = widget->view()->visualRect(widget->model()->index(0, 0)).height();
    ASSERT_GT(row, 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The samples lie 4 pixels from the right edge, clear of the short texts. Rows 0 and 2 share
    // one shade and row 3 has the other; row 1 would show its selection colour instead.
    EXPECT_EQ(ColorOf(list.pixel(list.width() - 4, row / 2)), Lighten(face, 50));
    EXPECT_EQ(ColorOf(list.pixel(list.width() - 4, row + row / 2)), tresk::controls::ListSelectionColor());
    EXPECT_EQ(ColorOf(list.pixel(list.width() - 4, 2 * row + row / 2)), Lighten(face, 50));
    EXPECT_EQ(ColorOf(list.pixel(list.width() - 4, 3 * row + row / 2)), Lighten(face, 85));
}

TEST_F(DblComboBoxTest, OpensAboveWhenTheBoxSitsAtTheMonitorsBottom) {
    CDblComboBox combo;
    Add(combo, L"ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(10, 10, 170, 200), 401);
    for (const wchar_t* text : {L"one", L"two", L"three", L"four", L"five"}) combo.AddString(text);
    const CRect monitor(tresk::ui::MonitorRectNear(POINT{0, 0}));
    // At most 40 pixels remain between the top of the box and the monitor's edge, too few for five
    // rows below it.
    parent.MoveWindow(CRect(40, monitor.bottom - 50, 280, monitor.bottom - 10));
    combo.ShowDropDown(TRUE);
    CRect box;
    combo.GetWindowRect(&box);
    CRect list;
    ASSERT_TRUE(tresk::ui::DroppedListRect(combo.m_hWnd, &list));
    EXPECT_EQ(list.bottom, box.top);
    EXPECT_EQ(list.left, box.left);
    // All five rows are shown, with the same 2 extra pixels as in the placement table.
    EXPECT_EQ(list.Height(), 2 + 5 * combo.GetItemHeight(0));
    combo.ShowDropDown(FALSE);

    // The list was closed before this move, so opening it again has to choose a side afresh. The
    // box is read again too, since it moved with its parent.
    parent.MoveWindow(CRect(40, monitor.top + 20, 280, monitor.top + 60));
    combo.ShowDropDown(TRUE);
    combo.GetWindowRect(&box);
    ASSERT_TRUE(tresk::ui::DroppedListRect(combo.m_hWnd, &list));
    EXPECT_EQ(list.top, box.bottom);
    combo.ShowDropDown(FALSE);
}

TEST_F(DblComboBoxTest, AListOpenedByAClickOnTheButtonIsPlacedAsOneOpenedByTheProgram) {
    CDblComboBox combo;
    Add(combo, L"ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(10, 10, 170, 200), 403);
    for (const wchar_t* text : {L"DN 15", L"DN 20", L"DN 25", L"DN 32", L"DN 40"}) combo.AddString(text);
    const CRect monitor(tresk::ui::MonitorRectNear(POINT{0, 0}));
    parent.MoveWindow(CRect(40, monitor.bottom - 50, 280, monitor.bottom - 10));
    combo.ShowDropDown(TRUE);
    const CRect byProgram = ListRect(combo);
    combo.ShowDropDown(FALSE);
    CRect box;
    combo.GetWindowRect(&box);
    // Without this check, a list placed below in both ways would pass the comparison and prove
    // nothing about the click.
    ASSERT_EQ(byProgram.bottom, box.top) << "room only above the box";

    // Twice: closing the list lets the mouse go, so the next click places
    // its list again.
    for (int click = 0; click < 2; ++click) {
        ClickButton(combo);
        // The list must be open before its rectangle is read.
        ASSERT_TRUE(combo.GetDroppedState());
        EXPECT_EQ(ListRect(combo), byProgram) << "click " << click;
        if (click == 0) {
            EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
                ScreenPicture(combo), tresk::testing::ReferencePictures("controls/lists") / "combo-opened-by-click.png"));
        }
        combo.ShowDropDown(FALSE);
    }
}

TEST_F(DblComboBoxTest, WideComboWidensItsListToTheWidestEntry) {
    CWideComboBox combo;
    // The box is just 60 pixels wide, far narrower than the second entry, so a list that kept the
    // box's width would fail.
    Add(combo, L"ComboBox", CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(10, 10, 70, 200), 402);
    combo.AddString(L"a");
    const CString wide = L"Thermostatic radiator valve, straight";
    combo.AddString(wide);
    combo.ShowDropDown(TRUE);
    CRect list;
    ASSERT_TRUE(tresk::ui::DroppedListRect(combo.m_hWnd, &list));
    CClientDC dc(&combo);
    // A new device context starts with the system font; the text has to be measured in the list's
    // own font for the widths to be comparable.
    dc.SelectObject(&font);
    EXPECT_GE(list.Width(), dc.GetTextExtent(wide).cx + 5);
    combo.ShowDropDown(FALSE);

}

}  // namespace
