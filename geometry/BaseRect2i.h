// kovBaseRect2i: an integer rectangle given by two corners, stored as they
// come; left, top, right and bottom are derived (top is the smaller y).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include <tresk/geometry/BasePoint2i.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

class TRESK_API kovBaseRect2i {
public:
    constexpr kovBaseRect2i() = default;
    constexpr kovBaseRect2i(const kovBasePoint2i& p1, const kovBasePoint2i& p2) : m_p1(p1), m_p2(p2) {}
    // The order is x1, x2, y1, y2.
    constexpr kovBaseRect2i(LONG x1, LONG x2, LONG y1, LONG y2) : m_p1(x1, y1), m_p2(x2, y2) {}
    constexpr kovBaseRect2i(const kovBaseRect2i&) = default;
    constexpr kovBaseRect2i& operator=(const kovBaseRect2i&) = default;

    constexpr bool operator==(const kovBaseRect2i& other) const { return m_p1 == other.m_p1 && m_p2 == other.m_p2; }
    constexpr bool operator!=(const kovBaseRect2i& other) const { return !(*this == other); }

    // The order is x1, x2, y1, y2, as in the constructor.
    constexpr void setTo(LONG x1, LONG x2, LONG y1, LONG y2) {
        m_p1.setTo(x1, y1);
        m_p2.setTo(x2, y2);
    }
    constexpr LONG getP1X() const { return m_p1.getX(); }
    constexpr LONG getP1Y() const { return m_p1.getY(); }
    constexpr LONG getP2X() const { return m_p2.getX(); }
    constexpr LONG getP2Y() const { return m_p2.getY(); }
    constexpr void setP1To(LONG x, LONG y) { m_p1.setTo(x, y); }
    constexpr void setP2To(LONG x, LONG y) { m_p2.setTo(x, y); }
    constexpr void setToZero() { setTo(0, 0, 0, 0); }

    constexpr LONG getLeft() const { return std::min(m_p1.getX(), m_p2.getX()); }
    constexpr LONG getRight() const { return std::max(m_p1.getX(), m_p2.getX()); }
    constexpr LONG getTop() const { return std::min(m_p1.getY(), m_p2.getY()); }
    constexpr LONG getBottom() const { return std::max(m_p1.getY(), m_p2.getY()); }
    // A span wider than a LONG holds is reported as the largest LONG.
    constexpr LONG getWidth() const { return Span(m_p1.getX(), m_p2.getX()); }
    constexpr LONG getHeight() const { return Span(m_p1.getY(), m_p2.getY()); }

private:
    static constexpr LONG Span(LONG a, LONG b) {
        const std::int64_t span = a > b ? std::int64_t{a} - b : std::int64_t{b} - a;
        return static_cast<LONG>(std::min<std::int64_t>(span, std::numeric_limits<LONG>::max()));
    }

    kovBasePoint2i m_p1;
    kovBasePoint2i m_p2;
};
