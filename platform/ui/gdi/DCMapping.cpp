// CDC: its saved states and its mapping.
#include <tresk/platform/ui/gdi/DC.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <tresk/platform/ui/gdi/Mapping.h>

namespace {

// A length scaled by the magnitude of the extents' ratio of one direction,
// rounded to the nearest.
LONG ScaledLength(LONG length, LONG to, LONG from) {
    // Widened before taking the magnitude, because that of the lowest 32-bit value does not fit in
    // 32 bits. The callers rule out a zero divisor.
    const long long divisor = std::llabs(static_cast<long long>(from));
    // Half the divisor is added for rounding: length 7 with a ratio of 3 to 2 gives (21 + 1) / 2 =
    // 11. The extents' signs are dropped, and only the length's own sign returns below.
    const long long magnitude = (std::llabs(static_cast<long long>(length)) * std::llabs(static_cast<long long>(to)) +
                                 divisor / 2) / divisor;
    return static_cast<LONG>(std::clamp<long long>(length < 0 ? -magnitude : magnitude, INT_MIN, INT_MAX));
}

using PointConversion = BOOL (*)(HDC, POINT*, int);

void ConvertRect(HDC hdc, LPRECT rect, PointConversion convert) {
    if (!rect) return;
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    // Both corners go through one call, and a failure leaves the caller's rectangle untouched.
    if (!convert(hdc, corners, 2)) return;
    *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

int CDC::SaveDC() { return ::SaveDC(m_hDC); }

// Negative numbers count back from the latest state. With three saved, -2 restores the second and
// drops it and the third, leaving one.
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }

int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }

CPoint CDC::SetViewportOrg(int x, int y) {
    // Zero is what the caller gets if the call fails without writing a previous value; the other
    // setters and getters here follow the same pattern.
    POINT previous{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetViewportOrg() const {
    POINT origin{0, 0};
    ::GetViewportOrgEx(m_hDC, &origin);
    return CPoint(origin);
}

CPoint CDC::SetWindowOrg(int x, int y) {
    POINT previous{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetWindowOrg() const {
    POINT origin{0, 0};
    ::GetWindowOrgEx(m_hDC, &origin);
    return CPoint(origin);
}

CSize CDC::SetViewportExt(int cx, int cy) {
    SIZE previous{0, 0};
    ::SetViewportExtEx(m_hDC, cx, cy, &previous);
    return CSize(previous);
}

CSize CDC::GetViewportExt() const {
    SIZE extent{0, 0};
    ::GetViewportExtEx(m_hDC, &extent);
    return CSize(extent);
}

CSize CDC::SetWindowExt(int cx, int cy) {
    SIZE previous{0, 0};
    ::SetWindowExtEx(m_hDC, cx, cy, &previous);
    return CSize(previous);
}

CSize CDC::GetWindowExt() const {
    SIZE extent{0, 0};
    ::GetWindowExtEx(m_hDC, &extent);
    return CSize(extent);
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hDC, lpPoints, nCount); }

// The corners are not reordered, so a mapping with y upward can give a bottom smaller than the
// top: in MM_LOENGLISH at 96 pixels an inch, a height of 50 from 0 ends at -48.
void CDC::LPtoDP(LPRECT lpRect) const { ConvertRect(m_hDC, lpRect, ::LPtoDP); }

void CDC::LPtoDP(SIZE* lpSize) const {
    if (!lpSize) return;
    const CSize window = GetWindowExt();
    const CSize viewport = GetViewportExt();
    // The window extents divide here, and they read as zero when the query failed; the size then
    // stays unconverted.
    if (window.cx == 0 || window.cy == 0) return;
    lpSize->cx = ScaledLength(lpSize->cx, viewport.cx, window.cx);
    lpSize->cy = ScaledLength(lpSize->cy, viewport.cy, window.cy);
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hDC, lpPoints, nCount); }

void CDC::DPtoLP(LPRECT lpRect) const { ConvertRect(m_hDC, lpRect, ::DPtoLP); }

void CDC::DPtoLP(SIZE* lpSize) const {
    if (!lpSize) return;
    const CSize window = GetWindowExt();
    const CSize viewport = GetViewportExt();
    // In this direction the viewport extents are the divisors. With extents of 100 and -96, a
    // height of 48 becomes (4800 + 48) / 96 = 50, still positive.
    if (viewport.cx == 0 || viewport.cy == 0) return;
    lpSize->cx = ScaledLength(lpSize->cx, window.cx, viewport.cx);
    lpSize->cy = ScaledLength(lpSize->cy, window.cy, viewport.cy);
}
