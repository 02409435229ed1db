// ComplexMatrix: a 2x2 matrix of complex numbers, entries counted from 1 and
// stored in row order.
#pragma once

#include <complex>

#include <tresk/platform/base/Export.h>

class TRESK_API ComplexMatrix {
public:
    ComplexMatrix() = default;
    ComplexMatrix(const ComplexMatrix&) = default;
    ComplexMatrix& operator=(const ComplexMatrix&) = default;
    virtual ~ComplexMatrix() = default;

    // Real and imaginary parts equal exactly (so 0.0 equals −0.0 and a NaN
    // part never equals anything).
    bool operator==(const ComplexMatrix& other) const;
    bool operator!=(const ComplexMatrix& other) const { return !(*this == other); }

    ComplexMatrix operator*(const ComplexMatrix& other) const;
    ComplexMatrix& operator*=(const ComplexMatrix& other);

    // Rows and columns 1 or 2. Reading outside gives a zero entry and
    // setting outside changes nothing, so no index reaches past the entries.
    const std::complex<double>& getAt(int row, int col) const;
    void setAt(int row, int col, const std::complex<double>& value);
    void setAt(int row, int col, double re, double im);

    void reset();
    // 1 when every real and imaginary part is smaller than DBL_EPSILON in magnitude, else 0.
    int isNull() const;

    // Formats the entries into a text and discards it.
    void watchMatrixEntries() const;
    static void watchMatrixEntries(const ComplexMatrix& matrix);

private:
    static bool IsEntry(int row, int col) { return (row == 1 || row == 2) && (col == 1 || col == 2); }

    std::complex<double> m_entries[4];
};
