// ComplexMatrix: comparison, product and entry access.
#include <tresk/geometry/ComplexMatrix.h>

#include <cfloat>
#include <cmath>

#include <tresk/platform/base/String.h>

namespace {

// (a + bi)(c + di) = (ac − bd) + (ad + bc)i computed plainly; the runtime's
// complex product differs where it recovers infinities from NaN results.
std::complex<double> Multiply(const std::complex<double>& a, const std::complex<double>& b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

}  // namespace

bool ComplexMatrix::operator==(const ComplexMatrix& other) const {
    for (int k = 0; k < 4; ++k) {
        if (!(m_entries[k].real() == other.m_entries[k].real() && m_entries[k].imag() == other.m_entries[k].imag()))
            return false;
    }
    return true;
}

ComplexMatrix ComplexMatrix::operator*(const ComplexMatrix& other) const {
    ComplexMatrix product;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            // The sum starts from 0 + 0i, which turns a −0 first term into +0.
            std::complex<double> sum(0.0, 0.0);
            for (int k = 0; k < 2; ++k) {
                // Entries lie in row order, so row * 2 + k walks along a row of this matrix and k
                // * 2 + col down a column of the other: for row 0 and col 1 the sum is entry 0
                // times entry 1 plus entry 1 times entry 3.
                const std::complex<double> term = Multiply(m_entries[row * 2 + k], other.m_entries[k * 2 + col]);
                sum = {sum.real() + term.real(), sum.imag() + term.imag()};
            }
            product.m_entries[row * 2 + col] = sum;
        }
    }
    return product;
}

// operator* fills a separate matrix before anything is assigned, so m *= m still multiplies by the
// old entries.
ComplexMatrix& ComplexMatrix::operator*=(const ComplexMatrix& other) { return *this = *this * other; }

const std::complex<double>& ComplexMatrix::getAt(int row, int col) const {
    // Static, because the caller gets a reference that must outlive the call; every index outside
    // the matrix shares this one zero.
    static const std::complex<double> outside(0.0, 0.0);
    if (!IsEntry(row, col)) return outside;
    // Indices count from 1, the array from 0: (2, 1) gives (2 − 1) * 2 + 0 = 2, the third entry.
    return m_entries[(row - 1) * 2 + (col - 1)];
}

void ComplexMatrix::setAt(int row, int col, const std::complex<double>& value) {
    if (IsEntry(row, col)) m_entries[(row - 1) * 2 + (col - 1)] = value;
}

void ComplexMatrix::setAt(int row, int col, double re, double im) { setAt(row, col, std::complex<double>(re, im)); }

void ComplexMatrix::reset() {
    for (std::complex<double>& entry : m_entries) entry = {0.0, 0.0};
}

int ComplexMatrix::isNull() const {
    for (const std::complex<double>& entry : m_entries) {
        // Written as a negated less-than so that a NaN part, for which the comparison is false,
        // makes the matrix non-null; a part of exactly DBL_EPSILON does too.
        if (!(std::fabs(entry.real()) < DBL_EPSILON && std::fabs(entry.imag()) < DBL_EPSILON)) return 0;
    }
    return 1;
}

void ComplexMatrix::watchMatrixEntries() const { watchMatrixEntries(*this); }

void ComplexMatrix::watchMatrixEntries(const ComplexMatrix& matrix) {
    const std::complex<double>* e = matrix.m_entries;
    CString text(L"\n\t- MatrixEntries -");
    text.AppendFormat(L"\n\t[1 1] im %g re %g\t[1 2] im %g re %g", e[0].imag(), e[0].real(), e[1].imag(), e[1].real());
    text.AppendFormat(L"\n\t[2 1] im %g re %g\t[2 2] im %g re %g", e[2].imag(), e[2].real(), e[3].imag(), e[3].real());
}
