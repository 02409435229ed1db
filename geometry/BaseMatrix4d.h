// kovBaseMatrix4d: a 4x4 matrix of doubles in row order for graphics
// transformations: the upper-left 3x3 block rotates and scales, elements 3, 7
// and 11 translate, and the fourth row is not used by the graphics operations.
#pragma once

#include <algorithm>

#include <tresk/geometry/BaseMatrix3d.h>
#include <tresk/geometry/BaseVector3d.h>
#include <tresk/platform/base/Export.h>

class TRESK_API kovBaseMatrix4d {
public:
    constexpr kovBaseMatrix4d()
        : m_values{1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0} {}
    constexpr kovBaseMatrix4d(double m0, double m1, double m2, double m3, double m4, double m5, double m6, double m7,
                              double m8, double m9, double m10, double m11, double m12, double m13, double m14,
                              double m15)
        : m_values{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

    constexpr void setToIdentity() { *this = kovBaseMatrix4d(); }

    // The row's four doubles; a row past the last gives the last row.
    constexpr double* operator[](unsigned row) { return m_values + 4 * std::min(row, 3u); }
    constexpr const double* operator[](unsigned row) const { return m_values + 4 * std::min(row, 3u); }

    // This matrix on the left.
    constexpr kovBaseMatrix4d operator*(const kovBaseMatrix4d& other) const {
        const double* a = m_values;
        const double* b = other.m_values;
        kovBaseMatrix4d product;
        for (int row = 0; row < 4; ++row) {
            const double* left = a + row * 4;
            for (int column = 0; column < 4; ++column) {
                product.m_values[row * 4 + column] = left[0] * b[column] + left[1] * b[4 + column] +
                                                     left[2] * b[8 + column] + left[3] * b[12 + column];
            }
        }
        return product;
    }
    constexpr kovBaseMatrix4d& operator*=(const kovBaseMatrix4d& other) { return *this = *this * other; }

    // Expanded over the 2x2 minors of columns 0 and 1 against the
    // complementary minors of columns 2 and 3.
    double getDeterminant() const;
    kovBaseMatrix4d& transpose();
    kovBaseMatrix4d getTransposed() const;

    void graphicSetRotation(kovBaseMatrix3d rotation);
    constexpr void graphicSetTranslation(double x, double y, double z) {
        m_values[3] = x;
        m_values[7] = y;
        m_values[11] = z;
    }
    constexpr void graphicSetTranslation(const kovBaseVector3d& v) { graphicSetTranslation(v.getX(), v.getY(), v.getZ()); }
    constexpr void graphicAddTranslation(double x, double y, double z) {
        m_values[3] += x;
        m_values[7] += y;
        m_values[11] += z;
    }
    constexpr void graphicAddTranslation(const kovBaseVector3d& v) { graphicAddTranslation(v.getX(), v.getY(), v.getZ()); }
    // This matrix times a scaling on the right: columns 0, 1 and 2 are scaled.
    constexpr void graphicAddScale(double sx, double sy, double sz) {
        for (int row = 0; row < 4; ++row) {
            m_values[row * 4] *= sx;
            m_values[row * 4 + 1] *= sy;
            m_values[row * 4 + 2] *= sz;
        }
    }
    constexpr void graphicAddScale(const kovBaseVector3d& s) { graphicAddScale(s.getX(), s.getY(), s.getZ()); }
    constexpr void graphicAddScale(double s) { graphicAddScale(s, s, s); }

    // v becomes (upper-left 3x3)·v + (m3, m7, m11).
    constexpr void graphicApplyTransformToVector(kovBaseVector3d& v) const {
        const double* m = m_values;
        const double x = v.getX(), y = v.getY(), z = v.getZ();
        v.setTo(m[0] * x + m[1] * y + m[2] * z + m[3], m[4] * x + m[5] * y + m[6] * z + m[7],
                m[8] * x + m[9] * y + m[10] * z + m[11]);
    }

protected:
    // v becomes (upper-left 3x3)·v.
    constexpr void graphicMultWithRotation(kovBaseVector3d& v) const {
        const double* m = m_values;
        const double x = v.getX(), y = v.getY(), z = v.getZ();
        v.setTo(m[0] * x + m[1] * y + m[2] * z, m[4] * x + m[5] * y + m[6] * z, m[8] * x + m[9] * y + m[10] * z);
    }

private:
    double m_values[16];
};
