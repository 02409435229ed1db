// CLinearInterpolation: table check, clamping, segment search and sorting.
#include <tresk/geometry/LinearInterpolation.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include <tresk/platform/base/Exceptions.h>

CLinearInterpolation::CLinearInterpolation(const CLinearInterpolation& other) : m_points(other.m_points) {}

CLinearInterpolation::CLinearInterpolation(const CLinearInterpolation* other) {
    if (other) m_points = other->m_points;
}

CLinearInterpolation& CLinearInterpolation::operator=(const CLinearInterpolation& other) {
    if (this == &other) return *this;
    m_points = other.m_points;
    m_checked = false;
    return *this;
}

void CLinearInterpolation::Add(double x, double y) {
    m_points.push_back({x, y});
    m_checked = false;
}

double CLinearInterpolation::GetY(double x, bool extrapolate) {
    if (m_points.size() == 1 && !extrapolate) return m_points[0].y;
    if (!m_checked) m_checked = checkTable();
    if (!m_checked) return DBL_MAX;

    const double clamped = clampToRange(x);
    if (!extrapolate) x = clamped;
    // Outside the range the clamped copy selects the outermost segment,
    // which the unclamped x then extends.
    const int upper = findUpperIndex(isInRange(x) ? x : clamped);
    const xyValues& low = m_points[upper - 1];
    const xyValues& high = m_points[upper];
    const double t = (x - low.x) / (high.x - low.x);
    return high.y * t + (1.0 - t) * low.y;
}

const CLinearInterpolation::xyValues& CLinearInterpolation::pointAt(int i) const {
    if (i < 0 || i >= getSize()) AfxThrowInvalidArgException();
    return m_points[i];
}

double CLinearInterpolation::GetAtXArray(int i) const { return pointAt(i).x; }

double CLinearInterpolation::GetAtYArray(int i) const { return pointAt(i).y; }

void CLinearInterpolation::SetAtXArray(int i, double x) {
    if (i >= getSize()) return Add(x, 0.0);
    if (i < 0) AfxThrowInvalidArgException();
    m_points[i].x = x;
    m_checked = false;
}

void CLinearInterpolation::SetAtYArray(int i, double y) {
    if (i >= getSize()) return Add(0.0, y);
    if (i < 0) AfxThrowInvalidArgException();
    m_points[i].y = y;
    m_checked = false;
}

void CLinearInterpolation::reset() {
    m_points.clear();
    m_checked = false;
}

void CLinearInterpolation::changeXandY() {
    for (xyValues& point : m_points) std::swap(point.x, point.y);
    m_checked = false;
}

void CLinearInterpolation::sort(double tolerance) {
    m_checked = false;
    // NaN keys sort last, so the order stays a strict weak ordering.
    std::sort(m_points.begin(), m_points.end(), [](const xyValues& a, const xyValues& b) {
        return a.x < b.x || (std::isnan(b.x) && !std::isnan(a.x));
    });
    if (m_points.size() < 2) return;
    // Removing point i and comparing again at the same place always compares
    // a point with its successor in the sorted order, so one pass decides.
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        if (!(std::fabs(m_points[i].x - m_points[i + 1].x) < tolerance)) m_points[kept++] = m_points[i];
    }
    m_points[kept++] = m_points.back();
    m_points.resize(kept);
}
