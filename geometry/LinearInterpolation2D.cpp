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
    m_values = values;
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
    std::copy_n(other.m_values, m_ownedValues.size(), m_values);
    m_xAscending = other.m_xAscending;
    m_yAscending = other.m_yAscending;
    return *this;
}

void CLinearInterpolation2D::allocateOwnedRows(int nx, int ny) {
    m_nx = std::max(nx, 1);
    m_ny = std::max(ny, 1);
    m_ownedValues.assign(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny), 0.0);
    m_values = m_ownedValues.data();
    m_checked = false;
}

double CLinearInterpolation2D::GetAt(int i, int j) const {
    if (i < 0 || i >= m_nx || j < 0 || j >= m_ny) return DBL_MAX;
    return row(i)[j];
}

void CLinearInterpolation2D::SetAt(int i, int j, double value) {
    if (i < 0 || i >= m_nx || j < 0 || j >= m_ny) return;
    row(i)[j] = value;
    m_checked = false;
}

bool CLinearInterpolation2D::checkTable() {
    if (m_nx < 3 || m_ny < 3) return false;
    const auto xKey = [this](int i) { return row(i)[0]; };
    const auto yKey = [this](int j) { return row(0)[j]; };
    m_xAscending = xKey(2) > xKey(1);
    m_yAscending = yKey(2) > yKey(1);
    return tresk::geometry::AreStrictlyMonotonic(1, m_nx, m_xAscending, xKey) &&
           tresk::geometry::AreStrictlyMonotonic(1, m_ny, m_yAscending, yKey);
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
// keys 1 to count − 1 that it falls in (outside the range, the outermost
// one). Key k lies at keys[k * stride].
AxisSegment FindSegment(double argument, bool extrapolate, const double* keys, std::ptrdiff_t stride, int count,
                        bool ascending) {
    const double first = keys[stride];
    const double last = keys[(count - 1) * stride];
    const double clamped = tresk::geometry::ClampToRange(argument, first, last, ascending);
    if (!extrapolate) argument = clamped;
    const double searched = tresk::geometry::IsInRange(argument, first, last, ascending) ? argument : clamped;
    const int found = tresk::geometry::FirstIndexAtOrBeyond(keys + stride, stride, count - 1, searched, ascending,
                                                            [](double key) { return key; });
    // Indices from 1; at least 2, and 2 when no key qualifies.
    const int upper = found == count - 1 ? 2 : std::max(found + 1, 2);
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

    // The x keys are every ny-th element of the values, the y keys the first row.
    const AxisSegment rows = FindSegment(x, extrapolate, m_values, m_ny, m_nx, m_xAscending);
    const AxisSegment columns = FindSegment(y, extrapolate, m_values, 1, m_ny, m_yAscending);
    const double* lowerRow = row(rows.lower);
    const double* upperRow = row(rows.upper);
    const double xi = LocalCoordinate(rows.argument, lowerRow[0], upperRow[0]);
    const double eta = LocalCoordinate(columns.argument, m_values[columns.lower], m_values[columns.upper]);
    return (1.0 - xi) * 0.25 * (1.0 - eta) * lowerRow[columns.lower] +
           (1.0 + xi) * 0.25 * (1.0 - eta) * upperRow[columns.lower] +
           (1.0 + xi) * 0.25 * (1.0 + eta) * upperRow[columns.upper] +
           (1.0 - xi) * 0.25 * (1.0 + eta) * lowerRow[columns.upper];
}
