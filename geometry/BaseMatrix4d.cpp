// kovBaseMatrix4d: determinant, transpose and the rotation block.
#include <tresk/geometry/BaseMatrix4d.h>

#include <utility>

// Evaluates the determinant, swaps rows with columns and overwrites the rotation block, all
// directly on the sixteen row-ordered doubles. The determinant pairs each 2x2 minor with the minor
// of the other two rows, and a pair is subtracted when its row numbers add up to an even number,
// as for rows 0 and 2. Transposing works in place, and the const variant runs the same code on a
// copy.
double kovBaseMatrix4d::getDeterminant() const {
    const double* m = m_values;
    // Minors of columns 0 and 1, named by their two rows.
    const double rows01 = m[0] * m[5] - m[4] * m[1];
    const double rows02 = m[0] * m[9] - m[8] * m[1];
    const double rows03 = m[0] * m[13] - m[12] * m[1];
    const double rows12 = m[4] * m[9] - m[8] * m[5];
    const double rows13 = m[4] * m[13] - m[12] * m[5];
    const double rows23 = m[8] * m[13] - m[12] * m[9];
    // Minors of columns 2 and 3, named by their two rows.
    const double rows23c = m[10] * m[15] - m[14] * m[11];
    const double rows13c = m[6] * m[15] - m[14] * m[7];
    const double rows12c = m[6] * m[11] - m[10] * m[7];
    const double rows03c = m[2] * m[15] - m[14] * m[3];
    const double rows02c = m[2] * m[11] - m[10] * m[3];
    const double rows01c = m[2] * m[7] - m[6] * m[3];
    return rows01 * rows23c - rows02 * rows13c + rows03 * rows12c + rows12 * rows03c - rows13 * rows02c +
           rows23 * rows01c;
}

kovBaseMatrix4d& kovBaseMatrix4d::transpose() {
    for (int row = 0; row < 4; ++row) {
        // Starting right of the diagonal swaps each pair once; a full inner loop would swap it
        // twice and restore the matrix.
        for (int column = row + 1; column < 4; ++column) std::swap(m_values[row * 4 + column], m_values[column * 4 + row]);
    }
    return *this;
}

kovBaseMatrix4d kovBaseMatrix4d::getTransposed() const { return kovBaseMatrix4d(*this).transpose(); }

void kovBaseMatrix4d::graphicSetRotation(kovBaseMatrix3d rotation) {
    for (unsigned row = 0; row < 3; ++row) {
        // Elements 3, 7, 11 and the fourth row keep their values, while any scale held in the
        // block is replaced.
        for (unsigned column = 0; column < 3; ++column) m_values[row * 4 + column] = rotation[row][column];
    }
}
