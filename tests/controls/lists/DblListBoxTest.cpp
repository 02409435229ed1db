// CDblListBox as a user sees it: multi-line items with images in shaded
// rows, a selected item, and the disabled look, compared with reference
// pictures; item heights from their lines and images; the image array
// kept beside the items.
#include <tresk/controls/lists/DblListBox.h>

#include <QAbstractScrollArea>
#include <QPainter>

#include <tresk/controls/lists/ListColors.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

#include "ListTestWindow.h"
#include "support/ReferencePictures.h"
#include "support/ScratchFolder.h"
#include "support/TestImages.h"

namespace {

using tresk::controls::Lighten;
using tresk::testing::ColorOf;

constexpr QRgb kImageColor = qRgb(30, 140, 60);

class DblListBoxTest : public tresk::testing::ListTestWindow {
protected:
    void SetUp() override {
        Open(240, 200);
        Add(list, L"ListBox", LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
            CRect(10, 10, 230, 190), 300);
    }
    // A file of a green image of the size.
    CString ImageFile(const char* name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(kImageColor);
        folder.Write(name, tresk::testing::EncodedImage(image, "PNG"));
        return folder.Path(name);
    }
    int Measure(int item) {
        MEASUREITEMSTRUCT measure{ODT_LISTBOX, 300, static_cast<UINT>(item), 0, 0, 0};
        list.MeasureItem(&measure);
        return static_cast<int>(measure.itemHeight);
    }
    int LineHeight() {
        CClientDC dc(&list);
        dc.SelectObject(&font);
        return dc.GetTextExtent(CString(L"a b c")).cy;
    }

    tresk::testing::ScratchFolder folder;
    CDblListBox list;
};

TEST_F(DblListBoxTest, ShadesRowsAndDrawsImagesAndLines) {
    EXPECT_EQ(list.AddStringAndImage(L"Radiator", ImageFile("valve.png", 24, 30)), 0);
    EXPECT_EQ(list.AddStringAndImage(L"Pipe\nsteel, welded\nDN 25", static_cast<CImage*>(nullptr)), 1);
    EXPECT_EQ(list.AddStringAndImage(L"Pump", ImageFile("pump.png", 16, 16)), 2);
    EXPECT_EQ(list.AddStringAndImage(L"Boiler", static_cast<CImage*>(nullptr)), 3);
    list.SetCurSel(2);
    const QImage picture = Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        picture, tresk::testing::ReferencePictures("controls/lists") / "multi-line-list.png"));

    const CRect place = ClientPlaceOf(list);
    const int x0 = place.left;
    const int y0 = place.top;
    const int first = Measure(0);
    const int second = Measure(1);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(first, 34) << "an image 30 high makes the row 34 high";
    EXPECT_EQ(second, static_cast<int>(LineHeight() * 3 * 1.1));
    // The image 2 pixels in from the row's corner, the rows in their shades.
    EXPECT_EQ(picture.pixel(x0 + 2, y0 + 2), kImageColor);
    EXPECT_EQ(ColorOf(picture.pixel(x0 + 1, y0 + 1)), Lighten(face, 50));
    EXPECT_EQ(ColorOf(picture.pixel(x0 + 1, y0 + 33)), Lighten(face, 50));
    EXPECT_EQ(picture.pixel(x0 + 25, y0 + 31), kImageColor);
    EXPECT_NE(picture.pixel(x0 + 26, y0 + 31), kImageColor);
    EXPECT_EQ(ColorOf(picture.pixel(x0 + 200, y0 + first + 2)), Lighten(face, 90));
    // The selected row: its colour inside a frame of the highlight colour.
    const int selectedTop = y0 + first + second;
    EXPECT_EQ(ColorOf(picture.pixel(x0 + 200, selectedTop + 5)), tresk::controls::ListSelectionColor());
    EXPECT_EQ(ColorOf(picture.pixel(x0 + 200, selectedTop)), GetSysColor(COLOR_HIGHLIGHT));
    // Below the last item the background has the colour the next row would have.
    EXPECT_EQ(ColorOf(picture.pixel(x0 + 200, place.bottom - 3)), Lighten(face, 50));
}

TEST_F(DblListBoxTest, DisabledListsShadeDifferentlyAndAnEmptyOneGainsAnItem) {
    list.EnableWindow(FALSE);
    (void)Picture();
    EXPECT_EQ(list.GetCount(), 1) << "erasing a disabled empty list adds one empty item";
    list.ResetContent();
    list.AddString(L"Valve");
    list.AddString(L"Fitting");
    const QImage picture = Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        picture, tresk::testing::ReferencePictures("controls/lists") / "multi-line-list-disabled.png"));
    const CRect place = ClientPlaceOf(list);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(ColorOf(picture.pixel(place.left + 150, place.top + 2)), Lighten(face, 30));
    EXPECT_EQ(ColorOf(picture.pixel(place.left + 150, place.top + Measure(0) + 2)), Lighten(face, 65));
    EXPECT_EQ(ColorOf(picture.pixel(place.left + 150, place.bottom - 3)), face);
    // The text is grey.
    int grey = 0;
    for (int y = place.top; y < place.top + Measure(0); ++y) {
        for (int x = place.left; x < place.left + 60; ++x) {
            const QRgb p = picture.pixel(x, y);
            grey += qRed(p) == qGreen(p) && qGray(p) >= 170 && qGray(p) <= 200;
        }
    }
    EXPECT_GT(grey, 3);
}

TEST_F(DblListBoxTest, HeightsFollowTheLineCountAndTheImage) {
    list.AddString(L"a\nb\nc");
    list.AddStringAndImage(L"tall", ImageFile("tall.png", 10, 40));
    const int line = LineHeight();
    EXPECT_EQ(Measure(0), static_cast<int>(line * 3 * 1.1));
    EXPECT_EQ(Measure(1), 44);
    list.SetFixedHight(1);
    EXPECT_EQ(Measure(0), static_cast<int>(line * 1.1));
    list.SetFixedHight(2);
    EXPECT_EQ(Measure(1), std::max(static_cast<int>(line * 2 * 1.1), 44));
}

TEST_F(DblListBoxTest, ImagesStayWithTheirItems) {
    list.AddStringAndImage(L"a", ImageFile("a.png", 8, 8));
    list.AddString(L"b");
    list.AddStringAndImage(L"c", ImageFile("c.png", 12, 12));
    EXPECT_EQ(list.DeleteString(5), 5);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.InsertStringAndImage(0, L"first", nullptr), 0);
    EXPECT_EQ(list.DeleteString(0), 0);
    // "c" keeps its 12-pixel image: 12 + 4 beats one short line.
    EXPECT_EQ(Measure(2), std::max(static_cast<int>(LineHeight() * 1.1), 16));
    // A file that does not load is kept as an empty image: no image drawn.
    EXPECT_EQ(list.AddStringAndImage(L"missing", folder.Path("none.png")), 3);
    EXPECT_EQ(Measure(3), static_cast<int>(LineHeight() * 1.1));
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
