// Tests of kovBaseVector3d: normalisation, angles, direction tests and rotation.
#include <tresk/geometry/BaseVector3d.h>

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// Exact comparison in which 0.0 and -0.0 are equal, so the zeros that cross products leave may
// have either sign.
void ExpectSame(const kovBaseVector3d& actual, const kovBaseVector3d& expected) {
    EXPECT_EQ(actual.getX(), expected.getX());
    EXPECT_EQ(actual.getY(), expected.getY());
    EXPECT_EQ(actual.getZ(), expected.getZ());
}

}  // namespace

TEST(BaseVector3d, Constants) {
    ExpectSame(kovBaseVector3d(), kovBaseVector3d::kZero);
    ExpectSame(kovBaseVector3d::kOne, {1.0, 1.0, 1.0});
    ExpectSame(kovBaseVector3d::kMax, {DBL_MAX, DBL_MAX, DBL_MAX});
    ExpectSame(kovBaseVector3d::kMin, {-DBL_MAX, -DBL_MAX, -DBL_MAX});
    ExpectSame(kovBaseVector3d::kXAxis, {1.0, 0.0, 0.0});
    ExpectSame(kovBaseVector3d::kYAxis, {0.0, 1.0, 0.0});
    ExpectSame(kovBaseVector3d::kZAxis, {0.0, 0.0, 1.0});
}

TEST(BaseVector3d, IndexPastTheLastComponentGivesZ) {
    kovBaseVector3d v(1.0, 2.0, 3.0);
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(v[1], 2.0);
    EXPECT_EQ(v[2], 3.0);
    // An index that is too large is not an error: it reads z, as index 2 does.
    EXPECT_EQ(v[7], 3.0);
    // The index operator on a non-const vector gives a reference, so assigning through it changes
    // the vector itself.
    v[1] = 5.0;
    EXPECT_EQ(v.getY(), 5.0);
}

TEST(BaseVector3d, ArithmeticAndProducts) {
    const kovBaseVector3d a(1.0, 2.0, 3.0);
    const kovBaseVector3d b(4.0, -5.0, 6.0);
    ExpectSame(a + b, {5.0, -3.0, 9.0});
    ExpectSame(a - b, {-3.0, 7.0, -3.0});
    ExpectSame(-a, {-1.0, -2.0, -3.0});
    ExpectSame(a.getNegateVec(), -a);
    ExpectSame(a * 2.0, {2.0, 4.0, 6.0});
    kovBaseVector3d c = a;
    // c is changed in place and carries its value into the next line: (1, 2, 3) becomes (4, 8, 12)
    // and then (2, 4, 6). Adding b gives (6, -1, 12), and taking a away gives (5, -3, 9).
    ExpectSame((c *= 4.0) /= 2.0, {2.0, 4.0, 6.0});
    ExpectSame((c += b) -= a, {5.0, -3.0, 9.0});
    EXPECT_EQ(a.getDotProduct(b), 12.0);
    EXPECT_EQ(kovBaseVector3d::getDotProduct(a, b), 12.0);
    // The first component is 2·6 - 3·(-5) = 27. Swapping the operands, as in the next line,
    // reverses all signs.
    ExpectSame(a.getCrossProduct(b), {27.0, 6.0, -13.0});
    ExpectSame(kovBaseVector3d::getCrossProduct(b, a), {-27.0, -6.0, 13.0});
    EXPECT_EQ(kovBaseVector3d(2.0, 3.0, 6.0).getLength(), 7.0);
    EXPECT_EQ(kovBaseVector3d::getDistanceTo({1.0, 1.0, 1.0}, {3.0, 4.0, 7.0}), 7.0);
    EXPECT_EQ(kovBaseVector3d(-1.0, 7.0, 2.0).getLargestComponent(), 7.0);
}

TEST(BaseVector3d, NormalizeLeavesZeroAndUnitLengthsAlone) {
    kovBaseVector3d zero;
    // The zero vector has no direction, and dividing by its length would turn the components into
    // NaN.
    ExpectSame(zero.normalize(), kovBaseVector3d::kZero);
    const kovBaseVector3d almostUnit(1.0 + 1e-11, 0.0, 0.0);
    ExpectSame(almostUnit.getNormal(), almostUnit);
    ExpectSame(kovBaseVector3d(0.0, 3.0, 4.0).getNormal(), {0.0, 0.6, 0.8});
}

TEST(BaseVector3d, AngleOfZeroVectorIsNaNAndOfOppositeVectorsIsPi) {
    // An angle to a vector without direction is undefined. Callers get NaN, which compares unequal
    // to everything, so they have to test for it with isnan.
    EXPECT_TRUE(std::isnan(kovBaseVector3d().getAngleTo(kovBaseVector3d::kXAxis)));
    // Opposite vectors are where rounding could push a cosine below -1 and make the arc cosine
    // NaN. The expected result is M_PI to the last bit.
    EXPECT_EQ(kovBaseVector3d::getAngleTo({1.0, 0.0, 0.0}, {-1.0, 0.0, 0.0}), M_PI);
    EXPECT_EQ(kovBaseVector3d(3.0, 0.0, 0.0).getAngleTo(kovBaseVector3d::kXAxis), 0.0);
    EXPECT_DOUBLE_EQ(kovBaseVector3d::kXAxis.getAngleTo({0.0, 3.0, 0.0}), M_PI / 2);
}

