// CLinearInterpolation2D: a grid read back by bilinear interpolation. Column 0
// of rows 1 to nx − 1 holds the x keys, row 0 of columns 1 to ny − 1 the y
// keys, element [0][0] is unused and element [i][j] (i, j ≥ 1) is z at those
// keys. DBL_MAX answers for a grid smaller than 3 x 3 or whose keys are not
// strictly monotonic.
#pragma once

#include <cstddef>
#include <vector>

#include <tresk/platform/base/Export.h>

class TRESK_API CLinearInterpolation2D {
public:
    // As (0, 0): one row of one element.
    CLinearInterpolation2D();
    // nx rows of ny elements (each raised to at least 1), all 0.0.
    CLinearInterpolation2D(int nx, int ny);
    // The rows lie in the caller's array, row after row, which must outlive
    // the table; a null array gives rows of the table's own, all 0.0.
    CLinearInterpolation2D(int nx, int ny, double* values);
    // Copies into rows of the table's own.
    CLinearInterpolation2D(const CLinearInterpolation2D& other);
    // A copy of the table pointed to; as the default table for a null pointer.
    CLinearInterpolation2D(const CLinearInterpolation2D* other);
    // Assigning a table to itself leaves it unchanged.
    CLinearInterpolation2D& operator=(const CLinearInterpolation2D& other);
    ~CLinearInterpolation2D() = default;

    // Element [i][j]; DBL_MAX outside the grid.
    double GetAt(int i, int j) const;
    // Sets element [i][j]; nothing outside the grid.
    void SetAt(int i, int j, double value);
    bool bHasATable() const { return m_nx >= 2 && m_ny >= 2; }

    // z at (x, y). Without extrapolation each argument is clamped to its
    // keys' range; with it the outermost cells are extended.
    double GetZ(double x, double y, bool extrapolate);

private:
    void allocateOwnedRows(int nx, int ny);
    bool ownsValues() const { return !m_ownedValues.empty(); }
    const double* row(int i) const { return m_values + static_cast<std::ptrdiff_t>(i) * m_ny; }
    double* row(int i) { return m_values + static_cast<std::ptrdiff_t>(i) * m_ny; }
    bool checkTable();

    // Empty when the rows lie in the caller's array.
    std::vector<double> m_ownedValues;
    // The nx rows of ny elements, one after another: the owned values or the caller's array.
    double* m_values = nullptr;
    int m_nx = 1;
    int m_ny = 1;
    bool m_xAscending = true;
    bool m_yAscending = true;
    // The last check of owned rows succeeded and no element has been set
    // since. Rows in the caller's array may change behind the table's back,
    // so they are checked on every call.
    bool m_checked = false;
};
