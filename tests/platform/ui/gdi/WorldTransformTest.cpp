// World transforms: points through world and mapping worked out by hand,
// what the graphics modes allow, drawing in a turned world, a page printed
// turned by -90 degrees (its text upright in the turned frame), rounded
// rectangles and the invisible stock pen and brush.
#include <tresk/platform/ui/gdi/WorldTransform.h>

#include <gtest/gtest.h>

#include <QImage>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Mapping.h>

#include "support/Canvas.h"
#include "support/Pictures.h"
#include "support/Poppler.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::Canvas;

// Turned by -90 degrees and moved down by `height`: (x, y) lands at
// (y, height - x).
XFORM TurnedPage(float height) { return XFORM{0, -1, 1, 0, 0, height}; }

POINT ToDevice(CDC& dc, POINT point) {
    dc.LPtoDP(&point);
    return point;
}

TEST(WorldTransform, PointsGoThroughTheWorldBeforeTheMapping) {
    Canvas canvas(10, 10);
    CDC& dc = canvas.DC();
    EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
    const XFORM turned = TurnedPage(1000);
    EXPECT_FALSE(dc.SetWorldTransform(&turned));
    EXPECT_EQ(dc.SetGraphicsMode(GM_ADVANCED), GM_COMPATIBLE);
    ASSERT_TRUE(dc.SetWorldTransform(&turned));
    EXPECT_EQ(ToDevice(dc, POINT{100, 200}).x, 200);
    EXPECT_EQ(ToDevice(dc, POINT{100, 200}).y, 900);
    // The mapping comes after the world: page (200, 900) moved by the
    // viewport origin and halved by the extents.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, 1);
    dc.SetViewportOrg(10, 0);
    EXPECT_EQ(ToDevice(dc, POINT{100, 200}).x, 110);
    EXPECT_EQ(ToDevice(dc, POINT{100, 200}).y, 450);
    POINT back{110, 450};
    dc.DPtoLP(&back);
    EXPECT_EQ(back.x, 100);
    EXPECT_EQ(back.y, 200);
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);

    // A scale by 2 applied before the turn (left) or after it (right).
    const XFORM doubled{2, 0, 0, 2, 0, 0};
    ASSERT_TRUE(dc.ModifyWorldTransform(&doubled, MWT_LEFTMULTIPLY));
    EXPECT_EQ(ToDevice(dc, POINT{100, 200}).x, 400);
    EXPECT_EQ(ToDevice(dc, POINT{100, 200}).y, 800);
    ASSERT_TRUE(dc.SetWorldTransform(&turned));
    ASSERT_TRUE(dc.ModifyWorldTransform(&doubled, MWT_RIGHTMULTIPLY));
    EXPECT_EQ(ToDevice(dc, POINT{100, 200}).x, 400);
    EXPECT_EQ(ToDevice(dc, POINT{100, 200}).y, 1800);
    XFORM read{};
    ASSERT_TRUE(dc.GetWorldTransform(&read));
    EXPECT_FLOAT_EQ(read.eM12, -2);
    EXPECT_FLOAT_EQ(read.eDy, 2000);

    // A saved state keeps the world; a flat transform is refused; the
    // compatible mode needs the identity first.
    const int saved = dc.SaveDC();
    ASSERT_TRUE(dc.ModifyWorldTransform(nullptr, MWT_IDENTITY));
    EXPECT_EQ(ToDevice(dc, POINT{100, 200}).x, 100);
    ASSERT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(ToDevice(dc, POINT{100, 200}).x, 400);
    const XFORM flat{1, 0, 0, 0, 0, 0};
    EXPECT_FALSE(dc.SetWorldTransform(&flat));
    EXPECT_FALSE(dc.ModifyWorldTransform(&doubled, 7));
    EXPECT_EQ(dc.SetGraphicsMode(GM_COMPATIBLE), 0);
    ASSERT_TRUE(dc.ModifyWorldTransform(nullptr, MWT_IDENTITY));
    EXPECT_EQ(dc.SetGraphicsMode(GM_COMPATIBLE), GM_ADVANCED);
    EXPECT_EQ(dc.SetGraphicsMode(3), 0);
}

