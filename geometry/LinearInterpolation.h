// CLinearInterpolation: a table of (x, y) points read back by linear
// interpolation; DBL_MAX answers for a table whose keys are not strictly
// monotonic.
#pragma once

#include <algorithm>
#include <vector>

#include <tresk/geometry/TableKeys.h>
#include <tresk/platform/base/Export.h>

class TRESK_API CLinearInterpolation {
public:
    struct xyValues {
        double x;
        double y;
    };

    CLinearInterpolation() = default;
    CLinearInterpolation(const CLinearInterpolation& other);
    // A copy of the table pointed to; an empty table for a null pointer.
    CLinearInterpolation(const CLinearInterpolation* other);
    // Assigning a table to itself leaves it unchanged.
    CLinearInterpolation& operator=(const CLinearInterpolation& other);
    ~CLinearInterpolation() = default;

    // Appends a point; no sorting, no duplicate test.
    void Add(double x, double y);

    // y at x. Without extrapolation x is clamped to the table's range; with
    // it the outermost segment is extended. DBL_MAX for a table of fewer
    // than two points (except one point without extrapolation) or with keys
    // that are not strictly monotonic.
    double GetY(double x, bool extrapolate);

    // x or y of point i; an index outside the table raises the invalid-argument exception.
    double GetAtXArray(int i) const;
    double GetAtYArray(int i) const;
    // Sets x or y of point i; an index at or beyond the count appends (x, 0)
    // or (0, y) instead; a negative index raises the invalid-argument exception.
    void SetAtXArray(int i, double x);
    void SetAtYArray(int i, double y);

    // Of the first or last point; 0.0 for an empty table.
    double firstX() const { return m_points.empty() ? 0.0 : m_points.front().x; }
    double firstY() const { return m_points.empty() ? 0.0 : m_points.front().y; }
    double lastX() const { return m_points.empty() ? 0.0 : m_points.back().x; }
    double lastY() const { return m_points.empty() ? 0.0 : m_points.back().y; }

    int getSize() const { return static_cast<int>(m_points.size()); }
    bool isEmpty() const { return m_points.empty(); }

    void reset();
    void changeXandY();
    // Sorts by ascending x, then removes each point whose successor's x lies
    // closer than `tolerance`.
    void sort(double tolerance);

private:
    // The helpers of GetY are inline: as exported functions of a shared
    // library they would be called through the PLT on every lookup.
    bool checkTable() {
        if (m_points.size() < 2) return false;
        m_ascending = m_points[1].x > m_points[0].x;
        return tresk::geometry::AreStrictlyMonotonic(0, getSize(), m_ascending, [this](int k) { return m_points[k].x; });
    }
    bool isInRange(double x) const { return tresk::geometry::IsInRange(x, firstX(), lastX(), m_ascending); }
    double clampToRange(double x) const { return tresk::geometry::ClampToRange(x, firstX(), lastX(), m_ascending); }
    // The first point at or beyond x in the table's direction, at least 1; 1 when none is.
    int findUpperIndex(double x) const {
        const int upper = tresk::geometry::FirstIndexAtOrBeyond(m_points.data(), 1, getSize(), x, m_ascending,
                                                                [](const xyValues& point) { return point.x; });
        return upper == getSize() ? 1 : std::max(upper, 1);
    }
    const xyValues& pointAt(int i) const;

    std::vector<xyValues> m_points;
    bool m_ascending = true;
    // The last table check succeeded and nothing has changed since.
    bool m_checked = false;
};
