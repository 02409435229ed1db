// CkovImageWnd as a user sees it: image windows on a parent window, painted
// in each placement and compared with a reference picture, with the image's
// place and the background checked pixel by pixel.
#include <tresk/controls/images/KovImageWnd.h>

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/gdi/WindowImage.h>

#include "TestPictures.h"
#include "support/ReferencePictures.h"

namespace {

using tresk::testing::kLeftHalf;
using tresk::testing::kLowerLeft;
using tresk::testing::kRightHalf;

constexpr COLORREF kBackground = RGB(250, 240, 200);
constexpr int kSide = 62;  // each window is kSide by kSide, an area of 60 by 60

QRgb Rgb(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

class ImageWndTest : public testing::Test {
protected:
    void SetUp() override {
        wide = tresk::testing::WritePicture(folder, "wide.png", 40, 20);
        tall = tresk::testing::WritePicture(folder, "tall.png", 10, 30);
        big = tresk::testing::WritePicture(folder, "big.png", 120, 60);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(50, 50, 50 + 8 * (kSide + 4), 50 + kSide + 8),
                                    nullptr, 0));
        parent.ShowWindow(SW_SHOW);
    }
    // The n-th window in the row, showing `file` (none: no image).
    CkovImageWnd& Add(const CString* file, WORD stretchMode) {
        auto window = std::make_unique<CkovImageWnd>();
        const int left = 4 + static_cast<int>(windows.size()) * (kSide + 4);
        EXPECT_TRUE(window->Create(CRect(left, 4, left + kSide, 4 + kSide), &parent, 100));
        window->SetBackground(kBackground);
        window->SetStretchMode(stretchMode);
        if (file) {
            EXPECT_EQ(window->Load(*file), 1);
        }
        windows.push_back(std::move(window));
        return *windows.back();
    }
    // A pixel of the n-th window, in its own client coordinates.
    static QRgb At(const QImage& picture, int window, int x, int y) {
        return picture.pixel(4 + window * (kSide + 4) + x, 4 + y);
    }
    QImage Picture() const { return tresk::ui::GrabWindowImage(parent.m_hWnd); }

    tresk::testing::ScratchFolder folder;
    CString wide, tall, big;
    CWnd parent;
    std::vector<std::unique_ptr<CkovImageWnd>> windows;
};

TEST_F(ImageWndTest, PaintsEachPlacement) {
    Add(nullptr, CkovImageWnd::kFitAspect).SetFrameMode(1);  // 0: no image, framed
    Add(&wide, CkovImageWnd::kFitAspect);                     // 1: fitted, bands above and below
    Add(&tall, CkovImageWnd::kFitAspect);                     // 2: fitted, bands left and right
    CkovImageWnd& centred = Add(&wide, 0);                    // 3: own size, centred
    centred.SetAlignment(eAlignCenter);
    Add(&wide, CkovImageWnd::kShrinkToFit).SetTransparentFarbe(RGB(1, 2, 3));  // 4: not enlarged
    Add(&big, CkovImageWnd::kShrinkToFit);                    // 5: shrunk
    Add(&wide, CkovImageWnd::kTileHorizontally | CkovImageWnd::kTileVertically);  // 6: tiles, cut
    CkovImageWnd& lowerLeft = Add(&wide, CkovImageWnd::kShrinkToFit);            // 7: lower-left background
    lowerLeft.SetEraseMode(eEraseLowerLeft);
    const QImage picture = Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        picture, tresk::testing::ReferencePictures("controls/images") / "placements.png"));

    const QRgb face = Rgb(GetSysColor(COLOR_3DFACE));
    const QRgb frame = Rgb(GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(At(picture, 0, 30, 30), face);
    EXPECT_EQ(At(picture, 0, 0, 30), frame);
    EXPECT_EQ(At(picture, 0, kSide - 1, kSide - 1), frame);

    // 40 x 20 fitted into 60 x 60: 60 x 30 with bands of 15 above and below.
    EXPECT_EQ(At(picture, 1, 30, 1 + 14), Rgb(kBackground));
    EXPECT_EQ(At(picture, 1, 10, 1 + 15), kLeftHalf);
    EXPECT_EQ(At(picture, 1, 50, 1 + 44), kRightHalf);
    EXPECT_EQ(At(picture, 1, 30, 1 + 45), Rgb(kBackground));
    // 10 x 30 fitted: 20 x 60 with bands of 20 left and right.
    EXPECT_EQ(At(picture, 2, 1 + 19, 30), Rgb(kBackground));
    EXPECT_EQ(At(picture, 2, 1 + 20, 30), kLeftHalf);
    EXPECT_EQ(At(picture, 2, 1 + 39, 30), kRightHalf);
    EXPECT_EQ(At(picture, 2, 1 + 40, 30), Rgb(kBackground));
    // Own size centred: (60 - 40) / 2 = 10 and (60 - 20) / 2 = 20 inside the margin.
    EXPECT_EQ(At(picture, 3, 1 + 9, 1 + 25), Rgb(kBackground));
    EXPECT_EQ(At(picture, 3, 1 + 10, 1 + 20), kLeftHalf);
    EXPECT_EQ(At(picture, 3, 1 + 49, 1 + 39), kRightHalf);
    EXPECT_EQ(At(picture, 3, 1 + 50, 1 + 39), Rgb(kBackground));
    // Shrink to fit keeps a small image at its size, also with a transparent colour.
    EXPECT_EQ(At(picture, 4, 1 + 10, 1 + 20), kLeftHalf);
    EXPECT_EQ(At(picture, 4, 1 + 50, 1 + 30), Rgb(kBackground));
    // 120 x 60 shrunk by 120/62: 62 x 31 at (0, 15), one pixel over each side's margin.
    EXPECT_EQ(At(picture, 5, 30, 1 + 12), Rgb(kBackground));
    EXPECT_EQ(At(picture, 5, 10, 30), kLeftHalf);
    // Tiles from the origin at their size, the last column and row cut.
    EXPECT_EQ(At(picture, 6, 0, 0), kLeftHalf);
    EXPECT_EQ(At(picture, 6, 39, 19), kRightHalf);
    EXPECT_EQ(At(picture, 6, 40, 20), kLeftHalf);
    EXPECT_EQ(At(picture, 6, 0, 59), kLowerLeft);
    EXPECT_EQ(At(picture, 6, 40 + 19, 60), kLeftHalf) << "the cut corner tile is the image's top-left part";
    EXPECT_EQ(At(picture, 6, 40 + 21, 61), kRightHalf);
    // The lower-left pixel's colour as background.
    EXPECT_EQ(At(picture, 7, 2, 2), kLowerLeft);
    EXPECT_EQ(lowerLeft.GetBackground(), RGB(qRed(kLowerLeft), qGreen(kLowerLeft), qBlue(kLowerLeft)));
}

