// kovBaseVector3d: lengths, angles, direction tests and rotation about an axis.
#include <tresk/geometry/BaseVector3d.h>

#include <cfloat>
#include <cmath>

#include <tresk/geometry/Tolerance.h>

using tresk::geometry::IsNearZero;

// The constexpr constructor and constant arguments let these be initialised statically, so they
// are ready before any dynamic initialiser runs.
const kovBaseVector3d kovBaseVector3d::kZero(0.0, 0.0, 0.0);
const kovBaseVector3d kovBaseVector3d::kOne(1.0, 1.0, 1.0);
const kovBaseVector3d kovBaseVector3d::kMax(DBL_MAX, DBL_MAX, DBL_MAX);
const kovBaseVector3d kovBaseVector3d::kMin(-DBL_MAX, -DBL_MAX, -DBL_MAX);
const kovBaseVector3d kovBaseVector3d::kXAxis(1.0, 0.0, 0.0);
const kovBaseVector3d kovBaseVector3d::kYAxis(0.0, 1.0, 0.0);
const kovBaseVector3d kovBaseVector3d::kZAxis(0.0, 0.0, 1.0);

// Compares signed values, not magnitudes: (-5, 1, 2) gives 2.
double kovBaseVector3d::getLargestComponent() const {
    double largest = m_x;
    if (m_y > largest) largest = m_y;
    if (m_z > largest) largest = m_z;
    return largest;
}

// The squares can overflow: components beyond about 1e154 give an infinite length although they
// are valid doubles themselves.
double kovBaseVector3d::getLength() const { return std::sqrt(m_x * m_x + m_y * m_y + m_z * m_z); }

double kovBaseVector3d::getDistanceTo(const kovBaseVector3d& other) const { return getDistanceTo(*this, other); }

double kovBaseVector3d::getDistanceTo(const kovBaseVector3d& a, const kovBaseVector3d& b) { return (a - b).getLength(); }

double kovBaseVector3d::getAngleTo(const kovBaseVector3d& other) const { return getAngleTo(*this, other); }

double kovBaseVector3d::getAngleTo(const kovBaseVector3d& a, const kovBaseVector3d& b) {
    // Rounding can push the quotient for parallel vectors just past 1 or -1, where acos would
    // return NaN, hence the clamp below. For (1, 0, 0) and (0, 2, 0) it is 0 / (1 * 2) = 0, a
    // right angle.
    double cosine = getDotProduct(a, b) / (a.getLength() * b.getLength());
    // Written as comparisons so that a NaN passes through to acos.
    if (cosine > 1.0) cosine = 1.0;
    else if (cosine < -1.0) cosine = -1.0;
    return std::acos(cosine);
}

kovBaseVector3d& kovBaseVector3d::normalize() {
    const double length = getLength();
    // A zero vector comes back unchanged, and a vector already of length 1 is spared another
    // rounding.
    if (tresk::geometry::IsUnscalable(length)) return *this;
    return *this /= length;
}

kovBaseVector3d kovBaseVector3d::getNormal() const { return kovBaseVector3d(*this).normalize(); }

bool kovBaseVector3d::isZero() const { return IsNearZero(m_x) && IsNearZero(m_y) && IsNearZero(m_z); }

bool kovBaseVector3d::isEqualTo(const kovBaseVector3d& other) const { return (*this - other).isZero(); }

bool kovBaseVector3d::isParallelTo(const kovBaseVector3d& other) const { return isParallelTo(*this, other); }

bool kovBaseVector3d::isParallelTo(const kovBaseVector3d& a, const kovBaseVector3d& b) {
    // The cross product grows with both lengths, and the tolerance applies to its components, so
    // length counts as well as direction. A zero vector is parallel to everything.
    return getCrossProduct(a, b).isZero();
}

bool kovBaseVector3d::isPerpendicularTo(const kovBaseVector3d& other) const { return isPerpendicularTo(*this, other); }

bool kovBaseVector3d::isPerpendicularTo(const kovBaseVector3d& a, const kovBaseVector3d& b) {
    return IsNearZero(getDotProduct(a, b));
}

bool kovBaseVector3d::isCodirectionalTo(const kovBaseVector3d& other) const {
    // Comparing unit vectors takes length out of the test. Opposite directions differ by a vector
    // of length 2 and fail, unlike in isParallelTo.
    return (getNormal() - other.getNormal()).getLength() < tresk::geometry::kTolerance;
}

kovBaseVector3d kovBaseVector3d::getPerpVector() const {
    // The product with the z axis is (y, -x, 0), so (3, 4, 7) gives (4, -3, 0). It vanishes for a
    // vector along z, where the y axis steps in: (0, 0, 2) gives (-2, 0, 0).
    const kovBaseVector3d perpendicular = getCrossProduct(kZAxis);
    if (perpendicular.getLength() < tresk::geometry::kTolerance) return getCrossProduct(kYAxis);
    return perpendicular;
}

kovBaseVector3d& kovBaseVector3d::rotate(const kovBaseVector3d& axis, double angle) {
    // Returns the components bit for bit, without rounding from the matrix below.
    if (angle == 0.0) return *this;
    const kovBaseVector3d n = axis.getNormal();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    const double nx = n.m_x, ny = n.m_y, nz = n.m_z;
    const double x = m_x, y = m_y, z = m_z;
    // Multiplies by the axis-angle rotation matrix, which holds only for a unit axis, hence the
    // normalised n. Turning (1, 0, 0) by 90 degrees about z has c = 0 and s = 1 and gives (0, 1,
    // 0).
    return setTo((t * nx * nx + c) * x + (t * nx * ny - nz * s) * y + (t * nx * nz + ny * s) * z,
                 (t * nx * ny + nz * s) * x + (t * ny * ny + c) * y + (t * ny * nz - nx * s) * z,
                 (t * nx * nz - ny * s) * x + (t * ny * nz + nx * s) * y + (t * nz * nz + c) * z);
}

kovBaseVector3d kovBaseVector3d::getRotated(const kovBaseVector3d& vector, const kovBaseVector3d& axis, double angle) {
    return kovBaseVector3d(vector).rotate(axis, angle);
}
