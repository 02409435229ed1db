// kovBasePoint2d: distances, normalisation, rotations and text form.
#include <tresk/geometry/BasePoint2d.h>

#include <cfloat>
#include <cmath>

#include <tresk/geometry/Tolerance.h>

// Implements the floating-point part of the 2D point: lengths, tolerant comparison, rotation about
// the origin and formatting. The four rotation methods end in a single one that takes
// counterclockwise radians; the others convert the unit or flip the sign first. Rotation changes
// the object itself, whereas normalising returns a new value.
const kovBasePoint2d kovBasePoint2d::kZero(0.0, 0.0);
const kovBasePoint2d kovBasePoint2d::kOne(1.0, 1.0);
const kovBasePoint2d kovBasePoint2d::kMax(DBL_MAX, DBL_MAX);
const kovBasePoint2d kovBasePoint2d::kMin(-DBL_MAX, -DBL_MAX);

bool kovBasePoint2d::bIsEqualTo(const kovBasePoint2d& other) const {
    return tresk::geometry::IsNearZero(m_x - other.m_x) && tresk::geometry::IsNearZero(m_y - other.m_y);
}

double kovBasePoint2d::getDistanceTo(const kovBasePoint2d& other) const {
    const double dx = m_x - other.m_x;
    const double dy = m_y - other.m_y;
    return std::sqrt(dx * dx + dy * dy);
}

double kovBasePoint2d::getVectorLength() const { return std::sqrt(m_x * m_x + m_y * m_y); }

kovBasePoint2d kovBasePoint2d::getNormal() const {
    const double length = getVectorLength();
    // Leaves a zero vector as it is, so the divisions below never divide by zero; callers can't
    // rely on the result having length 1.
    if (tresk::geometry::IsUnscalable(length)) return *this;
    return {m_x / length, m_y / length};
}

void kovBasePoint2d::rotateCounterclockwiseRadians(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The second formula needs the old x after m_x is overwritten. With a quarter turn, (1, 0)
    // becomes (0, 1).
    const double x = m_x;
    m_x = c * x - s * m_y;
    m_y = s * x + c * m_y;
}

void kovBasePoint2d::rotateClockwiseRadians(double angle) { rotateCounterclockwiseRadians(-angle); }

void kovBasePoint2d::rotateCounterclockwiseDegrees(double degrees) {
    rotateCounterclockwiseRadians(tresk::geometry::DegreesToRadians(degrees));
}

void kovBasePoint2d::rotateClockwiseDegrees(double degrees) {
    rotateClockwiseRadians(tresk::geometry::DegreesToRadians(degrees));
}

void kovBasePoint2d::setToMaximum() { setTo(DBL_MAX, DBL_MAX); }

// The lower bound is -DBL_MAX because DBL_MIN is the smallest positive normal double, not the most
// negative one.
void kovBasePoint2d::setToMinimum() { setTo(-DBL_MAX, -DBL_MAX); }

CString kovBasePoint2d::toString() const {
    CString text;
    text.Format(L"%f / %f", m_x, m_y);
    return text;
}
