// CLinearInterpolation2D: storage of the grid, table check, per-axis segment
// search and the bilinear formula.
#include <tresk/geometry/LinearInterpolation2D.h>

#include <algorithm>
#include <cfloat>
#include <cstddef>

#include <tresk/geometry/TableKeys.h>

CLinearInterpolation2D::CLinearInterpolation2D() : CLinearInterpolation2D(0, 0) {}

CLinearInterpolation2D::CLinearInterpolation2D(int nx, int ny) { allocateOwnedRows(nx, ny); }

CLinearInterpolation2D::CLinearInterpolation2D(int nx, int ny, double* values) {
    if (!values) {
        allocateOwnedRows(nx, ny);
        return;
    }
    m_nx = std::max(nx, 1);
    m_ny = std::max(ny, 1);
    m_rows.resize(m_nx);
    for (int i = 0; i < m_nx; ++i) m_rows[i] = values + static_cast<std::ptrdiff_t>(i) * m_ny;
}

CLinearInterpolation2D::CLinearInterpolation2D(const CLinearInterpolation2D& other) : CLinearInterpolation2D() {
    *this = other;
}

CLinearInterpolation2D::CLinearInterpolation2D(const CLinearInterpolation2D* other) : CLinearInterpolation2D() {
    if (other) *this = *other;
}

CLinearInterpolation2D& CLinearInterpolation2D::operator=(const CLinearInterpolation2D& other) {
    if (this == &other) return *this;
    allocateOwnedRows(other.m_nx, other.m_ny);
    for (int i = 0; i < m_nx; ++i) std::copy_n(other.m_rows[i], m_ny, m_rows[i]);
    m_xAscending = other.m_xAscending;
    m_yAscending = other.m_yAscending;
    return *this;
}

void CLinearInterpolation2D::allocateOwnedRows(int nx, int ny) {
    m_nx = std::max(nx, 1);
    m_ny = std::max(ny, 1);
    m_ownedValues.assign(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny), 0.0);
    m_rows.resize(m_nx);
    for (int i = 0; i < m_nx; ++i) m_rows[i] = m_ownedValues.data() + static_cast<std::ptrdiff_t>(i) * m_ny;
    m_checked = false;
}

double CLinearInterpolation2D::GetAt(int i, int j) const {
    if (i < 0 || i >= m_nx || j < 0 || j >= m_ny) return DBL_MAX;
    return m_rows[i][j];
}

void CLinearInterpolation2D::SetAt(int i, int j, double value) {
    if (i < 0 || i >= m_nx || j < 0 || j >= m_ny) return;
    m_rows[i][j] = value;
    m_checked = false;
}

bool CLinearInterpolation2D::checkTable() {
    if (m_nx < 3 || m_ny < 3) return false;
    m_xAscending = xKey(2) > xKey(1);
    m_yAscending = yKey(2) > yKey(1);
    return tresk::geometry::AreStrictlyMonotonic(1, m_nx, m_xAscending, [this](int k) { return xKey(k); }) &&
           tresk::geometry::AreStrictlyMonotonic(1, m_ny, m_yAscending, [this](int k) { return yKey(k); });
}

namespace {

// The two keys around an argument on one axis, and the argument as the
// formula uses it.
struct AxisSegment {
    int lower;
    int upper;
    double argument;
};

// Clamps or keeps the argument as GetZ asks, and finds the segment of the
// keys 1 to count − 1 that it falls in (outside the range, the outermost one).
template <typename KeyAt>
AxisSegment FindSegment(double argument, bool extrapolate, int count, bool ascending, KeyAt keyAt) {
    const double first = keyAt(1);
    const double last = keyAt(count - 1);
    const double clamped = tresk::geometry::ClampToRange(argument, first, last, ascending);
    if (!extrapolate) argument = clamped;
    const double searched = tresk::geometry::IsInRange(argument, first, last, ascending) ? argument : clamped;
    int upper = tresk::geometry::FirstIndexAtOrBeyond(1, count, searched, ascending, keyAt);
    upper = upper == count ? 2 : std::max(upper, 2);
    return {upper - 1, upper, argument};
}

// −1 at the lower key, +1 at the upper one.
double LocalCoordinate(double argument, double lowerKey, double upperKey) {
    return 2.0 / (upperKey - lowerKey) * (argument - lowerKey) - 1.0;
}

}  // namespace

double CLinearInterpolation2D::GetZ(double x, double y, bool extrapolate) {
    if (!(m_checked && ownsValues())) m_checked = checkTable();
    if (!m_checked) return DBL_MAX;

    const AxisSegment row = FindSegment(x, extrapolate, m_nx, m_xAscending, [this](int k) { return xKey(k); });
    const AxisSegment column = FindSegment(y, extrapolate, m_ny, m_yAscending, [this](int k) { return yKey(k); });
    const double xi = LocalCoordinate(row.argument, xKey(row.lower), xKey(row.upper));
    const double eta = LocalCoordinate(column.argument, yKey(column.lower), yKey(column.upper));
    const double* lowerRow = m_rows[row.lower];
    const double* upperRow = m_rows[row.upper];
    return (1.0 - xi) * 0.25 * (1.0 - eta) * lowerRow[column.lower] +
           (1.0 + xi) * 0.25 * (1.0 - eta) * upperRow[column.lower] +
           (1.0 + xi) * 0.25 * (1.0 + eta) * upperRow[column.upper] +
           (1.0 - xi) * 0.25 * (1.0 + eta) * lowerRow[column.upper];
}
