// CGridCellCheck in the library's grid as a user sees it: check-box cells
// checked, unchecked, disabled and read-only, compared with a reference
// picture; clicks through the window layer's input on the box and beside
// it; the box's place, the text's and the cell's extent; the printed page
// header.
#include <tresk/controls/grid/GridCellCheck.h>
#include <tresk/controls/grid/GridCtrl.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/ReferencePictures.h"

namespace {

// Fixed numbers to check the drawing against: in a row of normal height the box covers pixels 3 to
// 19 of the cell, and a row needs 17 + 2 * 3 = 23 pixels to hold it with its margins.
constexpr int kBox = 17;    // the scroll bar's width
constexpr int kMargin = 3;  // the cells' margin

// Gives null for a cell of another type. Callers use the result unchecked, so SetCellType must
// have made the cell first.
CGridCellCheck* CheckCell(CGridCtrl& grid, int row, int column) {
    return dynamic_cast<CGridCellCheck*>(grid.GetCell(row, column));
}

// Sets up one kind of check cell per row: 0 checked, 1 disabled, 2 read-only and checked, 3 in a
// row too low for its box. The tests rely on these rows and on the grid's offset of 5, 5 in the
// parent.
class GridCellCheckTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Pipe list", WS_POPUP, CRect(80, 80, 80 + 260, 80 + 110), nullptr, 0));
        parent.ShowWindow(SW_SHOW);
        font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
        grid.SetRowCount(4);
        grid.SetColumnCount(2);
        grid.SetColumnWidth(0, 120);
        grid.SetColumnWidth(1, 120);
        grid.SetRowHeight(3, 15);  // lower than box and margins
        ASSERT_TRUE(grid.Create(CRect(5, 5, 255, 105), &parent, 500));
        grid.SetFont(&font);
        const wchar_t* texts[] = {L"Insulated", L"Welded", L"Read-only", L"Low row"};
        for (int row = 0; row < 4; ++row) {
            ASSERT_TRUE(grid.SetCellType(row, 0, CGridCellCheck::GetThisClass()));
            grid.SetItemText(row, 0, texts[row]);
            grid.SetItemText(row, 1, L"DN 25");
        }
        CheckCell(grid, 0, 0)->SetCheck(5);
        CheckCell(grid, 1, 0)->Enable(0);
        grid.SetItemState(2, 0, GVIS_READONLY);
        CheckCell(grid, 2, 0)->SetCheck(1);
    }
    QImage Picture() const { return tresk::ui::GrabWindowImage(parent.m_hWnd); }
    // A left click at a point of the grid's client area.
    void Click(CPoint at) {
        QWidget* widget = tresk::ui::WidgetOfWindow(grid.m_hWnd);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPointF point(at.x, at.y);
            // The release reports no button because the left one is no longer down by then.
            // sendEvent returns after the event is handled, so a test can read the cell's state at
            // once.
            QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
    }
    CPoint BoxMiddle(int row) const {
        CRect cell;
        grid.GetCellRect(row, 0, &cell);
        // 17 / 2 is 8, so the point lies 11 pixels in from the cell's left and top. This is not
        // the box's middle in row 3, where the box is centred.
        return CPoint(cell.left + kMargin + kBox / 2, cell.top + kMargin + kBox / 2);
    }

    // Members are destroyed in reverse order, so the grid goes before the font and the parent it
    // was given.
    CWnd parent;
    CFont font;
    CGridCtrl grid;
};

TEST_F(GridCellCheckTest, DrawsCheckedUncheckedDisabledAndLowCells) {
    const QImage picture = Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        picture, tresk::testing::ReferencePictures("controls/grid") / "check-cells.png"));
    // The tick shows in the checked box and not in the unchecked one.
    const auto darkIn = [&](int row) {
        // Three pixels on each side of the box are left out to keep its frame from counting, and
        // 11 by 11 remain. The cell's rectangle is relative to the grid but the picture shows the
        // parent, hence the 5 added to x and y.
        CRect cell;
        grid.GetCellRect(row, 0, &cell);
        int dark = 0;
        for (int y = cell.top + kMargin + 3; y < cell.top + kMargin + kBox - 3; ++y) {
            for (int x = cell.left + kMargin + 3; x < cell.left + kMargin + kBox - 3; ++x) {
                dark += qGray(picture.pixel(5 + x, 5 + y)) < 100;
            }
        }
        return dark;
    };
    EXPECT_GT(darkIn(0), 10);
    EXPECT_EQ(darkIn(1), 0);
}

TEST_F(GridCellCheckTest, AClickOnTheBoxFlipsItAndOtherClicksChangeNothing) {
    (void)Picture();  // the cells learn their rectangles when drawn
    Click(BoxMiddle(0));
    EXPECT_EQ(CheckCell(grid, 0, 0)->GetCheck(), 0) << "5 counts as checked and becomes 0";
    Click(BoxMiddle(0));
    EXPECT_EQ(CheckCell(grid, 0, 0)->GetCheck(), 1);
    Click(BoxMiddle(1));
    EXPECT_EQ(CheckCell(grid, 1, 0)->GetCheck(), 1) << "a disabled cell still toggles";
    // 71 pixels from the cell's left: past the box, which ends at 20, but still inside the column
    // of 120.
    Click(CPoint(BoxMiddle(0).x + 60, BoxMiddle(0).y));
    EXPECT_EQ(CheckCell(grid, 0, 0)->GetCheck(), 1) << "a click on the text";
    Click(BoxMiddle(2));
    EXPECT_EQ(CheckCell(grid, 2, 0)->GetCheck(), 1) << "a read-only cell";
    // Comes last because it affects the whole grid, while the first clicks need it to be editable.
    grid.SetEditable(FALSE);
    Click(BoxMiddle(0));
    EXPECT_EQ(CheckCell(grid, 0, 0)->GetCheck(), 1) << "a grid that allows no editing";
}

