// kovBasePoint3d: constants, distances and tolerant comparison.
#include <tresk/geometry/BasePoint3d.h>

#include <cfloat>
#include <cmath>

// Defines the shared constants and the measuring methods of the 3D point. Distances and the
// largest component are handed to the vector class, by subtracting two points or copying the
// components. Only the tolerant comparison works on the coordinates directly.
const kovBasePoint3d kovBasePoint3d::kZero(0.0, 0.0, 0.0);
const kovBasePoint3d kovBasePoint3d::kOne(1.0, 1.0, 1.0);
const kovBasePoint3d kovBasePoint3d::kMax(DBL_MAX, DBL_MAX, DBL_MAX);
const kovBasePoint3d kovBasePoint3d::kMin(-DBL_MAX, -DBL_MAX, -DBL_MAX);

double kovBasePoint3d::getLargestComponent() const { return asVector().getLargestComponent(); }

double kovBasePoint3d::getDistanceTo(const kovBasePoint3d& other) const { return getDistanceTo(*this, other); }

double kovBasePoint3d::getDistanceTo(const kovBasePoint3d& a, const kovBasePoint3d& b) { return (a - b).getLength(); }

// The comparison is strict, so an eps of 0 makes even identical points unequal; a NaN in either
// point also gives false.
bool kovBasePoint3d::isEqualTo(const kovBasePoint3d& other, double eps) const {
    return std::fabs(m_x - other.m_x) < eps && std::fabs(m_y - other.m_y) < eps && std::fabs(m_z - other.m_z) < eps;
}
