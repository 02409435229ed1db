// Tests of kovBaseLine3d: construction and the intersection of two lines.
#include <tresk/geometry/BaseLine3d.h>

#include <gtest/gtest.h>

TEST(BaseLine3d, ConstructionAndPointsOnTheLine) {
    const kovBaseLine3d standard;
    EXPECT_TRUE(standard.getDir().isEqualTo(kovBaseVector3d::kXAxis));
    EXPECT_TRUE(standard.getOrigin().isEqualTo(kovBasePoint3d::kZero, 1e-300));
    // Two points give the direction as their difference, without normalising it: (2, 4, 7) - (1,
    // 2, 3) = (1, 2, 4).
    const kovBaseLine3d through(kovBasePoint3d(1.0, 2.0, 3.0), kovBasePoint3d(2.0, 4.0, 7.0));
    EXPECT_TRUE(through.getDir().isEqualTo({1.0, 2.0, 4.0}));
    // The parameter counts in lengths of the direction vector: (1, 2, 3) + 2 * (1, 2, 4) = (3, 6,
    // 11). A tolerance of 1e-300 amounts to an exact comparison.
    EXPECT_TRUE(through.getPointOnLine(2.0).isEqualTo({3.0, 6.0, 11.0}, 1e-300));
    kovBaseLine3d line;
    line.setTo({1.0, 1.0, 1.0}, {0.0, 0.0, 2.0});
    EXPECT_TRUE(line.getPointOnLine(-0.5).isEqualTo({1.0, 1.0, 0.0}, 1e-300));
}

// Parallel, skew and degenerate lines all yield the zero point. A caller cannot tell this from
// lines that really cross at the origin.
TEST(BaseLine3d, IntersectionOfTwoLines) {
    struct Case {
        const char* what;
        kovBaseLine3d a, b;
        kovBasePoint3d expected;
    };
    // The oblique line meets the vertical one at half its direction, (2, 4, 6) / 2 = (1, 2, 3). In
    // the zero direction cases the fixed point (1, 2, 3) does lie on the other line, and still the
    // zero point is expected.
    const Case cases[] = {
        {"crossing", {kovBasePoint3d(0.0, 2.0, 3.0), kovBaseVector3d(1.0, 0.0, 0.0)},
         {kovBasePoint3d(1.0, 0.0, 3.0), kovBaseVector3d(0.0, 1.0, 0.0)}, {1.0, 2.0, 3.0}},
        {"crossing obliquely", {kovBasePoint3d(0.0, 0.0, 0.0), kovBasePoint3d(2.0, 4.0, 6.0)},
         {kovBasePoint3d(1.0, 2.0, 0.0), kovBaseVector3d(0.0, 0.0, 1.0)}, {1.0, 2.0, 3.0}},
        {"parallel", {kovBasePoint3d(0.0, 0.0, 0.0), kovBaseVector3d(1.0, 0.0, 0.0)},
         {kovBasePoint3d(0.0, 1.0, 0.0), kovBaseVector3d(-2.0, 0.0, 0.0)}, {0.0, 0.0, 0.0}},
        {"skew", {kovBasePoint3d(0.0, 0.0, 0.0), kovBaseVector3d(1.0, 0.0, 0.0)},
         {kovBasePoint3d(0.0, 0.0, 1.0), kovBaseVector3d(0.0, 1.0, 0.0)}, {0.0, 0.0, 0.0}},
        {"zero direction", {kovBasePoint3d(1.0, 2.0, 3.0), kovBaseVector3d(0.0, 0.0, 0.0)},
         {kovBasePoint3d(1.0, 0.0, 3.0), kovBaseVector3d(0.0, 1.0, 0.0)}, {0.0, 0.0, 0.0}},
        {"other zero direction", {kovBasePoint3d(1.0, 0.0, 3.0), kovBaseVector3d(0.0, 1.0, 0.0)},
         {kovBasePoint3d(1.0, 2.0, 3.0), kovBaseVector3d(0.0, 0.0, 0.0)}, {0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        const kovBasePoint3d hit = c.a.intersectsWithLine(c.b);
        EXPECT_TRUE(hit.isEqualTo(c.expected, 1e-12))
            << c.what << ": " << hit.getX() << ", " << hit.getY() << ", " << hit.getZ();
    }
}
