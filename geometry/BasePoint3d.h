// kovBasePoint3d: a point in space, three doubles; the difference of two
// points is a kovBaseVector3d.
#pragma once

#include <tresk/geometry/BaseVector3d.h>
#include <tresk/platform/base/Export.h>

class TRESK_API kovBasePoint3d {
public:
    static const kovBasePoint3d kZero;
    static const kovBasePoint3d kOne;
    static const kovBasePoint3d kMax;
    static const kovBasePoint3d kMin;

    constexpr kovBasePoint3d() = default;
    constexpr kovBasePoint3d(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    constexpr kovBasePoint3d(const kovBaseVector3d& vector) : m_x(vector.getX()), m_y(vector.getY()), m_z(vector.getZ()) {}

    constexpr kovBasePoint3d& setTo(double x, double y, double z) {
        m_x = x;
        m_y = y;
        m_z = z;
        return *this;
    }
    constexpr kovBasePoint3d& setTo(const kovBasePoint3d& other) { return *this = other; }
    constexpr kovBasePoint3d& setTo(const kovBaseVector3d& vector) {
        return setTo(vector.getX(), vector.getY(), vector.getZ());
    }

    // Component 0, 1 or 2; any larger index gives z, so no index reads
    // outside the object.
    constexpr double& operator[](unsigned index) { return index == 0 ? m_x : index == 1 ? m_y : m_z; }
    constexpr double operator[](unsigned index) const { return index == 0 ? m_x : index == 1 ? m_y : m_z; }

    constexpr double getX() const { return m_x; }
    constexpr double getY() const { return m_y; }
    constexpr double getZ() const { return m_z; }
    constexpr void setX(double x) { m_x = x; }
    constexpr void setY(double y) { m_y = y; }
    constexpr void setZ(double z) { m_z = z; }

    constexpr kovBasePoint3d operator*(double factor) const { return {m_x * factor, m_y * factor, m_z * factor}; }
    constexpr kovBasePoint3d operator/(double divisor) const { return {m_x / divisor, m_y / divisor, m_z / divisor}; }
    constexpr kovBasePoint3d operator-() const { return {-m_x, -m_y, -m_z}; }
    constexpr kovBasePoint3d operator+(const kovBaseVector3d& v) const {
        return {m_x + v.getX(), m_y + v.getY(), m_z + v.getZ()};
    }
    constexpr kovBasePoint3d operator-(const kovBaseVector3d& v) const {
        return {m_x - v.getX(), m_y - v.getY(), m_z - v.getZ()};
    }
    // The vector from `other` to this point.
    constexpr kovBaseVector3d operator-(const kovBasePoint3d& other) const {
        return {m_x - other.m_x, m_y - other.m_y, m_z - other.m_z};
    }

    constexpr kovBasePoint3d& operator*=(double factor) { return *this = *this * factor; }
    constexpr kovBasePoint3d& operator/=(double divisor) { return *this = *this / divisor; }
    constexpr kovBasePoint3d& operator+=(const kovBaseVector3d& v) { return *this = *this + v; }
    constexpr kovBasePoint3d& operator-=(const kovBaseVector3d& v) { return *this = *this - v; }

    double getLargestComponent() const;
    // The vector from this point to `other`.
    constexpr kovBaseVector3d getVectorTo(const kovBasePoint3d& other) const { return other - *this; }
    double getDistanceTo(const kovBasePoint3d& other) const;
    static double getDistanceTo(const kovBasePoint3d& a, const kovBasePoint3d& b);
    // Every component closer than `eps` (strict).
    bool isEqualTo(const kovBasePoint3d& other, double eps) const;

    // The same components as a vector. A copy: reading one object through a
    // reference of the other type would be undefined behaviour.
    constexpr kovBaseVector3d asVector() const { return {m_x, m_y, m_z}; }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};
