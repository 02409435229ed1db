// kovBaseExtents: growing the box, containment and the intersections with a line.
#include <tresk/geometry/BaseExtents.h>

#include <tresk/geometry/BasePlane3d.h>
#include <tresk/geometry/Tolerance.h>

kovBaseExtents::kovBaseExtents() : m_minimum(kovBasePoint3d::kMax), m_maximum(kovBasePoint3d::kMin) {}

kovBaseExtents::kovBaseExtents(const kovBasePoint3d& a, const kovBasePoint3d& b) { setTo(a, b); }

void kovBaseExtents::reset() {
    m_minimum = kovBasePoint3d::kMax;
    m_maximum = kovBasePoint3d::kMin;
}

void kovBaseExtents::setTo(const kovBasePoint3d& a, const kovBasePoint3d& b) {
    m_minimum = a;
    m_maximum = a;
    addPoint(b);
}

void kovBaseExtents::addPoint(const kovBasePoint3d& p) {
    for (unsigned axis = 0; axis < 3; ++axis) {
        if (m_minimum[axis] > p[axis]) m_minimum[axis] = p[axis];
        if (p[axis] > m_maximum[axis]) m_maximum[axis] = p[axis];
    }
}

void kovBaseExtents::addExt(const kovBaseExtents& other) {
    if (!other.isValid()) return;
    addPoint(other.m_minimum);
    addPoint(other.m_maximum);
}

bool kovBaseExtents::isValid() const {
    return m_maximum.getX() >= m_minimum.getX() && m_maximum.getY() >= m_minimum.getY() &&
           m_maximum.getZ() >= m_minimum.getZ();
}

bool kovBaseExtents::isInExtents(const kovBasePoint3d& p) const {
    using tresk::geometry::kTolerance;
    for (unsigned axis = 0; axis < 3; ++axis) {
        if (!(p[axis] + kTolerance > m_minimum[axis] && m_maximum[axis] > p[axis] - kTolerance)) return false;
    }
    return true;
}

kovBasePoint3d kovBaseExtents::getCenter() const { return m_minimum + (m_maximum - m_minimum) * 0.5; }

bool kovBaseExtents::getIntersections(const kovBaseLine3d& line, kovBasePoint3d& first, kovBasePoint3d& second) const {
    const double x0 = m_minimum.getX(), y0 = m_minimum.getY(), z0 = m_minimum.getZ();
    const double x1 = m_maximum.getX(), y1 = m_maximum.getY(), z1 = m_maximum.getZ();
    // The faces x = min, x = max, z = max, z = min, y = min, y = max, each
    // as a plane through three of its corners.
    using P = kovBasePoint3d;
    const kovBasePlane3d faces[6] = {
        {m_minimum, P(x0, y0, z1), P(x0, y1, z0)}, {m_maximum, P(x1, y0, z1), P(x1, y1, z0)},
        {m_maximum, P(x0, y1, z1), P(x1, y0, z1)}, {m_minimum, P(x0, y1, z0), P(x1, y0, z0)},
        {m_minimum, P(x1, y0, z0), P(x0, y0, z1)}, {m_maximum, P(x1, y1, z0), P(x0, y1, z1)},
    };
    int found = 0;
    for (const kovBasePlane3d& face : faces) {
        kovBasePoint3d hit;
        if (!face.getIntersection(line, hit) || !isInExtents(hit)) continue;
        if (found == 0) {
            first = hit;
        } else if (found == 1) {
            second = hit;
        } else {
            // A third hit, where the line passes through an edge or a corner:
            // it takes second's place unless it is first again.
            if (!hit.isEqualTo(first, tresk::geometry::kTolerance)) second = hit;
            ++found;
            break;
        }
        ++found;
    }
    if (found < 2) second = first;
    return found > 0;
}
