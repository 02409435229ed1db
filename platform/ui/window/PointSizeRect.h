// CPoint, CSize and CRect: the framework's point, size and rectangle values
// over POINT, SIZE and RECT. Rectangles include their left and top edge and
// exclude their right and bottom edge.
#pragma once

#include <algorithm>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/WindowTypes.h>

// Adds arithmetic to the plain structures through inheritance and adds no data members. Points and
// sizes combine by meaning: the difference of two points is a size, and a point moved by a size is
// again a point. Changes to a rectangle mostly run through OffsetRect, InflateRect and SetRect, on
// which the operators and the other moving methods build. Nothing keeps the edges in order on
// construction or change, so a width may be negative until NormalizeRect is called.
class TRESK_API CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int width, int height) : SIZE{width, height} {}
    constexpr CSize(SIZE size) : SIZE(size) {}
    // Each half is read as a signed 16-bit value, so 0xFFFE0003 gives cx 3 and cy -2.
    constexpr explicit CSize(DWORD packed) : SIZE{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

    constexpr bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
    constexpr CSize operator+(SIZE other) const { return CSize(cx + other.cx, cy + other.cy); }
    constexpr CSize operator-(SIZE other) const { return CSize(cx - other.cx, cy - other.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
    CSize& operator+=(SIZE other) { cx += other.cx; cy += other.cy; return *this; }
    CSize& operator-=(SIZE other) { cx -= other.cx; cy -= other.cy; return *this; }
};

class TRESK_API CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int initialX, int initialY) : POINT{initialX, initialY} {}
    constexpr CPoint(POINT point) : POINT(point) {}
    constexpr explicit CPoint(SIZE size) : POINT{size.cx, size.cy} {}
    // The signed coordinates packed into a message parameter.
    constexpr explicit CPoint(LPARAM packed) : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} {}

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    void SetPoint(int newX, int newY) { x = newX; y = newY; }

    constexpr bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    constexpr CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    constexpr CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    constexpr CSize operator-(POINT other) const { return CSize(x - other.x, y - other.y); }
    constexpr CPoint operator+(POINT other) const { return CPoint(x + other.x, y + other.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
    CPoint& operator+=(SIZE size) { Offset(size); return *this; }
    CPoint& operator-=(SIZE size) { Offset(-size.cx, -size.cy); return *this; }
    CPoint& operator+=(POINT point) { Offset(point); return *this; }
    CPoint& operator-=(POINT point) { Offset(-point.x, -point.y); return *this; }
};

class TRESK_API CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}
    // A null pointer gives the all-zero rectangle, which UnionRect relies on to treat a missing
    // operand as empty.
    CRect(const RECT* rect) : RECT(rect ? *rect : RECT{0, 0, 0, 0}) {}
    constexpr CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division rounds toward zero: edges 0 and 5 give 2, while -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Empty when it has no area: zero or negative width or height.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: a rectangle with all edges at 5 is empty but not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Of two neighbours spanning 0 to 10 and 10 to 20, only the second holds x = 10. An empty or
    // inverted rectangle holds no point.
    constexpr bool PtInRect(POINT point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // Null leaves the rectangle as it was, unlike the pointer constructor, which zeroes it.
    void CopyRect(const RECT* rect) { if (rect) *static_cast<RECT*>(this) = *rect; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Shifts opposite edges by the same distance, so the size stays: 10 to 30 moved to 50 is
    // offset by 40 and becomes 50 to 70.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
    void MoveToX(int x) { MoveToXY(x, top); }
    void MoveToY(int y) { MoveToXY(left, y); }
    // Both sides move, so the width grows by twice dx: 0 to 10 inflated by 2 becomes -2 to 12, a
    // width of 14.
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // The structure serves here as four separate distances, one for each edge, not as a position.
    void InflateRect(const RECT* margins) { if (margins) InflateRect(margins->left, margins->top, margins->right, margins->bottom); }
    // Deflating by more than half the size crosses the edges: 0 to 10 by 6 becomes 6 to 4, which
    // IsRectEmpty reports as empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(const RECT* margins) { if (margins) DeflateRect(margins->left, margins->top, margins->right, margins->bottom); }
    // Swaps crossed edges, after which width and height are not negative. PtInRect and IsRectEmpty
    // expect ordered edges, so call this first on a rectangle dragged out backwards.
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // The overlap of the two rectangles; empty (all zero) when they do not
    // overlap, as the system's IntersectRect leaves it.
    BOOL IntersectRect(const RECT* a, const RECT* b) {
        if (!a || !b) { SetRectEmpty(); return FALSE; }
        // The overlap is built in a separate value before this rectangle is written, so either
        // operand may be this rectangle. Spans 0 to 10 and 6 to 20 give 6 to 10; spans that only
        // touch, 0 to 10 and 10 to 20, give 10 to 10 and count as no overlap.
        const CRect result(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                           std::min(a->bottom, b->bottom));
        if (result.IsRectEmpty()) { SetRectEmpty(); return FALSE; }
        *this = result;
        return TRUE;
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    BOOL UnionRect(const RECT* a, const RECT* b) {
        // The copies allow an operand to be this rectangle and turn a null operand into an empty
        // one.
        const CRect first(a), second(b);
        // With both empty the result is all zero and FALSE, even if an operand had a nonzero
        // position.
        if (first.IsRectEmpty()) { *this = second.IsRectEmpty() ? CRect() : second; return !IsRectEmpty(); }
        if (second.IsRectEmpty()) { *this = first; return TRUE; }
        // The result also covers any gap between the two: 0 to 10 and 20 to 30 give 0 to 30.
        SetRect(std::min(first.left, second.left), std::min(first.top, second.top), std::max(first.right, second.right),
                std::max(first.bottom, second.bottom));
        return TRUE;
    }

    constexpr bool operator==(const RECT& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    // The pointer refers to this object itself, so a call that writes through it changes the
    // rectangle, and it is valid only as long as the object lives.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
    CRect& operator+=(POINT point) { OffsetRect(point); return *this; }
    CRect& operator-=(POINT point) { OffsetRect(-point.x, -point.y); return *this; }
    CRect operator+(POINT point) const { CRect r(*this); r.OffsetRect(point); return r; }
    CRect operator-(POINT point) const { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
    CRect& operator&=(const RECT& other) { CRect a(*this); IntersectRect(&a, &other); return *this; }
    CRect& operator|=(const RECT& other) { CRect a(*this); UnionRect(&a, &other); return *this; }
    CRect operator&(const RECT& other) const { CRect r; r.IntersectRect(this, &other); return r; }
    CRect operator|(const RECT& other) const { CRect r; r.UnionRect(this, &other); return r; }
};
