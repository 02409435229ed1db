// Mapping modes of device contexts: points converted as worked out by hand
// for the fixed modes and for origins and extents, the isotropic adjustment,
// what each mode accepts, saving and restoring a context's state, and
// drawing through a mapping.
#include <tresk/platform/ui/gdi/Mapping.h>

#include <gtest/gtest.h>

#include <QImage>

#include <tresk/platform/ui/gdi/DC.h>

#include "support/Canvas.h"
#include "support/Pictures.h"

namespace {

using tresk::testing::Canvas;

// One point and the mapping that carries it. Origins are set in each mode, but for the fixed modes
// and MM_TEXT the extents are what the context must report, not what the test sets.
struct Conversion {
    const char* name;
    int mode;
    POINT windowOrigin;
    SIZE windowExtent;
    POINT viewportOrigin;
    SIZE viewportExtent;
    // The device point is (logical - window origin) × viewport extent / window extent + viewport
    // origin, for each axis. Twips: 1440 × 96 / 1440 = 96 and -2880 × -96 / 1440 = 192.
    POINT logical;
    POINT device;
};

void PrintTo(const Conversion& conversion, std::ostream* out) { *out << conversion.name; }

class MappingConversions : public testing::TestWithParam<Conversion> {};

TEST_P(MappingConversions, ConvertPointsBothWays) {
    const Conversion& c = GetParam();
    Canvas canvas(10, 10);
    CDC& dc = canvas.DC();
    // SetMapMode returns the mode it replaces, so this also checks that a new context starts in
    // MM_TEXT.
    EXPECT_EQ(dc.SetMapMode(c.mode), MM_TEXT);
    dc.SetWindowOrg(c.windowOrigin);
    dc.SetViewportOrg(c.viewportOrigin);
    // MM_ANISOTROPIC takes extents as given. The other modes here fix their own, which the two
    // checks that follow compare with the table.
    if (c.mode == MM_ANISOTROPIC) {
        dc.SetWindowExt(c.windowExtent);
        dc.SetViewportExt(c.viewportExtent);
    }
    EXPECT_EQ(dc.GetWindowExt(), CSize(c.windowExtent));
    EXPECT_EQ(dc.GetViewportExt(), CSize(c.viewportExtent));
    POINT point = c.logical;
    dc.LPtoDP(&point);
    EXPECT_EQ(point.x, c.device.x);
    EXPECT_EQ(point.y, c.device.y);
    // The converted point itself is sent back. This works because the table's cases divide without
    // remainder; a rounded point could come back one unit off.
    dc.DPtoLP(&point);
    EXPECT_EQ(point.x, c.logical.x);
    EXPECT_EQ(point.y, c.logical.y);
}

// 96 pixels an inch: 1440 twips, 254 tenths and 2540 hundredths of a
// millimetre, 100 hundredths of an inch; the fixed modes' y grows upward.
INSTANTIATE_TEST_SUITE_P(
    Modes, MappingConversions,
    testing::Values(Conversion{"Text", MM_TEXT, {0, 0}, {1, 1}, {3, 4}, {1, 1}, {10, 20}, {13, 24}},
                    Conversion{"Twips", MM_TWIPS, {0, 0}, {1440, 1440}, {0, 0}, {96, -96}, {1440, -2880}, {96, 192}},
                    Conversion{"LoMetric", MM_LOMETRIC, {0, 0}, {254, 254}, {0, 0}, {96, -96}, {508, -254}, {192, 96}},
                    Conversion{"HiMetric", MM_HIMETRIC, {0, 0}, {2540, 2540}, {0, 0}, {96, -96}, {2540, 0}, {96, 0}},
                    Conversion{"LoEnglish", MM_LOENGLISH, {100, 0}, {100, 100}, {0, 0}, {96, -96}, {150, -25}, {48, 24}},
                    // (110 - 100) × 30 / 10 + 5 and (60 - 50) × -40 / 20 + 7.
                    Conversion{"Anisotropic", MM_ANISOTROPIC, {100, 50}, {10, 20}, {5, 7}, {30, -40}, {110, 60}, {35, -13}},
                    Conversion{"AnisotropicByFourteen", MM_ANISOTROPIC, {0, 0}, {1, 1}, {200, 300}, {14, 14}, {10, 1}, {340, 314}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Mapping, ConversionsRoundToTheNearest) {
    Canvas canvas(10, 10);
    CDC& dc = canvas.DC();
    dc.SetMapMode(MM_ANISOTROPIC);
    // With the viewport extent still 1 from MM_TEXT, logical values are divided by 3: 2/3 becomes
    // 1 and -2/3 becomes -1, where cutting off the fraction would give 0. -1/3 becomes 0, where
    // rounding down would give -1.
    dc.SetWindowExt(3, 3);
    struct Case {
        LONG logical;
        LONG device;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{-2, -1}, Case{-1, 0}, Case{4, 1}}) {
        POINT point{c.logical, c.logical};
        dc.LPtoDP(&point);
        EXPECT_EQ(point.x, c.device) << c.logical;
    }
    // 14 device pixels to the logical unit take 7 (half of one) up.
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(14, 14);
    // Halves go away from zero: 7/14 gives 1 and -7/14 gives -1, while 6/14 gives 0 and 21/14 =
    // 1.5 gives 2.
    POINT points[] = {{7, 6}, {-7, 21}};
    dc.DPtoLP(points, 2);
    EXPECT_EQ(points[0].x, 1);
    EXPECT_EQ(points[0].y, 0);
    EXPECT_EQ(points[1].x, -1);
    EXPECT_EQ(points[1].y, 2);
    // Sizes follow the same rounding: 28/14 = 2, and 7/14 goes up to 1.
    SIZE size{28, 7};
    dc.DPtoLP(&size);
    EXPECT_EQ(size.cx, 2);
    EXPECT_EQ(size.cy, 1);
}

TEST(Mapping, ModesAcceptWhatTheyAllow) {
    Canvas canvas(10, 10);
    CDC& dc = canvas.DC();
    // Unknown modes change nothing.
    EXPECT_EQ(dc.SetMapMode(0), 0);
    EXPECT_EQ(dc.SetMapMode(9), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    // Fixed modes keep their extents.
    dc.SetMapMode(MM_TWIPS);
    // In a fixed mode the call succeeds and is ignored, so callers can't learn from the result
    // that the extent stayed as it was.
    EXPECT_TRUE(::SetViewportExtEx(dc, 2, 2, nullptr));
    EXPECT_EQ(dc.GetViewportExt(), CSize(96, -96));
    // A scalable mode starts from the extents it had and refuses zero.
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
    EXPECT_FALSE(::SetViewportExtEx(dc, 0, 5, nullptr));
    EXPECT_FALSE(::SetWindowExtEx(dc, 5, 0, nullptr));
    // The returned earlier extent is still (1, 1), which shows that the refused call above changed
    // neither side.
    EXPECT_EQ(dc.SetViewportExt(14, 14), CSize(1, 1));
    // MM_ISOTROPIC shrinks the viewport side with the larger scale.
    dc.SetMapMode(MM_ISOTROPIC);
    // The window extent goes first, because the viewport is adjusted against it. The scales asked
    // for are 50/100 = 0.5 across and 200/100 = 2 down; the larger is cut to 0.5, so -200 becomes
    // -50 and keeps its sign.
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(50, -200);
    EXPECT_EQ(dc.GetViewportExt(), CSize(50, -50));
    // Unknown contexts.
    const HDC unknown = reinterpret_cast<HDC>(0x1234);
    EXPECT_EQ(SetMapMode(unknown, MM_TEXT), 0);
    EXPECT_EQ(GetMapMode(unknown), 0);
    EXPECT_EQ(SaveDC(unknown), 0);
    POINT point{1, 1};
    EXPECT_FALSE(LPtoDP(unknown, &point, 1));
}

TEST(Mapping, RestoringPutsBackASavedStateAndForgetsTheLaterOnes) {
    Canvas canvas(10, 10);
    CDC& dc = canvas.DC();
    dc.SetTextColor(RGB(255, 0, 0));
    // SaveDC returns the number of states now saved. State 1 holds red text, MM_TEXT and the
    // opaque background; state 2, saved below, holds blue text, MM_TWIPS and the transparent one.
    EXPECT_EQ(dc.SaveDC(), 1);
    dc.SetMapMode(MM_TWIPS);
    dc.SetTextColor(RGB(0, 0, 255));
    dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportOrg(40, 50);
    dc.MoveTo(7, 8);

    // A negative number counts back from the latest state, so -1 is state 2. A positive one, as in
    // RestoreDC(1) further down, names the state itself.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetMapMode(), MM_TWIPS);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    // MoveTo returns the position it leaves: (0, 0) and not (7, 8), so the current position is
    // restored too.
    EXPECT_EQ(dc.MoveTo(0, 0), CPoint(0, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
    EXPECT_TRUE(dc.RestoreDC(1));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // Restoring a state also removes it, so nothing is left for 1 or -1 to name, and the next
    // SaveDC counts from 1 again.
    for (const int gone : {1, -1, 0, 5}) EXPECT_FALSE(dc.RestoreDC(gone)) << gone;
    EXPECT_EQ(dc.SaveDC(), 1);
}

TEST(Mapping, AFontSelectedInASavedStateCannotBeDeleted) {
    Canvas canvas(10, 10);
    CDC& dc = canvas.DC();
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    CFont* previous = dc.SelectObject(&font);
    dc.SaveDC();
    // The font is no longer the context's current one after this, but the saved state still refers
    // to it. Were it deleted now, RestoreDC would select a font that is gone.
    dc.SelectObject(previous);
    EXPECT_FALSE(::DeleteObject(font.m_hObject));
    dc.RestoreDC(-1);
    // The handles are compared, as the wrapper returned need not be the CFont object that was
    // selected.
    EXPECT_EQ(dc.GetCurrentFont()->m_hObject, font.m_hObject);
    dc.SelectObject(previous);
}

TEST(Mapping, DrawingGoesThroughTheMapping) {
    Canvas canvas(120, 120);
    CDC& dc = canvas.DC();
    // The origin set in MM_TEXT survives the change of mode. Device points are then 4 × logical +
    // (10, 20), so the 5 by 5 square becomes 20 by 20 pixels at (10, 20).
    dc.SetViewportOrg(10, 20);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(4, 4);
    CRect square(0, 0, 5, 5);
    dc.FillSolidRect(&square, RGB(0, 0, 0));
    // A one-pixel line stays one device pixel wide.
    dc.MoveTo(0, 10);
    // LineTo leaves out its end point. The line runs from device x 10 up to but not including 30,
    // at y = 10 × 4 + 20 = 60.
    dc.LineTo(5, 10);
    const QImage picture = canvas.Picture();
    tresk::testing::KeepPicture(picture, "mapping-drawing");
    // The picture is searched in two bands split at y = 50, between the square's last row, 39, and
    // the line at 60, so that each is measured alone.
    EXPECT_EQ(tresk::testing::InkIn(picture, QRect(0, 0, 120, 50)), QRect(10, 20, 20, 20));
    EXPECT_EQ(tresk::testing::InkIn(picture, QRect(0, 50, 120, 70)), QRect(10, 60, 20, 1));
}

TEST(Mapping, TextStaysUprightWhenYGrowsUpward) {
    Canvas canvas(60, 60);
    CDC& dc = canvas.DC();
    dc.SetMapMode(MM_TWIPS);
    CFont font;
    // 480 twips are 32 pixels.
    font.CreateFont(-480, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    // 150 twips are 150 × 96 / 1440 = 10 pixels. As y grows upward, -150 is 10 pixels below the
    // top edge.
    dc.TextOut(150, -150, CString(L"T"));
    dc.SelectStockObject(SYSTEM_FONT);
    const QImage picture = canvas.Picture();
    tresk::testing::KeepPicture(picture, "mapping-upright-text");
    const QRect ink = tresk::testing::InkIn(picture, picture.rect());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 10);
    EXPECT_GE(ink.left(), 10);
    EXPECT_GT(ink.height(), 15);
    // The bar of the T is at its top.
    const QRect top = tresk::testing::InkIn(picture, QRect(ink.left(), ink.top(), ink.width(), 2));
    // QRect::bottom is the last row inside, so starting one above it makes this strip the last two
    // rows of the ink.
    const QRect bottom = tresk::testing::InkIn(picture, QRect(ink.left(), ink.bottom() - 1, ink.width(), 2));
    // The bar of the T is more than twice as wide as its stem. Text flipped along with the y axis
    // would have the wide strip at the bottom.
    EXPECT_GT(top.width(), 2 * bottom.width());
}

}  // namespace