TEST_F(GridCellCheckTest, LowRowsCentreTheBoxAndTheTextMakesRoomForIt) {
    (void)Picture();
    CRect low;
    grid.GetCellRect(3, 0, &low);
    // The cell is drawn inside its grid lines: 14 high, so the box starts at (14 - 17) / 2 = -1.
    const CPoint centred(low.left + kMargin + 2, low.top + (14 - kBox) / 2 + 1);
    // -3 / 2 truncates to -1, so the point's y is the cell's top. A box placed the usual 3 pixels
    // lower would be missed, so only the centring makes this click count.
    Click(centred);
    EXPECT_EQ(CheckCell(grid, 3, 0)->GetCheck(), 1);

    CGridCellCheck cell;
    // The text starts at 10 + 3 + 17 + 6 = 36. In the narrow rectangle that is past the right
    // edge, so left stops at 20 and the call still succeeds.
    CRect text(10, 0, 100, 20);
    ASSERT_TRUE(cell.GetTextRect(&text));
    EXPECT_EQ(text.left, 10 + kMargin + kBox + 2 * kMargin);
    CRect narrow(10, 0, 20, 20);
    ASSERT_TRUE(cell.GetTextRect(&narrow));
    EXPECT_EQ(narrow.left, narrow.right) << "never beyond the right edge";
    CClientDC dc(&grid);
    dc.SelectObject(&font);
    // Without text, the check cell is wider than a plain one by just the box and its margins, 17 +
    // 6 = 23. Both are measured on the same device context so that the font matches.
    cell.SetText(L"");
    const CSize extent = cell.GetCellExtent(&dc);
    EXPECT_GE(extent.cy, kBox + 2 * kMargin);
    CGridCell plain;
    EXPECT_EQ(extent.cx, plain.GetCellExtent(&dc).cx + kBox + 2 * kMargin);
}

TEST_F(GridCellCheckTest, CellsAreMadeByTypeAndTheirStateWorksBeforeDrawing) {
    CGridCtrl fresh(1, 1);
    ASSERT_TRUE(fresh.SetCellType(0, 0, CGridCellCheck::GetThisClass()));
    EXPECT_STREQ(fresh.GetCell(0, 0)->GetRuntimeClass()->m_lpszClassName, "CGridCellCheck");
    EXPECT_FALSE(fresh.SetCellType(1, 0, CGridCellCheck::GetThisClass()));
    auto* cell = CheckCell(fresh, 0, 0);
    // SetCheck and Enable return the previous value. The 3 comes back as 3, so the number is
    // stored as given and not reduced to 1.
    EXPECT_EQ(cell->SetCheck(3), 0);
    EXPECT_EQ(cell->SetCheck(0), 3);
    EXPECT_EQ(cell->Enable(0), 1);
    // A disabled cell still toggles when its box is hit, so the 0 read afterwards shows that this
    // click missed.
    cell->OnClick(CPoint(5, 5));  // never drawn: no box to hit
    EXPECT_EQ(cell->GetCheck(), 0);
    EXPECT_EQ(fresh.GetCellFromPt(CPoint(500, 5)).IsValid(), false);
}

// A white canvas the header is printed on.
QImage PrintedHeader(CGridCtrl& grid, const CRect& area) {
    CImage canvas;
    canvas.Create(300, 60, 24);
    CDC dc;
    dc.Attach(canvas.GetDC());
    CRect all(0, 0, 300, 60);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    grid.PrintHeader(&dc, area);
    // The context belongs to the image, so it is detached before dc's destructor could delete it,
    // and then given back.
    dc.Detach();
    canvas.ReleaseDC();
    // The inner QImage only wraps the canvas's memory, which goes away with the canvas on return,
    // so copy() has to take the pixels along.
    return QImage(static_cast<const uchar*>(canvas.GetBits()), 300, 60, canvas.GetPitch(), QImage::Format_RGB32).copy();
}

int DarkPixels(const QImage& image, int fromX, int toX, int fromY, int toY) {
    int dark = 0;
    for (int y = fromY; y < toY; ++y) {
        for (int x = fromX; x < toX; ++x) dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

TEST_F(GridCellCheckTest, PrintHeaderShowsTheAncestorsTitleAndALine) {
    const CRect area(10, 10, 290, 40);
    const QImage titled = PrintedHeader(grid, area);
    // The area's middle is at 150, and 40 pixels to each side are counted. The rows stop short of
    // 40, where the line is.
    EXPECT_GT(DarkPixels(titled, 110, 190, 11, 39), 20) << "the parent's title in the middle";
    for (int x = 10; x < 290; x += 20) EXPECT_LT(qGray(titled.pixel(x, 40)), 64) << x;
    // The text on the right comes from the string table, so dark pixels are expected there exactly
    // when the table holds that entry.
    const bool hasAppTitle = !CTranslationManager::GetInstance().GetStringTableText(57344).IsEmpty();
    EXPECT_EQ(DarkPixels(titled, 230, 289, 11, 39) > 0, hasAppTitle);

    CGridCtrl orphan(1, 1);
    // Has neither a parent nor a title of its own, so no centre text can be found, but the line is
    // still drawn.
    ASSERT_TRUE(orphan.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 50, 20), nullptr, 0));
    const QImage untitled = PrintedHeader(orphan, area);
    EXPECT_EQ(DarkPixels(untitled, 80, 200, 11, 39), 0) << "no titled ancestor, no centre text";
    EXPECT_LT(qGray(untitled.pixel(150, 40)), 64);
    orphan.DestroyWindow();
}

}  // namespace
