// CKovAdskGroupBox as a user sees it: statics subclassed on a window and
// painted, compared with a reference picture and checked pixel by pixel for
// the band, the side lines and the caption.
#include <tresk/controls/groupbox/KovAdskGroupBox.h>

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/ReferencePictures.h"

namespace {

// Each test shows a popup parent, hangs subclassed static controls on it through Add and reads
// pixels from one grab of the parent, so the coordinates in the checks count from the parent's
// corner, not from the box. Band height and left indent are static members shared by the boxes,
// which is why TearDown puts 26 and 18 back after a test. A box shows itself by this grey where a
// band or line is expected and by its absence elsewhere.
constexpr COLORREF kBand = RGB(225, 225, 225);

// QRgb keeps red in the higher byte and COLORREF keeps it in the lowest, so the channels are
// repacked instead of comparing the raw numbers. Alpha is dropped on the way.
COLORREF ColorOf(QRgb pixel) { return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

class GroupBoxTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(100, 100, 100 + kWidth, 100 + kHeight), nullptr,
                                    0));
        parent.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        // The statics outlive the fixture. Without this reset the 40 and 5 of the shared-settings
        // test would carry over into a test that expects the band and the indented line at 26 and
        // 18.
        CKovAdskGroupBox::topHeight = 26;
        CKovAdskGroupBox::leftDist = 18;
    }
    CKovAdskGroupBox& Add(const wchar_t* caption, const CRect& rect) {
        auto box = std::make_unique<CKovAdskGroupBox>();
        const HWND handle = CreateWindowExW(0, L"Static", caption, WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                            rect.Width(), rect.Height(), parent.m_hWnd, nullptr, nullptr, nullptr);
        // EXPECT instead of ASSERT, because ASSERT can only be used in functions returning void.
        EXPECT_TRUE(box->SubclassWindow(handle));
        boxes.push_back(std::move(box));
        return *boxes.back();
    }
    QImage Picture() const { return tresk::ui::GrabWindowImage(parent.m_hWnd); }

    static constexpr int kWidth = 420;
    static constexpr int kHeight = 110;
    CWnd parent;
    // Boxes are held by pointer, so a reference returned by Add stays valid when the vector grows.
    // Declared after parent, they are destroyed before it.
    std::vector<std::unique_ptr<CKovAdskGroupBox>> boxes;
};

TEST_F(GroupBoxTest, PaintsBandSideLinesAndBoldCaption) {
    Add(L"Pipe &settings", CRect(10, 10, 200, 100));
    Add(L"", CRect(220, 10, 410, 100));
    const QImage picture = Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        picture, tresk::testing::ReferencePictures("controls/groupbox") / "groupboxes.png"));

    for (const int left : {10, 220}) {
        SCOPED_TRACE(left);
        // The band fills the top 26 rows across the whole width.
        EXPECT_EQ(ColorOf(picture.pixel(left + 150, 12)), kBand);
        EXPECT_EQ(ColorOf(picture.pixel(left + 189, 35)), kBand) << "right line";
        // Row 60 is well below the band, which ends before row 10 + 26 = 36, so grey here can only
        // come from the side line at the default indent of 18.
        EXPECT_EQ(ColorOf(picture.pixel(left + 18, 60)), kBand) << "indented left line";
        EXPECT_NE(ColorOf(picture.pixel(left, 60)), kBand) << "nothing at the left edge below the band";
        EXPECT_NE(ColorOf(picture.pixel(left + 100, 60)), kBand) << "the inside stays the parent's";
        EXPECT_NE(ColorOf(picture.pixel(left + 100, 99)), kBand) << "the bottom line lies outside";
    }
    // The caption is dark text in the band of the first box only.
    const auto darkPixelsIn = [&](int left) {
        int dark = 0;
        for (int y = 10 + 6; y < 10 + 26; ++y) {
            for (int x = left + 7; x < left + 120; ++x) dark += qGray(picture.pixel(x, y)) < 100;
        }
        return dark;
    };
    // The band's grey of 225 is far above the limit of 100, so only caption strokes count. A
    // minimum of 40 pixels leaves room for differences in font rendering.
    EXPECT_GT(darkPixelsIn(10), 40);
    EXPECT_EQ(darkPixelsIn(220), 0);
}

TEST_F(GroupBoxTest, SharedBandHeightAndIndentApplyToEveryBoxAtItsNextPaint) {
    CKovAdskGroupBox& first = Add(L"", CRect(10, 10, 200, 100));
    CKovAdskGroupBox& second = Add(L"", CRect(220, 10, 410, 100));
    CKovAdskGroupBox::topHeight = 40;
    CKovAdskGroupBox::leftDist = 5;
    first.Invalidate(TRUE);
    second.Invalidate(TRUE);
    const QImage picture = Picture();
    for (const int left : {10, 220}) {
        SCOPED_TRACE(left);
        // Row 35 of the box is below a band of 26 but inside one of 40, so it is grey only if the
        // new height was used.
        EXPECT_EQ(ColorOf(picture.pixel(left + 100, 10 + 35)), kBand);
        EXPECT_EQ(ColorOf(picture.pixel(left + 5, 70)), kBand);
        // The old indent must be free again: a line here would mean that the box still paints with
        // 18.
        EXPECT_NE(ColorOf(picture.pixel(left + 18, 70)), kBand);
    }
}

}  // namespace
