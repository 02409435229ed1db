// kovBaseExtents: an axis-aligned box given by its minimum and maximum
// corner. A reset box (minimum +DBL_MAX, maximum −DBL_MAX) is invalid until
// a point is added.
#pragma once

#include <tresk/geometry/BaseLine3d.h>
#include <tresk/geometry/BasePoint3d.h>
#include <tresk/platform/base/Export.h>

class TRESK_API kovBaseExtents {
public:
    kovBaseExtents();
    // The box spanned by two corners given in any order.
    kovBaseExtents(const kovBasePoint3d& a, const kovBasePoint3d& b);
    // Copies both corners unchanged, so a copy of a reset box is reset too.
    kovBaseExtents(const kovBaseExtents& other) = default;
    kovBaseExtents& operator=(const kovBaseExtents& other) = default;

    void reset();
    void setTo(const kovBasePoint3d& a, const kovBasePoint3d& b);

    kovBasePoint3d getMinPoint() const { return m_minimum; }
    kovBasePoint3d getMaxPoint() const { return m_maximum; }

    // Widens the box to hold the point.
    void addPoint(const kovBasePoint3d& p);
    // Widens the box to hold another valid box; an invalid one adds nothing.
    void addExt(const kovBaseExtents& other);
    bool isValid() const;
    // Inside or within 1e-10 of the box (strict).
    bool isInExtents(const kovBasePoint3d& p) const;

    kovBasePoint3d getCenter() const;
    double getWidth() const { return m_maximum.getX() - m_minimum.getX(); }
    double getHeight() const { return m_maximum.getY() - m_minimum.getY(); }
    double getDepth() const { return m_maximum.getZ() - m_minimum.getZ(); }

    // Where the line enters and leaves the box: true when it meets at least
    // one face; with a single point, `second` becomes a copy of `first`.
    bool getIntersections(const kovBaseLine3d& line, kovBasePoint3d& first, kovBasePoint3d& second) const;

private:
    kovBasePoint3d m_minimum;
    kovBasePoint3d m_maximum;
};
