// CWindowResizing: the flags derived from where controls lie, the layout
// pass that moves them with the owner's size, the flags an owner changes,
// the minimum size, the sizing corner and the size grip's picture.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/AnchoredWindow.h"
#include "support/Pictures.h"

namespace {

using tresk::testing::AnchoredWindow;

constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kGrowX = 100;
constexpr int kGrowY = 50;

// An owner with a client area of 300 x 200 pixels: a popup window, or a
// child window (a page) inside a frame.
class Owner {
public:
    explicit Owner(bool popup) {
        if (popup) {
            EXPECT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(50, 50, 50 + kWidth, 50 + kHeight),
                                        nullptr, 0));
        } else {
            EXPECT_TRUE(frame.CreateEx(0, nullptr, L"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
            EXPECT_TRUE(window.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &frame, 1));
        }
        CRect client;
        window.GetClientRect(&client);
        EXPECT_EQ(client, CRect(0, 0, kWidth, kHeight));
    }

    CWnd* AddControl(UINT id, const CRect& rect) {
        auto& control = controls.emplace_back(std::make_unique<CWnd>());
        EXPECT_TRUE(control->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, rect, &window, id));
        return control.get();
    }

    void Grow() {
        CRect rect;
        window.GetWindowRect(&rect);
        window.SetWindowPos(nullptr, 0, 0, rect.Width() + kGrowX, rect.Height() + kGrowY, SWP_NOMOVE | SWP_NOZORDER);
    }

    CRect PlaceOf(UINT id) const {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(window.m_hWnd, static_cast<int>(id)), &rect);
        window.ScreenToClient(&rect);
        return rect;
    }

    CWnd frame;
    AnchoredWindow window;
    std::vector<std::unique_ptr<CWnd>> controls;
};

struct AnchoringCase {
    const char* name;
    bool popup;
    CRect control;
    // Where the control lies once the owner is 100 pixels wider and 50
    // higher, worked out from the distances to the owner's sides.
    CRect grown;
};

const AnchoringCase kAnchoringCases[] = {
    // 100 pixels from both sides, and from top and bottom: no flags.
    {"CentredControlKeepsItsPlace", true, CRect(100, 80, 200, 120), CRect(100, 80, 200, 120)},
    // 10-pixel margins all round: 1 | 2 | 4 | 8.
    {"SpanningListStretchesBothWays", true, CRect(10, 10, 290, 190), CRect(10, 10, 390, 240)},
    // 10 pixels from the right and the bottom: 2 | 8.
    {"ButtonInTheCornerFollowsIt", true, CRect(220, 170, 290, 190), CRect(320, 220, 390, 240)},
    {"ControlAtTopLeftStays", true, CRect(10, 10, 60, 30), CRect(10, 10, 60, 30)},
    // Nearer the bottom than the top, 40 pixels from it: 8 alone.
    {"ControlNearTheBottomMovesDown", true, CRect(120, 140, 180, 160), CRect(120, 190, 180, 210)},
    // In a page, 10 pixels below the top: 4 only; it keeps its height.
    {"PageControlBelowTheTopKeepsItsHeight", false, CRect(10, 10, 290, 190), CRect(10, 10, 390, 190)},
    // In a page, at the very top: 4 | 8.
    {"PageControlAtTheTopStretchesDown", false, CRect(10, 2, 290, 190), CRect(10, 2, 390, 240)},
};

class DerivedAnchoring : public testing::TestWithParam<AnchoringCase> {};