TEST(BaseVector3d, DirectionTests) {
    struct Case {
        kovBaseVector3d a, b;
        bool parallel, codirectional, perpendicular;
    };
    // Parallel accepts either sense, while codirectional also needs the same one, as the first two
    // rows show. The last two rows bracket the perpendicular limit: the dot products are 1e-10 and
    // 0.99e-10, and only the one strictly below 1e-10 passes.
    const Case cases[] = {
        {{1.0, 0.0, 0.0}, {-2.0, 0.0, 0.0}, true, false, false},
        {{1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, true, true, false},
        {{1.0, 0.0, 0.0}, {0.0, 0.0, 3.0}, false, false, true},
        {{1.0, 0.0, 0.0}, {1e-10, 1.0, 0.0}, false, false, false},
        {{1.0, 0.0, 0.0}, {0.99e-10, 1.0, 0.0}, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel);
        EXPECT_EQ(kovBaseVector3d::isParallelTo(c.a, c.b), c.parallel);
        EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.codirectional);
        EXPECT_EQ(c.a.isPerpendicularTo(c.b), c.perpendicular);
        EXPECT_EQ(kovBaseVector3d::isPerpendicularTo(c.a, c.b), c.perpendicular);
    }
    // Each component is held against 1e-10 by its magnitude, and the limit itself no longer counts
    // as zero.
    EXPECT_TRUE(kovBaseVector3d(0.99e-10, -0.99e-10, 0.0).isZero());
    EXPECT_FALSE(kovBaseVector3d(0.0, 0.0, 1e-10).isZero());
    // Adding 1e-10 to 3.0 rounds, so the limit cannot be hit exactly here. The two checks stay
    // clear of it, at half and at twice the tolerance.
    EXPECT_TRUE(kovBaseVector3d(1.0, 2.0, 3.0).isEqualTo({1.0, 2.0, 3.0 + 0.5e-10}));
    EXPECT_FALSE(kovBaseVector3d(1.0, 2.0, 3.0).isEqualTo({1.0, 2.0 + 2e-10, 3.0}));
}

TEST(BaseVector3d, PerpendicularFallsBackToTheYAxis) {
    // Both results fit a cross product with the z axis, (2, 0, 0) × (0, 0, 1) = (0, -2, 0). For a
    // vector along z that product is zero, and the y axis takes over: (0, 0, 5) × (0, 1, 0) = (-5,
    // 0, 0). The length is not normalised.
    ExpectSame(kovBaseVector3d(0.0, 0.0, 5.0).getPerpVector(), {-5.0, 0.0, 0.0});
    ExpectSame(kovBaseVector3d(2.0, 0.0, 0.0).getPerpVector(), {0.0, -2.0, 0.0});
}

TEST(BaseVector3d, RotateAboutAnAxis) {
    kovBaseVector3d v(1.0, 0.0, 0.0);
    // The axis has length 2, yet the result keeps length 1: only the direction of the axis may
    // count.
    v.rotate({0.0, 0.0, 2.0}, M_PI / 2);
    EXPECT_NEAR(v.getX(), 0.0, 1e-15);
    EXPECT_NEAR(v.getY(), 1.0, 1e-15);
    EXPECT_NEAR(v.getZ(), 0.0, 1e-15);
    // Angle 0 changes nothing, even about a zero axis.
    const kovBaseVector3d w(0.3, -0.7, 1.1);
    // A zero axis cannot be normalised without dividing by zero, yet the exact comparison demands
    // the vector back bit for bit.
    ExpectSame(kovBaseVector3d::getRotated(w, kovBaseVector3d(), 0.0), w);
}

// Rotations whose results are known without the rotation formula: a third of
// a turn about the diagonal permutes the coordinates, a half turn about a unit
// axis n gives 2 (n.v) n - v, and a sixth of a turn about z uses cos 60° = 1/2
// and sin 60° = sqrt(3)/2.
TEST(BaseVector3d, RotationsGiveResultsKnownWithoutTheFormula) {
    struct Case {
        kovBaseVector3d vector, axis;
        double angle;
        kovBaseVector3d expected;
    };
    // The first two rows differ only in the sense of the axis, so they permute the coordinates in
    // opposite directions and pin down the sense of rotation; a half turn could not, as it is the
    // same both ways. In the third row x is 2·(1.1 / 3)·(1 / 3) - 0.3 = -1 / 18.
    const Case cases[] = {
        {{0.3, -0.7, 1.1}, {1.0, 1.0, 1.0}, 2 * M_PI / 3, {1.1, 0.3, -0.7}},
        {{0.3, -0.7, 1.1}, {-2.0, -2.0, -2.0}, 2 * M_PI / 3, {-0.7, 1.1, 0.3}},
        // n = (1, 2, 2) / 3, n.v = 1.1 / 3.
        {{0.3, -0.7, 1.1}, {1.0, 2.0, 2.0}, M_PI, {-1.0 / 18, 10.7 / 9, -5.5 / 9}},
        {{2.0, 0.0, 5.0}, {0.0, 0.0, 1.0}, M_PI / 3, {1.0, std::sqrt(3.0), 5.0}},
        {{0.0, 3.0, 0.0}, {1.0, 0.0, 0.0}, -M_PI / 2, {0.0, 0.0, -3.0}},
    };
    for (const Case& c : cases) {
        const kovBaseVector3d rotated = kovBaseVector3d::getRotated(c.vector, c.axis, c.angle);
        // The angles are rounded multiples of pi and the axes get normalised, so exact equality
        // cannot be expected here.
        EXPECT_NEAR(rotated.getX(), c.expected.getX(), 1e-14);
        EXPECT_NEAR(rotated.getY(), c.expected.getY(), 1e-14);
        EXPECT_NEAR(rotated.getZ(), c.expected.getZ(), 1e-14);
    }
}
