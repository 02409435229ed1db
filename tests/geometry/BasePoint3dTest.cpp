// Tests of kovBasePoint3d: point and vector arithmetic, distances and comparison.
#include <tresk/geometry/BasePoint3d.h>

#include <cfloat>

#include <gtest/gtest.h>

namespace {

// Checking the components one by one lets a failure name the coordinate that differs, and a failed
// check does not stop the others. The comparison is exact.
void ExpectSame(const kovBasePoint3d& actual, const kovBasePoint3d& expected) {
    EXPECT_EQ(actual.getX(), expected.getX());
    EXPECT_EQ(actual.getY(), expected.getY());
    EXPECT_EQ(actual.getZ(), expected.getZ());
}

}  // namespace

TEST(BasePoint3d, Constants) {
    ExpectSame(kovBasePoint3d(), kovBasePoint3d::kZero);
    ExpectSame(kovBasePoint3d::kOne, {1.0, 1.0, 1.0});
    ExpectSame(kovBasePoint3d::kMax, {DBL_MAX, DBL_MAX, DBL_MAX});
    ExpectSame(kovBasePoint3d::kMin, {-1.7976931348623157e308, -1.7976931348623157e308, -1.7976931348623157e308});
}

TEST(BasePoint3d, PointsAndVectorsCombine) {
    const kovBasePoint3d p(1.0, 2.0, 3.0);
    const kovBasePoint3d q(4.0, 6.0, 15.0);
    // The difference of two points is a vector, (3, 4, 12), and a point plus or minus a vector is
    // a point again. The lines below use this to get from p to q and back.
    const kovBaseVector3d fromPToQ = q - p;
    EXPECT_EQ(fromPToQ.getX(), 3.0);
    EXPECT_EQ(fromPToQ.getY(), 4.0);
    EXPECT_EQ(fromPToQ.getZ(), 12.0);
    EXPECT_TRUE(p.getVectorTo(q).isEqualTo(fromPToQ));
    ExpectSame(p + fromPToQ, q);
    ExpectSame(q - fromPToQ, p);
    ExpectSame(p * 2.0, {2.0, 4.0, 6.0});
    ExpectSame(q / 2.0, {2.0, 3.0, 7.5});
    ExpectSame(-p, {-1.0, -2.0, -3.0});
    kovBasePoint3d r = p;
    // The chain needs each operator to return the point itself, not a copy. r goes through (4, 6,
    // 15) and (1, 2, 3) to (3, 6, 9), and the next line divides that same r back to p.
    ExpectSame(((r += fromPToQ) -= fromPToQ) *= 3.0, {3.0, 6.0, 9.0});
    ExpectSame(r /= 3.0, p);
    ExpectSame(kovBasePoint3d(kovBaseVector3d(7.0, 8.0, 9.0)), {7.0, 8.0, 9.0});
    ExpectSame(kovBasePoint3d().setTo(kovBaseVector3d(1.0, 2.0, 3.0)), p);
    EXPECT_TRUE(p.asVector().isEqualTo({1.0, 2.0, 3.0}));
    EXPECT_EQ(p[2], 3.0);
    EXPECT_EQ(q.getLargestComponent(), 15.0);
}

TEST(BasePoint3d, DistanceAndTolerantEquality) {
    // The offsets 3, 4 and 12 give the square root of 169, so the distance is exactly 13.
    EXPECT_EQ(kovBasePoint3d(1.0, 2.0, 3.0).getDistanceTo({4.0, 6.0, 15.0}), 13.0);
    EXPECT_EQ(kovBasePoint3d::getDistanceTo({4.0, 6.0, 15.0}, {1.0, 2.0, 3.0}), 13.0);
    const kovBasePoint3d p(1.0, 1.0, 1.0);
    // The offsets 0.25 and 0.5 have exact binary forms, so the second check really hits the limit
    // and shows that it is excluded.
    EXPECT_TRUE(p.isEqualTo({1.0, 1.0, 1.25}, 0.5));
    EXPECT_FALSE(p.isEqualTo({1.0, 1.0, 1.5}, 0.5));
    EXPECT_FALSE(p.isEqualTo({1.5, 1.0, 1.0}, 0.5));
}
