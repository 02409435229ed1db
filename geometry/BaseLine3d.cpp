// kovBaseLine3d: intersection of two lines through their closest points.
#include <tresk/geometry/BaseLine3d.h>

#include <cmath>

#include <tresk/geometry/Tolerance.h>

// Solves for the two points whose connection is perpendicular to both lines and accepts them only
// if they coincide within the tolerance. A crossing at the origin returns the same value as no
// crossing.
kovBasePoint3d kovBaseLine3d::intersectsWithLine(kovBaseLine3d other) const {
    // Both lines are sampled at t = 0 and t = 1000 and solved on those spans.
    const kovBasePoint3d a0 = m_origin;
    const kovBasePoint3d a1 = getPointOnLine(1000.0);
    const kovBasePoint3d b0 = other.m_origin;
    const kovBasePoint3d b1 = other.getPointOnLine(1000.0);

    const kovBaseVector3d dB = b1 - b0;
    if (dB.isZero()) return kovBasePoint3d::kZero;
    const kovBaseVector3d dA = a1 - a0;
    if (dA.isZero()) return kovBasePoint3d::kZero;

    const kovBaseVector3d w = a0 - b0;
    const double wb = w.getDotProduct(dB);
    const double ba = dB.getDotProduct(dA);
    const double wa = w.getDotProduct(dA);
    const double bb = dB.getDotProduct(dB);
    const double aa = dA.getDotProduct(dA);
    // The squared lengths times the squared sine of the angle between the lines, so near zero when
    // parallel; bb = 0 would also end here, before the division by it.
    const double denominator = aa * bb - ba * ba;
    if (std::fabs(denominator) < tresk::geometry::kTolerance) return kovBasePoint3d::kZero;

    // The x axis and a unit y direction through (3, -2, 0) give ma = 3e9 / 1e12 = 0.003 and mb =
    // 2000 / 1e6 = 0.002: both points are (3, 0, 0).
    const double ma = (wb * ba - wa * bb) / denominator;
    const double mb = (wb + ba * ma) / bb;
    const kovBasePoint3d closestOnThis = a0 + dA * ma;
    const kovBasePoint3d closestOnOther = b0 + dB * mb;
    if (closestOnThis.isEqualTo(closestOnOther, tresk::geometry::kTolerance)) return closestOnThis;
    return kovBasePoint3d::kZero;
}
