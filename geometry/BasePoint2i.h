// kovBasePoint2i: an integer point for screen and pixel coordinates.
#pragma once

#include <cstdint>
#include <limits>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

// Stores a pair of LONG coordinates and offers exact comparison, access and assignment, but no
// arithmetic. Everything is inline and constexpr, so there is no source file to keep in step. A
// default-constructed point is (0, 0).
class TRESK_API kovBasePoint2i {
public:
    constexpr kovBasePoint2i() = default;
    constexpr kovBasePoint2i(LONG x, LONG y) : m_x(x), m_y(y) {}
    constexpr kovBasePoint2i(const kovBasePoint2i&) = default;
    // Returns void, so assignments can't be chained.
    constexpr void operator=(const kovBasePoint2i& other) {
        m_x = other.m_x;
        m_y = other.m_y;
    }

    constexpr bool operator==(const kovBasePoint2i& other) const { return m_x == other.m_x && m_y == other.m_y; }
    constexpr bool operator!=(const kovBasePoint2i& other) const { return !(*this == other); }

    constexpr LONG getX() const { return m_x; }
    constexpr LONG getY() const { return m_y; }
    constexpr void setTo(LONG x, LONG y) {
        m_x = x;
        m_y = y;
    }
    constexpr void setXTo(LONG x) { m_x = x; }
    constexpr void setYTo(LONG y) { m_y = y; }
    constexpr void setToMaximum() { setTo(std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()); }
    // The lowest LONG has no positive counterpart, so negating a coordinate set here would
    // overflow.
    constexpr void setToMinimum() { setTo(std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min()); }

private:
    LONG m_x = 0;
    LONG m_y = 0;
};
