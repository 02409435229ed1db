// kovBasePlane3d: axes from a normal, and the intersection with a line.
#include <tresk/geometry/BasePlane3d.h>

#include <cmath>

#include <tresk/geometry/BaseMatrix3d.h>
#include <tresk/geometry/Tolerance.h>

namespace {

// The determinant of the matrix whose columns are a, b and c.
double ColumnDeterminant(const kovBaseVector3d& a, const kovBaseVector3d& b, const kovBaseVector3d& c) {
    return kovBaseMatrix3d(a.getX(), b.getX(), c.getX(), a.getY(), b.getY(), c.getY(), a.getZ(), b.getZ(), c.getZ())
        .getDeterminant();
}

}  // namespace

kovBasePlane3d::kovBasePlane3d(const kovBasePoint3d& origin, const kovBaseVector3d& normal)
    : m_origin(origin),
      m_uAxis(normal.getCrossProduct(normal.isParallelTo(kovBaseVector3d::kXAxis) ? kovBaseVector3d::kYAxis
                                                                                  : kovBaseVector3d::kXAxis)),
      m_vAxis(normal.getCrossProduct(m_uAxis)) {}

void kovBasePlane3d::getCoordSystem(kovBasePoint3d& origin, kovBaseVector3d& u, kovBaseVector3d& v) const {
    origin = m_origin;
    u = m_uAxis.getNormal();
    v = m_vAxis.getNormal();
}

bool kovBasePlane3d::getIntersection(const kovBaseLine3d& line, kovBasePoint3d& point) const {
    // origin + s·u + t·v = line origin + k·direction, solved for k by Cramer's rule.
    const double determinant = ColumnDeterminant(m_uAxis, m_vAxis, -line.getDir());
    if (!(std::fabs(determinant) > tresk::geometry::kTolerance)) {
        point = kovBasePoint3d::kZero;
        return false;
    }
    const double k = ColumnDeterminant(m_uAxis, m_vAxis, line.getOrigin() - m_origin) / determinant;
    point = line.getPointOnLine(k);
    return true;
}

bool kovBasePlane3d::isParallelTo(const kovBaseLine3d& line) const {
    return std::fabs(line.getDir().getCrossProduct(m_vAxis).getDotProduct(m_uAxis)) < 1e-4;
}
