// The arithmetic of rich tooltips.
#include <tresk/controls/tooltips/TooltipLayout.h>

#include <algorithm>
#include <cmath>

namespace tresk::tooltips {

// Computes sizes, positions and texts from its arguments alone, with no window calls or shared
// state. The size from TooltipWindowSize goes into PlaceTooltip, which picks a quadrant and then
// one of two placements. TooltipClientArea must get that same quadrant and tail flag, or the
// content would run into the tail. A text without a bar has an empty extended part.
TooltipTexts SplitTooltipText(const CString& record) {
    const int bar = record.Find(L'|');
    if (bar < 0) return {record, CString()};
    return {record.Left(bar), record.Mid(bar + 1)};
}

int ScaleContentExtent(int extent, double factor) {
    const double scaled = std::trunc(static_cast<double>(extent) * factor);
    // Written as a negation so that NaN also gives 0. The upper limit is tested before the cast,
    // since casting a double outside the int range is undefined. For example, 101 at 1.25 is
    // 126.25 and gives 126.
    if (!(scaled > 0)) return 0;
    return scaled >= kMaxContentExtent ? kMaxContentExtent : static_cast<int>(scaled);
}

int KnownContentKind(int kind) { return kind >= 0 && kind <= 4 ? kind : 0; }

CSize TooltipWindowSize(CSize header, CSize body, bool tail, const RECT& workArea) {
    const long long contentWidth = std::max(header.cx, body.cx);
    // Header 100 by 20 and body 80 by 30 with a tail: the gap is 10, the width 100 + 10 = 110 and
    // the height 60 + 10 + 20 = 90.
    const long long gap = header.cy > 0 && body.cy > 0 ? 2 * kMargin : kMargin;
    const long long contentHeight = static_cast<long long>(header.cy) + body.cy + gap;
    long long width = contentWidth + 2 * kMargin;
    long long height = contentHeight + 2 * kMargin + (tail ? kTailHeight : 0);
    // At least 1, because clamp needs an upper bound no lower than its lower one, even for an
    // empty work area.
    const long long maxWidth = std::max<long long>(1, static_cast<long long>(workArea.right) - workArea.left);
    const long long maxHeight = std::max<long long>(1, static_cast<long long>(workArea.bottom) - workArea.top);
    width = std::clamp<long long>(width, 1, maxWidth);
    height = std::clamp<long long>(height, 1, maxHeight);
    return CSize(static_cast<int>(width), static_cast<int>(height));
}

int AnchorQuadrant(POINT anchor, const RECT& workArea) {
    const long long middleX = (static_cast<long long>(workArea.left) + workArea.right) / 2;
    const long long middleY = (static_cast<long long>(workArea.top) + workArea.bottom) / 2;
    // An anchor exactly on a middle line counts as right or lower: (960, 540) in 1920 by 1080
    // gives 2.
    return (anchor.x < middleX ? 1 : 0) + (anchor.y >= middleY ? 2 : 0);
}

namespace {

TooltipPlacement PlaceWithoutTail(POINT anchor, CSize size, const RECT& workArea, int cursorHeight,
                                  TooltipPlacement placement) {
    const bool lower = placement.quadrant >= 2;
    placement.body = CRect(0, lower ? 0 : kMargin, size.cx, lower ? size.cy - kMargin : size.cy);
    long long x = anchor.x;
    long long y = anchor.y;
    if (x + size.cx > workArea.right) x = static_cast<long long>(workArea.right) - kMargin - size.cx;
    if (y + size.cy > workArea.bottom) {
        // In the lower half the window flips above the anchor. With anchor y 1000, height 100,
        // cursor height 20 and bottom 1080, y becomes 1000 - 125 = 875.
        y = lower ? static_cast<long long>(anchor.y) - (kMargin + cursorHeight + size.cy)
                  : static_cast<long long>(workArea.bottom) - kMargin - size.cy;
    }
    placement.origin = CPoint(static_cast<int>(x), static_cast<int>(y));
    return placement;
}

TooltipPlacement PlaceWithTail(POINT anchor, CSize size, const RECT& workArea, TooltipPlacement placement) {
    const int W = size.cx;
    const int H = size.cy;
    // The tail sits near the anchor's side, so the window extends towards the middle. At width
    // 220, a is 50 and quadrant 0 has its tip at x 170. The triangle's base lies just inside the
    // body, leaving no seam.
    const int a = (W - kTailHeight) / 4;
    auto& t = placement.triangle;
    switch (placement.quadrant) {
    case 0: t = {POINT{3 * a, 21}, POINT{3 * a + 20, 1}, POINT{3 * a + 20, 21}}; break;
    case 1: t = {POINT{a + 20, 21}, POINT{a, 1}, POINT{a, 21}}; break;
    case 2: t = {POINT{3 * a, H - 22}, POINT{3 * a + 20, H - 2}, POINT{3 * a + 20, H - 22}}; break;
    default: t = {POINT{a + 20, H - 22}, POINT{a, H - 2}, POINT{a, H - 22}}; break;
    }
    placement.body = placement.quadrant >= 2 ? CRect(0, 0, W, H - kTailHeight) : CRect(0, kTailHeight, W, H);
    // Narrow windows would put corners outside the margins. This comes before the origin is
    // computed, so the clamped tip still meets the anchor.
    for (POINT& point : t) point.x = std::clamp(point.x, kMargin, std::max(kMargin, W - kMargin));
    const long long originX = static_cast<long long>(anchor.x) - t[1].x;
    const long long originY = static_cast<long long>(anchor.y) - t[1].y;
    long long dx = 0;
    if (originX < workArea.left) {
        dx = workArea.left - originX;
    } else if (originX + W >= workArea.right) {
        dx = workArea.right - originX - W;
    }
    long long dy = 0;
    if (originY + kTailHeight < workArea.top) {
        dy = workArea.top - originY - kTailHeight;
    } else if (originY - kTailHeight + H >= workArea.bottom) {
        dy = workArea.bottom - (originY - kTailHeight + H);
    }
    // The tip moves against the window's shift to stay on the anchor. With width 220, tip 170,
    // anchor x 1910 and right edge 1920, dx is -40, the origin 1700 and the tip 210.
    t[1].x = static_cast<int>(std::clamp<long long>(t[1].x - dx, kMargin, std::max(kMargin, W - kMargin)));
    placement.origin = CPoint(static_cast<int>(originX + dx), static_cast<int>(originY + dy));
    return placement;
}

}  // namespace

TooltipPlacement PlaceTooltip(POINT anchor, CSize size, bool tail, const RECT& workArea, int cursorHeight) {
    TooltipPlacement placement;
    placement.quadrant = AnchorQuadrant(anchor, workArea);
    placement.tail = tail;
    return tail ? PlaceWithTail(anchor, size, workArea, placement)
                : PlaceWithoutTail(anchor, size, workArea, cursorHeight, placement);
}

CRect TooltipClientArea(CSize size, int quadrant, bool tail) {
    CRect client(kMargin, kMargin, size.cx - kMargin, size.cy - kMargin);
    const int extra = tail ? kTailHeight : kMargin;
    if (quadrant < 2) {
        client.top += extra;
    } else {
        client.bottom -= extra;
    }
    // A window smaller than its margins gets an empty area, not an inverted one.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

bool IsOpenableLink(const CString& url) {
    const int colon = url.Find(L':');
    // Rejects a missing colon and an empty scheme alike.
    if (colon <= 0) return false;
    CString scheme = url.Left(colon);
    scheme.MakeLower();
    return scheme == L"http" || scheme == L"https" || scheme == L"mailto" || scheme == L"file";
}

}  // namespace tresk::tooltips
