// kovBaseLine3d: an infinite line, origin + t·direction (direction not normalised).
#pragma once

#include <tresk/geometry/BasePoint3d.h>
#include <tresk/geometry/BaseVector3d.h>
#include <tresk/platform/base/Export.h>

class TRESK_API kovBaseLine3d {
public:
    constexpr kovBaseLine3d() : m_direction(1.0, 0.0, 0.0) {}
    constexpr kovBaseLine3d(const kovBasePoint3d& origin, const kovBaseVector3d& direction)
        : m_direction(direction), m_origin(origin) {}
    // The line through p1 (origin) and p2.
    constexpr kovBaseLine3d(const kovBasePoint3d& p1, const kovBasePoint3d& p2) : m_direction(p2 - p1), m_origin(p1) {}

    constexpr void setTo(const kovBasePoint3d& origin, const kovBaseVector3d& direction) {
        m_origin = origin;
        m_direction = direction;
    }
    constexpr kovBaseVector3d getDir() const { return m_direction; }
    constexpr void setDir(const kovBaseVector3d& direction) { m_direction = direction; }
    constexpr kovBasePoint3d getOrigin() const { return m_origin; }
    constexpr void setOrigin(const kovBasePoint3d& origin) { m_origin = origin; }

    constexpr kovBasePoint3d getPointOnLine(double t) const { return m_origin + m_direction * t; }

    // The common point of the two lines; (0, 0, 0) when they are parallel or
    // skew, or when either direction is (almost) zero.
    kovBasePoint3d intersectsWithLine(kovBaseLine3d other) const;

private:
    kovBaseVector3d m_direction;
    kovBasePoint3d m_origin;
};
