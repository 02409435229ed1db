// The arithmetic of rich tooltips: the record's texts, content sizes after
// the scale factor, the window's size and its place beside the anchor.
#include <tresk/controls/tooltips/TooltipLayout.h>

#include <gtest/gtest.h>

#include <climits>

using namespace tresk::tooltips;

namespace {

const RECT kWork{0, 0, 1000, 800};

TEST(TooltipLayout, OnlyTheFirstBarSplitsTheRecord) {
    const struct {
        const wchar_t* record;
        const wchar_t* text;
        const wchar_t* extended;
    } cases[] = {
        {L"plain", L"plain", L""},
        {L"now|later", L"now", L"later"},
        {L"a|b|c||", L"a", L"b|c||"},
        {L"|only later", L"", L"only later"},
    };
    for (const auto& c : cases) {
        const TooltipTexts texts = SplitTooltipText(c.record);
        EXPECT_EQ(texts.text, CString(c.text)) << c.record;
        EXPECT_EQ(texts.extended, CString(c.extended)) << c.record;
    }
}

TEST(TooltipLayout, ContentSizesScaleWithoutOverflow) {
    EXPECT_EQ(ScaleContentExtent(200, 1.5), 300);
    EXPECT_EQ(ScaleContentExtent(101, 1.25), 126);  // truncated
    EXPECT_EQ(ScaleContentExtent(-40, 1.0), 0);
    EXPECT_EQ(ScaleContentExtent(INT_MAX, 2.0), kMaxContentExtent);
    EXPECT_EQ(ScaleContentExtent(INT_MIN, 2.0), 0);
}

TEST(TooltipLayout, KindsOutsideTheTableMeanNoContent) {
    for (int kind : {0, 1, 2, 3, 4}) EXPECT_EQ(KnownContentKind(kind), kind);
    for (int kind : {-1, 5, INT_MAX, INT_MIN}) EXPECT_EQ(KnownContentKind(kind), 0);
}

TEST(TooltipLayout, WindowSizeAddsMarginsGapAndTailAndStaysInTheWorkArea) {
    EXPECT_EQ(TooltipWindowSize(CSize(50, 16), CSize(80, 30), false, kWork), CSize(90, 16 + 30 + 10 + 10));
    EXPECT_EQ(TooltipWindowSize(CSize(0, 0), CSize(80, 30), false, kWork), CSize(90, 30 + 5 + 10));
    EXPECT_EQ(TooltipWindowSize(CSize(0, 0), CSize(80, 30), true, kWork), CSize(90, 30 + 5 + 10 + 20));
    // A huge text is held to the work area.
    EXPECT_EQ(TooltipWindowSize(CSize(0, 0), CSize(INT_MAX, INT_MAX), true, kWork), CSize(1000, 800));
}

TEST(TooltipLayout, QuadrantsFollowTheAnchor) {
    EXPECT_EQ(AnchorQuadrant(POINT{700, 100}, kWork), 0);
    EXPECT_EQ(AnchorQuadrant(POINT{100, 100}, kWork), 1);
    EXPECT_EQ(AnchorQuadrant(POINT{700, 600}, kWork), 2);
    EXPECT_EQ(AnchorQuadrant(POINT{100, 600}, kWork), 3);
}

TEST(TooltipLayout, WithoutATailTheTooltipStaysOnTheWorkArea) {
    const CSize size(100, 50);
    // Upper left: at the anchor, the body below the margin strip.
    TooltipPlacement p = PlaceTooltip(POINT{100, 100}, size, false, kWork, 32);
    EXPECT_EQ(p.origin, CPoint(100, 100));
    EXPECT_EQ(p.body, CRect(0, 5, 100, 50));
    // Near the right edge it is shifted left to 5 pixels inside.
    p = PlaceTooltip(POINT{950, 100}, size, false, kWork, 32);
    EXPECT_EQ(p.origin.x, 1000 - 5 - 100);
    // Lower half leaving the bottom: above the anchor by the cursor height.
    p = PlaceTooltip(POINT{100, 780}, size, false, kWork, 32);
    EXPECT_EQ(p.origin.y, 780 - (5 + 32 + 50));
    EXPECT_EQ(p.body, CRect(0, 0, 100, 45));
}

TEST(TooltipLayout, ATailPointsAtTheAnchorAndMovesWithAShift) {
    const CSize size(120, 60);  // a = (120 - 20) / 4 = 25
    // Upper left: the tip at (a, 1) lies on the anchor.
    TooltipPlacement p = PlaceTooltip(POINT{100, 100}, size, true, kWork, 32);
    EXPECT_EQ(p.triangle[1].x, 25);
    EXPECT_EQ(p.triangle[1].y, 1);
    EXPECT_EQ(p.origin, CPoint(100 - 25, 100 - 1));
    EXPECT_EQ(p.body, CRect(0, 20, 120, 60));
    // Lower half: the tail at the bottom and the tooltip above the anchor.
    p = PlaceTooltip(POINT{100, 700}, size, true, kWork, 32);
    EXPECT_EQ(p.triangle[1].y, 58);
    EXPECT_EQ(p.body, CRect(0, 0, 120, 40));
    EXPECT_LT(p.origin.y, 700);
    // Near the right edge the window is shifted left and its tip right by as much.
    p = PlaceTooltip(POINT{990, 100}, size, true, kWork, 32);
    const int tipOnScreen = p.origin.x + p.triangle[1].x;
    EXPECT_LE(p.origin.x + size.cx, 1000);
    EXPECT_EQ(tipOnScreen, 990);
}

TEST(TooltipLayout, OnlyWebMailAndFileLinksOpen) {
    for (const wchar_t* url : {L"http://example.org", L"HTTPS://example.org/a", L"mailto:a@b.c", L"file:///tmp/x"}) {
        EXPECT_TRUE(IsOpenableLink(url)) << url;
    }
    for (const wchar_t* url : {L"/usr/bin/xterm", L"javascript:alert(1)", L"smb://host/x", L"", L":x"}) {
        EXPECT_FALSE(IsOpenableLink(url)) << url;
    }
}

}  // namespace