TEST(WorldTransform, DrawingFollowsTheTurnedWorld) {
    Canvas canvas(100, 100);
    CDC& dc = canvas.DC();
    dc.SetGraphicsMode(GM_ADVANCED);
    const XFORM turned = TurnedPage(100);
    dc.SetWorldTransform(&turned);
    // World x 10..30, y 20..25 lands at device x 20..25, y 70..90.
    const CRect bar(10, 20, 30, 25);
    dc.FillSolidRect(&bar, RGB(255, 0, 0));
    // A text at world (40, 10) starts at device (10, 60) and runs upward.
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(40, 10, L"Upright");
    const QImage picture = canvas.Picture();
    const QRect text = tresk::testing::InkIn(picture, QRect(0, 0, 100, 61));
    EXPECT_GE(text.left(), 10);
    EXPECT_LE(text.right(), 10 + 14);
    EXPECT_LE(text.bottom(), 60);
    EXPECT_GT(text.height(), 3 * text.width());
    tresk::testing::KeepPicture(picture, "world-turned-bar");
    EXPECT_EQ(picture.pixel(22, 80), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(22, 72), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(22, 88), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(15, 80), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(22, 60), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(80, 22), qRgb(255, 255, 255));
}

TEST(WorldTransform, TurnedPagePrintsItsTextUpwardFromTheTurnedPoint) {
    tresk::testing::ScratchFolder scratch;
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateDCW(nullptr, L"PDF", scratch.Path("turned.pdf"), nullptr)));
    const int height = dc.GetDeviceCaps(VERTRES);
    ASSERT_GT(dc.StartDoc(L"Turned"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.SetGraphicsMode(GM_ADVANCED);
    const XFORM turned = TurnedPage(static_cast<float>(height));
    dc.SetWorldTransform(&turned);
    CFont font;
    font.CreateFont(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    dc.SelectObject(&font);
    dc.TextOut(600, 1200, L"Landscape");
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    // The text's cell starts at (1200, height - 600) pixels and runs
    // upward; its height lies to the right.
    const auto word =
        tresk::testing::FindPdfWord(tresk::testing::PdfWords(scratch.Native("turned.pdf").string()), "Landscape");
    ASSERT_EQ(word.page, 1);
    constexpr double kPointsPerPixel = 72.0 / 600.0;
    EXPECT_NEAR(word.xMin, 1200 * kPointsPerPixel, 1.0);
    EXPECT_NEAR(word.yMax, (height - 600) * kPointsPerPixel, 0.5);
    EXPECT_GT(word.yMax - word.yMin, 3 * (word.xMax - word.xMin));
}

TEST(RoundRect, RoundsTheCornersAndLeavesOutTheRightAndBottomEdge) {
    Canvas canvas(80, 60);
    CDC& dc = canvas.DC();
    CBrush fill(RGB(255, 220, 0));
    dc.SelectObject(&fill);
    EXPECT_TRUE(dc.RoundRect(10, 10, 60, 40, 20, 20));
    const QImage picture = canvas.Picture();
    tresk::testing::KeepPicture(picture, "round-rect");
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(picture.pixel(10, 10), white);
    EXPECT_EQ(picture.pixel(59, 39), white);
    EXPECT_EQ(picture.pixel(35, 25), qRgb(255, 220, 0));
    EXPECT_EQ(picture.pixel(35, 10), black);
    EXPECT_EQ(picture.pixel(35, 39), black);
    EXPECT_EQ(picture.pixel(35, 40), white);
    EXPECT_EQ(picture.pixel(10, 25), black);
    EXPECT_EQ(picture.pixel(59, 25), black);
    EXPECT_EQ(picture.pixel(60, 25), white);
}

TEST(StockObjects, NullPenAndHollowBrushDrawNothing) {
    Canvas canvas(40, 40);
    CDC& dc = canvas.DC();
    const HGDIOBJ pen = GetStockObject(NULL_PEN);
    const HGDIOBJ brush = GetStockObject(HOLLOW_BRUSH);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(GetStockObject(NULL_BRUSH), brush);
    EXPECT_NE(GetStockObject(ANSI_FIXED_FONT), nullptr);
    // Stock objects are never deleted.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(brush));
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    dc.Rectangle(5, 5, 30, 30);
    dc.RoundRect(5, 5, 30, 30, 8, 8);
    dc.MoveTo(0, 20);
    dc.LineTo(40, 20);
    const RECT all{0, 0, 40, 40};
    EXPECT_TRUE(FillRect(dc, &all, static_cast<HBRUSH>(brush)));
    const QImage picture = canvas.Picture();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) ASSERT_EQ(picture.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
    }
}

}  // namespace
