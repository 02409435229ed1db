// CClrListBox as a user sees it: items in their own colours and formats on
// an owner-drawn list, selected and focused, compared with a reference
// picture; the record operations and their failure results.
#include <tresk/controls/lists/ClrListBox.h>

#include <QAbstractScrollArea>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

#include "ListTestWindow.h"
#include "support/ReferencePictures.h"

namespace {

using tresk::testing::ColorOf;

constexpr COLORREF kYellow = RGB(255, 240, 150);
constexpr COLORREF kRed = RGB(180, 0, 0);
constexpr COLORREF kNavy = RGB(20, 30, 110);
constexpr DWORD kSystem = CClrListBox::kSystemColor;

class ClrListBoxTest : public tresk::testing::ListTestWindow {
protected:
    void SetUp() override {
        Open(220, 120);
        Add(list, L"ListBox", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_BORDER, CRect(10, 10, 210, 110),
            200);
    }
    // The height every item is measured at: an "M" in the list's font, and 6.
    int ExpectedItemHeight() {
        CClientDC dc(&list);
        dc.SelectObject(&font);
        CRect measured(0, 0, 0, 0);
        dc.DrawText(L"M", -1, &measured, DT_CALCRECT);
        return measured.Height() + 6;
    }
    CClrListBox list;
};

TEST_F(ClrListBoxTest, DrawsEachItemInItsOwnColoursAndFormat) {
    ASSERT_EQ(list.AddItem(L"Supply", kYellow, kRed, DT_LEFT, 0, 7, 100), 0);
    ASSERT_EQ(list.AddItem(L"Return", kSystem, kSystem, DT_CENTER, DT_VCENTER, 0, 0), 1);
    ASSERT_EQ(list.AddItem(L"Heating circuit", kNavy, RGB(255, 255, 255), DT_RIGHT, 0, 0, 0), 2);
    list.AddString(L"plain");
    list.SetCurSel(0);
    const QImage picture = Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        picture, tresk::testing::ReferencePictures("controls/lists") / "colour-list.png"));

    const int height = ExpectedItemHeight();
    const CRect place = ClientPlaceOf(list);
    const QPoint inside(place.left, place.top);
    // A selected item keeps its colours; the system colour stands for the window's.
    EXPECT_EQ(ColorOf(picture.pixel(inside.x() + 150, inside.y() + height / 2)), kYellow);
    EXPECT_EQ(ColorOf(picture.pixel(inside.x() + 10, inside.y() + height + height / 2)),
              GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ColorOf(picture.pixel(inside.x() + 10, inside.y() + 2 * height + height / 2)), kNavy);
    // Red text at the left of the first item, white text at the right of the third.
    const auto countColor = [&](int row, int fromX, int toX, auto&& matches) {
        int found = 0;
        for (int y = inside.y() + row * height + 3; y < inside.y() + (row + 1) * height - 3; ++y) {
            for (int x = inside.x() + fromX; x < inside.x() + toX; ++x) found += matches(picture.pixel(x, y));
        }
        return found;
    };
    EXPECT_GT(countColor(0, 3, 60, [](QRgb p) { return qRed(p) > 120 && qGreen(p) < 120; }), 5);
    EXPECT_EQ(countColor(0, 100, 190, [](QRgb p) { return qRed(p) > 120 && qGreen(p) < 120; }), 0);
    EXPECT_GT(countColor(2, 110, 195, [](QRgb p) { return qGray(p) > 220; }), 5);
    EXPECT_EQ(countColor(2, 5, 60, [](QRgb p) { return qGray(p) > 220; }), 0);
}

TEST_F(ClrListBoxTest, ItemsAreMeasuredFromTheHeightFieldOrAnM) {
    MEASUREITEMSTRUCT measure{ODT_LISTBOX, 200, 0, 0, 0, 0};
    list.MeasureItem(&measure);
    EXPECT_EQ(static_cast<int>(measure.itemHeight), ExpectedItemHeight());
    list.m_itemHeight = 20;
    list.MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, 26u);
}

TEST_F(ClrListBoxTest, RecordOperationsReportWhatTheyDid) {
    EXPECT_EQ(list.InsertItem(L"x", -1, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(list.InsertItem(L"x", 1, 0, 0, 0, 0, 0, 0), -1) << "beyond the count";
    ASSERT_EQ(list.InsertItem(L"b", 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(list.InsertItem(L"a", 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(list.GetCount(), 2);

    // -1 is the selection; without one nothing changes.
    EXPECT_EQ(list.SetBackground(kRed, -1), 0);
    EXPECT_EQ(list.SetData(5, 2), 0);
    EXPECT_EQ(list.SetForeground(kRed, 1), 1);
    list.SetCurSel(1);
    EXPECT_EQ(list.SetBackground(kYellow, -1), 1);

    list.AddString(L"plain");
    EXPECT_EQ(list.SetBackground(kYellow, 2), 0) << "an item without a record";
    EXPECT_EQ(list.RemoveAt(2), 0);
    EXPECT_EQ(list.GetCount(), 2) << "the string is gone all the same";
    EXPECT_EQ(list.RemoveAt(7), 0);
    EXPECT_EQ(list.RemoveAt(0), 1);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ClrListBoxTest, AClickSelectsAnItemAndTheFocusIsFramed) {
    for (const wchar_t* text : {L"one", L"two", L"three"}) list.AddItem(text, kYellow, kNavy, DT_LEFT, 0, 0, 0);
    Focus(list);
    auto* area = dynamic_cast<QAbstractScrollArea*>(tresk::ui::WidgetOfWindow(list.m_hWnd));
    ASSERT_NE(area, nullptr);
    const int height = ExpectedItemHeight();
    Click(area->viewport(), QPoint(40, height + height / 2));
    EXPECT_EQ(list.GetCurSel(), 1);
    const QImage picture = Picture();
    const CRect place = ClientPlaceOf(list);
    // The focus frames lie on the item's first three rows, in the text colour.
    int frame = 0;
    for (int x = place.left; x < place.left + 100; ++x) {
        frame += ColorOf(picture.pixel(x, place.top + height)) == kNavy;
    }
    EXPECT_GT(frame, 30);
    EXPECT_EQ(ColorOf(picture.pixel(place.left + 50, place.top + height / 2)), kYellow) << "no frame on item 0";
}

}  // namespace