TEST_P(DerivedAnchoring, MovesTheControlWithTheOwnersSize) {
    Owner owner(GetParam().popup);
    owner.AddControl(10, GetParam().control);
    owner.window.resizing.CapturePositions();
    owner.Grow();
    EXPECT_EQ(owner.PlaceOf(10), GetParam().grown);
    // Each pass starts from the initial places: back to the first size, the
    // control is back where it was.
    CRect rect;
    owner.window.GetWindowRect(&rect);
    owner.window.SetWindowPos(nullptr, 0, 0, rect.Width() - kGrowX, rect.Height() - kGrowY, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(owner.PlaceOf(10), GetParam().control);
}

INSTANTIATE_TEST_SUITE_P(Cases, DerivedAnchoring, testing::ValuesIn(kAnchoringCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(WindowResizing, OwnersFlagsReplaceAddToOrLeaveTheDerivedOnes) {
    Owner owner(false);
    owner.AddControl(10, CRect(10, 10, 290, 190));   // derived 1 | 2 | 4
    owner.AddControl(11, CRect(100, 10, 200, 40));   // derived 4
    owner.AddControl(12, CRect(220, 170, 290, 190));  // derived 2 | 4
    owner.window.resizing.CapturePositions();
    owner.AddControl(13, CRect(10, 100, 60, 120));   // made after the capture: no entry
    owner.window.resizing.SetAligning(10u, CWindowResizing::eAlignSize);
    owner.window.resizing.AddAligning(11, CWindowResizing::eAlignRight);
    owner.window.resizing.AddAligning(13, CWindowResizing::eAlignRight);
    owner.window.resizing.SetInitialPos(::GetDlgItem(owner.window.m_hWnd, 12), CRect());
    owner.Grow();
    EXPECT_EQ(owner.PlaceOf(10), CRect(10, 10, 390, 240));
    EXPECT_EQ(owner.PlaceOf(11), CRect(200, 10, 300, 40));
    EXPECT_EQ(owner.PlaceOf(12), CRect(220, 170, 290, 190));
    EXPECT_EQ(owner.PlaceOf(13), CRect(10, 100, 60, 120));
}

TEST(WindowResizing, GroupBoxFlagsReachTheControlsInsideIt) {
    Owner owner(true);
    owner.AddControl(20, CRect(10, 10, 150, 150));   // the group box
    owner.AddControl(21, CRect(20, 30, 140, 50));    // inside it
    owner.AddControl(22, CRect(200, 10, 250, 30));   // outside: derived 2 | 4
    owner.window.resizing.CapturePositions();
    owner.window.resizing.SetAligningInGroupBox(20, CWindowResizing::eAlignRight | CWindowResizing::eAlignBottom);
    owner.Grow();
    EXPECT_EQ(owner.PlaceOf(20), CRect(110, 60, 250, 200));
    EXPECT_EQ(owner.PlaceOf(21), CRect(120, 80, 240, 100));
    EXPECT_EQ(owner.PlaceOf(22), CRect(300, 10, 350, 30));
}

TEST(WindowResizing, SecondCaptureForgetsTheOwnersFlags) {
    Owner owner(true);
    owner.AddControl(10, CRect(100, 80, 200, 120));
    owner.window.resizing.CapturePositions();
    owner.window.resizing.SetAligning(10u, CWindowResizing::eAlignSize);
    owner.window.resizing.CapturePositions();
    owner.Grow();
    EXPECT_EQ(owner.PlaceOf(10), CRect(100, 80, 200, 120));
}

struct SizingCase {
    const char* name;
    WPARAM edge;
    RECT dragged;
    RECT kept;
};

// The minimum is 300 x 200; the rectangles are 200 x 100.
const SizingCase kSizingCases[] = {
    {"LeftEdgeKeepsTheRightOne", WMSZ_LEFT, {100, 100, 300, 400}, {0, 100, 300, 400}},
    {"RightEdgeKeepsTheLeftOne", WMSZ_RIGHT, {100, 100, 300, 400}, {100, 100, 400, 400}},
    {"TopLeftCornerKeepsTheBottomRight", WMSZ_TOPLEFT, {100, 100, 300, 200}, {0, 0, 300, 200}},
    {"BottomEdgeKeepsTheTop", WMSZ_BOTTOM, {100, 100, 400, 200}, {100, 100, 400, 300}},
    {"LargeEnoughIsLeftAlone", WMSZ_BOTTOMRIGHT, {0, 0, 500, 500}, {0, 0, 500, 500}},
};

class MinimumSize : public testing::TestWithParam<SizingCase> {};

TEST_P(MinimumSize, HoldsTheDraggedRectangle) {
    Owner owner(true);
    owner.window.resizing.SetMinSize(kWidth, kHeight);
    RECT rect = GetParam().dragged;
    owner.window.SendMessage(WM_SIZING, GetParam().edge, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(CRect(rect), CRect(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Cases, MinimumSize, testing::ValuesIn(kSizingCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(WindowResizing, BottomRightCornerOfAPopupIsASizingHandle) {
    for (const bool popup : {true, false}) {
        SCOPED_TRACE(popup ? "popup" : "page");
        Owner owner(popup);
        CRect window;
        owner.window.GetWindowRect(&window);
        const LRESULT inCorner = owner.window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.right - 5, window.bottom - 5));
        if (popup) {
            EXPECT_EQ(inCorner, HTBOTTOMRIGHT);
        }
        EXPECT_EQ(owner.window.resizing.m_bCallDefault, popup ? 0 : 1);
        owner.window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.right - 20, window.bottom - 5));
        EXPECT_EQ(owner.window.resizing.m_bCallDefault, 1);
        EXPECT_EQ(owner.window.resizing.m_lResult, HTERROR);
    }
}

// The size grip: three white and six grey strokes from bottom-left to
// top-right in the corner's 12 x 12 pixels, each without its end point.
void ExpectGripAt(const QImage& picture, int r, int b) {
    const QRgb white = qRgb(255, 255, 255);
    const QRgb grey = qRgb(172, 168, 153);
    for (int i = 0; i <= 8; i += 4) {
        for (int k = 0; k < 12 - i; ++k) EXPECT_EQ(picture.pixel(r - 12 + i + k, b - 1 - k), white) << i << " " << k;
        for (int k = 0; k < 11 - i; ++k) EXPECT_EQ(picture.pixel(r - 11 + i + k, b - 1 - k), grey) << i << " " << k;
        for (int k = 0; k < 10 - i; ++k) EXPECT_EQ(picture.pixel(r - 10 + i + k, b - 1 - k), grey) << i << " " << k;
    }
    // The corner pixel and those beside the strokes keep the background.
    const QRgb background = picture.pixel(r - 14, b - 2);
    EXPECT_EQ(picture.pixel(r - 1, b - 1), background);
    EXPECT_EQ(picture.pixel(r - 2, b - 12), background);
    EXPECT_EQ(picture.pixel(r - 13, b - 1), background);
    EXPECT_NE(background, white);
    EXPECT_NE(background, grey);
}

TEST(WindowResizing, SizeGripFollowsTheCorner) {
    Owner owner(true);
    CButton button;
    ASSERT_TRUE(button.Create(L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(200, 160, 280, 185), &owner.window, 1));
    owner.window.resizing.CapturePositions();
    QImage before = tresk::ui::GrabWindowImage(owner.window.m_hWnd);
    tresk::testing::KeepPicture(before, "resizing-grip-before");
    ASSERT_EQ(before.size(), QSize(kWidth, kHeight));
    ExpectGripAt(before, kWidth, kHeight);
    owner.Grow();
    QImage after = tresk::ui::GrabWindowImage(owner.window.m_hWnd);
    tresk::testing::KeepPicture(after, "resizing-grip-after");
    ASSERT_EQ(after.size(), QSize(kWidth + kGrowX, kHeight + kGrowY));
    ExpectGripAt(after, kWidth + kGrowX, kHeight + kGrowY);
    // The button went with the corner, and the old corner is plain again.
    EXPECT_EQ(owner.PlaceOf(1), CRect(300, 210, 380, 235));
    EXPECT_EQ(after.pixel(kWidth - 12, kHeight - 1), after.pixel(kWidth - 14, kHeight - 2));
}

TEST(WindowResizing, ChildWindowGetsNoGrip) {
    Owner owner(false);
    const QImage picture = tresk::ui::GrabWindowImage(owner.window.m_hWnd);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(kWidth - 12, kHeight - 1), picture.pixel(kWidth - 14, kHeight - 2));
}

}  // namespace
