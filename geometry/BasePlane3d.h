// kovBasePlane3d: a plane with its own coordinate system, origin + s·u + t·v
// (axes not normalised); its normal is u × v.
#pragma once

#include <tresk/geometry/BaseLine3d.h>
#include <tresk/geometry/BasePoint3d.h>
#include <tresk/geometry/BaseVector3d.h>
#include <tresk/platform/base/Export.h>

class TRESK_API kovBasePlane3d {
public:
    constexpr kovBasePlane3d() : m_uAxis(1.0, 0.0, 0.0), m_vAxis(0.0, 1.0, 0.0) {}
    constexpr kovBasePlane3d(const kovBasePoint3d& origin, const kovBaseVector3d& u, const kovBaseVector3d& v)
        : m_origin(origin), m_uAxis(u), m_vAxis(v) {}
    // Origin p1, u = p2 − p1, v = p3 − p1.
    constexpr kovBasePlane3d(const kovBasePoint3d& p1, const kovBasePoint3d& p2, const kovBasePoint3d& p3)
        : m_origin(p1), m_uAxis(p2 - p1), m_vAxis(p3 - p1) {}
    // Axes perpendicular to the normal: u = normal × (x axis, or y axis when
    // the normal is parallel to x), v = normal × u.
    kovBasePlane3d(const kovBasePoint3d& origin, const kovBaseVector3d& normal);

    constexpr void setCoordSystem(const kovBasePoint3d& origin, const kovBaseVector3d& u, const kovBaseVector3d& v) {
        m_origin = origin;
        m_uAxis = u;
        m_vAxis = v;
    }
    // The origin and both axes normalised.
    void getCoordSystem(kovBasePoint3d& origin, kovBaseVector3d& u, kovBaseVector3d& v) const;

    constexpr kovBasePoint3d getOrigin() const { return m_origin; }
    constexpr kovBaseVector3d getUAxis() const { return m_uAxis; }
    constexpr kovBaseVector3d getVAxis() const { return m_vAxis; }
    constexpr void setOrigin(const kovBasePoint3d& origin) { m_origin = origin; }
    constexpr void setUAxis(const kovBaseVector3d& u) { m_uAxis = u; }
    constexpr void setVAxis(const kovBaseVector3d& v) { m_vAxis = v; }

    // u × v, not normalised.
    constexpr kovBaseVector3d getNormal() const { return m_uAxis.getCrossProduct(m_vAxis); }

    // The point where the line meets the plane; false with (0, 0, 0) when the
    // line is (almost) parallel to the plane or has no direction.
    bool getIntersection(const kovBaseLine3d& line, kovBasePoint3d& point) const;
    // Tested with the tolerance 1e-4 on the axes as stored.
    bool isParallelTo(const kovBaseLine3d& line) const;

private:
    kovBasePoint3d m_origin;
    kovBaseVector3d m_uAxis;
    kovBaseVector3d m_vAxis;
};
