// kovBaseMatrix3d: determinant, inverse, transpose, linear systems and rotations.
#include <tresk/geometry/BaseMatrix3d.h>

#include <cmath>
#include <utility>

double kovBaseMatrix3d::getDeterminant() const {
    const double* m = m_values;
    return m[0] * m[4] * m[8] + m[1] * m[5] * m[6] + m[2] * m[3] * m[7] - m[2] * m[4] * m[6] - m[3] * m[1] * m[8] -
           m[0] * m[5] * m[7];
}

// getInverse builds a separate matrix first, so no entry is overwritten while it is still being
// read.
kovBaseMatrix3d& kovBaseMatrix3d::invert() { return *this = getInverse(); }

kovBaseMatrix3d kovBaseMatrix3d::getInverse() const {
    const double* m = m_values;
    const double determinant = getDeterminant();
    // Cofactors in transposed order, hence m[2] * m[7] - m[1] * m[8] in second place. For the
    // diagonal 2, 4, 5 the determinant is 40 and the first entry 20 / 40 = 0.5.
    return {(m[4] * m[8] - m[5] * m[7]) / determinant, (m[2] * m[7] - m[1] * m[8]) / determinant,
            (m[1] * m[5] - m[2] * m[4]) / determinant, (m[5] * m[6] - m[3] * m[8]) / determinant,
            (m[0] * m[8] - m[2] * m[6]) / determinant, (m[2] * m[3] - m[0] * m[5]) / determinant,
            (m[3] * m[7] - m[4] * m[6]) / determinant, (m[1] * m[6] - m[0] * m[7]) / determinant,
            (m[0] * m[4] - m[1] * m[3]) / determinant};
}

// Works in place by swapping the pairs mirrored across the diagonal; getTransposed does this on a
// copy.
kovBaseMatrix3d& kovBaseMatrix3d::transpose() {
    std::swap(m_values[1], m_values[3]);
    std::swap(m_values[2], m_values[6]);
    std::swap(m_values[5], m_values[7]);
    return *this;
}

kovBaseMatrix3d kovBaseMatrix3d::getTransposed() const { return kovBaseMatrix3d(*this).transpose(); }

kovBaseVector3d kovBaseMatrix3d::solveLGS(const kovBaseVector3d& b) const {
    const double determinant = getDeterminant();
    double solution[3];
    for (unsigned column = 0; column < 3; ++column) {
        // Each column needs a fresh copy, since only one column at a time may hold b. With the
        // diagonal 2, 4, 5 and b = (2, 8, 5), the second unknown is 2 * 8 * 5 / 40 = 2.
        kovBaseMatrix3d replaced(*this);
        for (unsigned row = 0; row < 3; ++row) replaced.m_values[row * 3 + column] = b[row];
        solution[column] = replaced.getDeterminant() / determinant;
    }
    return {solution[0], solution[1], solution[2]};
}

kovBaseMatrix3d kovBaseMatrix3d::getRotationMatrix(double angle, const kovBaseVector3d& axis) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    const double x = axis.getX(), y = axis.getY(), z = axis.getZ();
    // The signs of the s terms set the direction of turning: 90 degrees about z gives the rows (0,
    // 1, 0), (-1, 0, 0), (0, 0, 1), taking the column (1, 0, 0) to (0, -1, 0). The axis must have
    // length 1 for a pure rotation; with (0, 0, 2) the last entry would be 4.
    return {t * x * x + c,     t * x * y + z * s, t * x * z - y * s,  //
            t * x * y - z * s, t * y * y + c,     t * y * z + x * s,  //
            t * x * z + y * s, t * y * z - x * s, t * z * z + c};
}