TEST_F(ImageWndTest, LoadReportsTheImageAndAFailureLeavesNone) {
    CkovImageWnd window;
    EXPECT_TRUE(window.IsNull());
    EXPECT_EQ(window.Load(wide), 1);
    EXPECT_FALSE(window.IsNull());
    EXPECT_EQ(window.GetWidth(), 40);
    EXPECT_EQ(window.GetHeight(), 20);
    folder.Write("broken.png", "\x89PNG\r\n\x1a\n broken");
    EXPECT_EQ(window.Load(folder.Path("broken.png")), 0);
    EXPECT_TRUE(window.IsNull());
    EXPECT_EQ(window.GetWidth(), 0);
    EXPECT_EQ(window.Load(nullptr), 0);
}

TEST_F(ImageWndTest, SettingsAreStoredAndTheRegionCallsChangeNothing) {
    CkovImageWnd window;
    EXPECT_EQ(window.GetStretchMode(), CkovImageWnd::kFitAspect);
    EXPECT_EQ(window.GetBackground(), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(window.GetFrameColor(), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(window.GetEraseMode(), eEraseBackground);
    window.SetTransparentFarbe(RGB(255, 0, 255));
    EXPECT_EQ(window.GetStretchMode(), CkovImageWnd::kFitAspect | CkovImageWnd::kTransparent);
    window.SetMappingColors(RGB(1, 1, 1), RGB(2, 2, 2));
    EXPECT_EQ(window.GetMappingColor(eMapping1), RGB(2, 2, 2));
    EXPECT_EQ(window.GetMappingColor(static_cast<Mapping>(7)), 0u);

    EXPECT_EQ(window.GetLowerLeft(), 0xFFFFFFu);
    EXPECT_EQ(window.getROI(), nullptr);
    EXPECT_EQ(window.getROI(CPoint(3, 3)), nullptr);
    EXPECT_EQ(window.getROICount(), 0);
    EXPECT_TRUE(window.getActiveArea().IsRectNull());
    DWORD mode = 7;
    int a = 1, b = 2, c = 3;
    EXPECT_EQ(window.getROIMode(mode, a, b, c), 0);
    EXPECT_EQ(mode, 7u);
    EXPECT_EQ(a + b + c, 6);
    window.addROI(L"x", CRect(0, 0, 5, 5));
    window.SetROIMode(1, 2, 3, 4);
    EXPECT_EQ(window.getROICount(), 0);
}

}  // namespace
