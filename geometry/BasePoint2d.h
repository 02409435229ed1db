// kovBasePoint2d: a point or vector in the plane, two doubles.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// Holds two doubles that serve as a position or as a direction, with no distinction in the type.
// Simple arithmetic is constexpr and inline, while work that needs roots, trigonometry or text
// lives in the source file. The binary operators return new points; the compound operators and
// their named twins such as add and subtract change the object and return nothing. There are two
// kinds of equality, an exact one in the operators and a tolerant one in bIsEqualTo.
class TRESK_API kovBasePoint2d {
public:
    // The class is still incomplete inside its own body, so its constants can only be declared
    // here and are defined in the source file.
    static const kovBasePoint2d kZero;
    static const kovBasePoint2d kOne;
    static const kovBasePoint2d kMax;
    static const kovBasePoint2d kMin;

    constexpr kovBasePoint2d() = default;
    constexpr kovBasePoint2d(double x, double y) : m_x(x), m_y(y) {}
    constexpr kovBasePoint2d(const kovBasePoint2d&) = default;
    // Returns void, so assignments can't be chained as in a = b = c; the compound operators follow
    // the same rule.
    constexpr void operator=(const kovBasePoint2d& other) {
        m_x = other.m_x;
        m_y = other.m_y;
    }

    // Exact comparison: results that differ by rounding count as different, and a point holding a
    // NaN is unequal even to itself.
    constexpr bool operator==(const kovBasePoint2d& other) const { return m_x == other.m_x && m_y == other.m_y; }
    constexpr bool operator!=(const kovBasePoint2d& other) const { return !(*this == other); }
    // Both components closer than 1e-10.
    bool bIsEqualTo(const kovBasePoint2d& other) const;

    constexpr kovBasePoint2d operator+(const kovBasePoint2d& other) const { return {m_x + other.m_x, m_y + other.m_y}; }
    constexpr kovBasePoint2d operator-(const kovBasePoint2d& other) const { return {m_x - other.m_x, m_y - other.m_y}; }
    constexpr kovBasePoint2d operator*(const double& factor) const { return {m_x * factor, m_y * factor}; }

    constexpr void operator+=(const kovBasePoint2d& other) {
        m_x += other.m_x;
        m_y += other.m_y;
    }
    constexpr void add(const kovBasePoint2d& other) { *this += other; }
    constexpr void operator-=(const kovBasePoint2d& other) {
        m_x -= other.m_x;
        m_y -= other.m_y;
    }
    constexpr void subtract(const kovBasePoint2d& other) { *this -= other; }
    constexpr void operator*=(const double& factor) {
        m_x *= factor;
        m_y *= factor;
    }
    constexpr void multiplyWith(double factor) { *this *= factor; }
    // The divisor isn't checked; with IEEE doubles, zero gives infinities, or NaN for a component
    // that is zero.
    constexpr void divideBy(double divisor) {
        m_x /= divisor;
        m_y /= divisor;
    }

    constexpr double getX() const { return m_x; }
    constexpr double getY() const { return m_y; }
    constexpr void setTo(double x, double y) {
        m_x = x;
        m_y = y;
    }
    constexpr void setXTo(double x) { m_x = x; }
    constexpr void setYTo(double y) { m_y = y; }

    double getDistanceTo(const kovBasePoint2d& other) const;
    // Zero for perpendicular vectors, negative when they point more than 90 degrees apart: (1, 2)
    // and (3, -1) give 3 - 2 = 1.
    constexpr double getDotProduct(const kovBasePoint2d& other) const { return m_x * other.m_x + m_y * other.m_y; }
    double getVectorLength() const;
    // A copy of length 1; unchanged when the length is within 1e-10 of 0 or 1.
    kovBasePoint2d getNormal() const;

    void rotateCounterclockwiseRadians(double angle);
    void rotateClockwiseRadians(double angle);
    void rotateCounterclockwiseDegrees(double degrees);
    void rotateClockwiseDegrees(double degrees);

    void setToMaximum();
    void setToMinimum();

    // x and y as "%f / %f".
    CString toString() const;

private:
    double m_x = 0.0;
    double m_y = 0.0;
};
