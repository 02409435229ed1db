// kovBaseMatrix3d: a 3x3 matrix of doubles in row order, for rotations and
// systems of three equations.
#pragma once

#include <algorithm>

#include <tresk/geometry/BaseVector3d.h>
#include <tresk/platform/base/Export.h>

class TRESK_API kovBaseMatrix3d {
public:
    constexpr kovBaseMatrix3d() : m_values{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0} {}
    constexpr kovBaseMatrix3d(double m0, double m1, double m2, double m3, double m4, double m5, double m6, double m7,
                              double m8)
        : m_values{m0, m1, m2, m3, m4, m5, m6, m7, m8} {}

    constexpr void setToIdentity() { *this = kovBaseMatrix3d(); }

    // The row's three doubles; a row past the last gives the last row.
    constexpr double* operator[](unsigned row) { return m_values + 3 * std::min(row, 2u); }
    constexpr const double* operator[](unsigned row) const { return m_values + 3 * std::min(row, 2u); }

    // This matrix on the left.
    constexpr kovBaseMatrix3d operator*(const kovBaseMatrix3d& other) const {
        const double* a = m_values;
        const double* b = other.m_values;
        kovBaseMatrix3d product;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                product.m_values[row * 3 + column] =
                    a[row * 3] * b[column] + a[row * 3 + 1] * b[3 + column] + a[row * 3 + 2] * b[6 + column];
            }
        }
        return product;
    }
    constexpr kovBaseMatrix3d& operator*=(const kovBaseMatrix3d& other) { return *this = *this * other; }
    // The vector as a column.
    constexpr kovBaseVector3d operator*(const kovBaseVector3d& v) const {
        const double x = v.getX(), y = v.getY(), z = v.getZ();
        return {m_values[0] * x + m_values[1] * y + m_values[2] * z, m_values[3] * x + m_values[4] * y + m_values[5] * z,
                m_values[6] * x + m_values[7] * y + m_values[8] * z};
    }

    double getDeterminant() const;
    // The adjugate divided by the determinant, which is not tested: a
    // singular matrix gives infinities or NaN.
    kovBaseMatrix3d& invert();
    kovBaseMatrix3d getInverse() const;
    kovBaseMatrix3d& transpose();
    kovBaseMatrix3d getTransposed() const;
    // x of this·x = b by Cramer's rule; the determinant is not tested.
    kovBaseVector3d solveLGS(const kovBaseVector3d& b) const;

    // Rotation by `angle` radians about the axis as given (not normalised);
    // applied to a column vector it turns by −angle.
    static kovBaseMatrix3d getRotationMatrix(double angle, const kovBaseVector3d& axis);

private:
    double m_values[9];
};
