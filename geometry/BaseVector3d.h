// kovBaseVector3d: a vector in space, three doubles.
#pragma once

#include <tresk/platform/base/Export.h>

// Provides the vector arithmetic on which the 3D points build their differences and distances.
// Component-wise operations and both products are constexpr and inline, while lengths, angles and
// tolerant tests are in the source file. Several operations come as a member and a static pair,
// where the member passes itself as the first operand. Methods such as normalize and rotate change
// the vector and return it for chaining; getNormal and getRotated do the same work on a copy.
class TRESK_API kovBaseVector3d {
public:
    // Declared only, since the class is incomplete at this point and can't hold initialised
    // constants of its own type.
    static const kovBaseVector3d kZero;
    static const kovBaseVector3d kOne;
    static const kovBaseVector3d kMax;
    static const kovBaseVector3d kMin;
    static const kovBaseVector3d kXAxis;
    static const kovBaseVector3d kYAxis;
    static const kovBaseVector3d kZAxis;

    constexpr kovBaseVector3d() = default;
    constexpr kovBaseVector3d(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    // Takes its arguments by value, so callers may compute them from this vector's own components;
    // they are all evaluated before the first member is written.
    constexpr kovBaseVector3d& setTo(double x, double y, double z) {
        m_x = x;
        m_y = y;
        m_z = z;
        return *this;
    }
    constexpr kovBaseVector3d& setTo(const kovBaseVector3d& other) { return *this = other; }

    // Component 0, 1 or 2; any larger index gives z, so no index reads
    // outside the object.
    constexpr double& operator[](unsigned index) { return index == 0 ? m_x : index == 1 ? m_y : m_z; }
    // Returns a value, so a const vector can be read by index but not written.
    constexpr double operator[](unsigned index) const { return index == 0 ? m_x : index == 1 ? m_y : m_z; }

    constexpr double getX() const { return m_x; }
    constexpr double getY() const { return m_y; }
    constexpr double getZ() const { return m_z; }
    constexpr void setX(double x) { m_x = x; }
    constexpr void setY(double y) { m_y = y; }
    constexpr void setZ(double z) { m_z = z; }

    constexpr kovBaseVector3d operator*(double factor) const { return {m_x * factor, m_y * factor, m_z * factor}; }
    constexpr kovBaseVector3d operator-() const { return {-m_x, -m_y, -m_z}; }
    constexpr kovBaseVector3d getNegateVec() const { return -*this; }
    constexpr kovBaseVector3d operator+(const kovBaseVector3d& other) const {
        return {m_x + other.m_x, m_y + other.m_y, m_z + other.m_z};
    }
    constexpr kovBaseVector3d operator-(const kovBaseVector3d& other) const {
        return {m_x - other.m_x, m_y - other.m_y, m_z - other.m_z};
    }

    constexpr kovBaseVector3d& operator*=(double factor) { return setTo(m_x * factor, m_y * factor, m_z * factor); }
    // There is no check for zero here; normalize tests the length before it divides.
    constexpr kovBaseVector3d& operator/=(double divisor) { return setTo(m_x / divisor, m_y / divisor, m_z / divisor); }
    // The sum is built as a temporary before the assignment, so v += v doubles the vector
    // correctly.
    constexpr kovBaseVector3d& operator+=(const kovBaseVector3d& other) { return *this = *this + other; }
    constexpr kovBaseVector3d& operator-=(const kovBaseVector3d& other) { return *this = *this - other; }

    double getLargestComponent() const;
    double getLength() const;

    constexpr double getDotProduct(const kovBaseVector3d& other) const { return getDotProduct(*this, other); }
    // Equals both lengths times the cosine of the angle between them, which getAngleTo uses in
    // reverse and isPerpendicularTo compares with zero.
    static constexpr double getDotProduct(const kovBaseVector3d& a, const kovBaseVector3d& b) {
        return a.m_x * b.m_x + a.m_y * b.m_y + a.m_z * b.m_z;
    }
    constexpr kovBaseVector3d getCrossProduct(const kovBaseVector3d& other) const { return getCrossProduct(*this, other); }
    // The order of the operands sets the sign: x axis × y axis gives (0, 0, 1), and swapping them
    // gives (0, 0, -1). The result is perpendicular to both operands, and zero when they are
    // parallel.
    static constexpr kovBaseVector3d getCrossProduct(const kovBaseVector3d& a, const kovBaseVector3d& b) {
        return {a.m_y * b.m_z - a.m_z * b.m_y, a.m_z * b.m_x - a.m_x * b.m_z, a.m_x * b.m_y - a.m_y * b.m_x};
    }

    // Length of this minus the other.
    double getDistanceTo(const kovBaseVector3d& other) const;
    static double getDistanceTo(const kovBaseVector3d& a, const kovBaseVector3d& b);
    // Angle in radians; NaN when either vector is zero.
    double getAngleTo(const kovBaseVector3d& other) const;
    static double getAngleTo(const kovBaseVector3d& a, const kovBaseVector3d& b);

    // Scales to length 1 unless the length is within 1e-10 of 0 or of 1.
    kovBaseVector3d& normalize();
    // The result isn't guaranteed to have length 1, because a zero vector stays zero.
    kovBaseVector3d getNormal() const;

    // Each component is tested on its own with a tolerance, so a tiny but nonzero vector also
    // counts as zero.
    bool isZero() const;
    // Being tolerant, this isn't transitive: a may equal b and b equal c while a and c differ.
    bool isEqualTo(const kovBaseVector3d& other) const;
    // Opposite directions count as parallel.
    bool isParallelTo(const kovBaseVector3d& other) const;
    static bool isParallelTo(const kovBaseVector3d& a, const kovBaseVector3d& b);
    bool isPerpendicularTo(const kovBaseVector3d& other) const;
    static bool isPerpendicularTo(const kovBaseVector3d& a, const kovBaseVector3d& b);
    // True only for the same direction, whatever the lengths: (1, 0, 0) matches (5, 0, 0) but not
    // (-1, 0, 0).
    bool isCodirectionalTo(const kovBaseVector3d& other) const;
    // This × z axis, or this × y axis when that is (almost) zero; not normalised.
    kovBaseVector3d getPerpVector() const;

    // Rotates counterclockwise about the axis (right-hand rule) by the angle in radians.
    kovBaseVector3d& rotate(const kovBaseVector3d& axis, double angle);
    // Leaves its argument untouched; the axis needn't have length 1, as rotate normalises it.
    static kovBaseVector3d getRotated(const kovBaseVector3d& vector, const kovBaseVector3d& axis, double angle);

private:
    // The initialisers make a default-constructed vector zero rather than indeterminate.
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};
