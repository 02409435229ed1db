// Tests of kovBasePlane3d: axes, normal, parallelism and the intersection with a line.
#include <tresk/geometry/BasePlane3d.h>

#include <gtest/gtest.h>

namespace {

// The comparison is exact, with no tolerance, so expected values must be what the plane's
// arithmetic yields to the last bit. Since 0.0 == -0.0, the sign of a zero left by a cross product
// does not matter, while a NaN component makes the result false.
bool Same(const kovBaseVector3d& a, const kovBaseVector3d& b) {
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}

}  // namespace

TEST(BasePlane3d, AxesFromThreePointsAndFromANormal) {
    const kovBasePlane3d standard;
    EXPECT_TRUE(Same(standard.getUAxis(), kovBaseVector3d::kXAxis));
    EXPECT_TRUE(Same(standard.getVAxis(), kovBaseVector3d::kYAxis));
    EXPECT_TRUE(Same(standard.getNormal(), kovBaseVector3d::kZAxis));

    // U runs from the first point to the second and V from the first to the third. The normal is U
    // × V as it stands, not scaled to length one: (2, 0, 0) × (0, 0, 3) = (0, -6, 0).
    const kovBasePlane3d throughPoints(kovBasePoint3d(1.0, 1.0, 1.0), kovBasePoint3d(3.0, 1.0, 1.0),
                                       kovBasePoint3d(1.0, 1.0, 4.0));
    EXPECT_TRUE(Same(throughPoints.getUAxis(), {2.0, 0.0, 0.0}));
    EXPECT_TRUE(Same(throughPoints.getVAxis(), {0.0, 0.0, 3.0}));
    EXPECT_TRUE(Same(throughPoints.getNormal(), {0.0, -6.0, 0.0}));

    struct Case {
        kovBaseVector3d normal, u, v;
    };
    // In these rows u equals normal × X, or normal × Y where the normal lies along X and the first
    // product would be zero. v is then normal × u: (2, 0, 0) × (0, 0, 2) = (0, -4, 0). Lengths
    // grow with the normal, because nothing is normalised here.
    const Case cases[] = {
        {{0.0, 0.0, 1.0}, {0.0, 1.0, 0.0}, {-1.0, 0.0, 0.0}},
        {{2.0, 0.0, 0.0}, {0.0, 0.0, 2.0}, {0.0, -4.0, 0.0}},
        {{-1.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, {0.0, -1.0, 0.0}},
    };
    for (const Case& c : cases) {
        const kovBasePlane3d plane(kovBasePoint3d(1.0, 2.0, 3.0), c.normal);
        EXPECT_TRUE(Same(plane.getUAxis(), c.u)) << c.normal.getX() << " " << c.normal.getZ();
        EXPECT_TRUE(Same(plane.getVAxis(), c.v)) << c.normal.getX() << " " << c.normal.getZ();
    }
}

TEST(BasePlane3d, CoordinateSystemComesBackNormalised) {
    const kovBasePlane3d plane(kovBasePoint3d(1.0, 2.0, 3.0), kovBaseVector3d(0.0, 3.0, 4.0),
                               kovBaseVector3d(5.0, 0.0, 0.0));
    kovBasePoint3d origin;
    kovBaseVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    // With a tolerance this small only identical coordinates pass, since neighbouring doubles near
    // 1 already differ by about 1e-16.
    EXPECT_TRUE(origin.isEqualTo({1.0, 2.0, 3.0}, 1e-300));
    EXPECT_TRUE(Same(u, {0.0, 0.6, 0.8}));
    EXPECT_TRUE(Same(v, {1.0, 0.0, 0.0}));
    // The unit vectors are results only. The plane keeps its axes at their given length, here 5,
    // on which the parallel test depends.
    EXPECT_TRUE(Same(plane.getUAxis(), {0.0, 3.0, 4.0}));
}

TEST(BasePlane3d, IntersectionWithALine) {
    struct Case {
        const char* what;
        kovBasePlane3d plane;
        kovBaseLine3d line;
        bool hits;
        kovBasePoint3d expected;
    };
    // In the oblique row the line reaches z = 2 after two steps of (1, 1, 1), hence (2, 2, 2). The
    // zero direction misses even though its start point lies in the plane.
    const Case cases[] = {
        {"vertical line", {}, {kovBasePoint3d(1.0, 2.0, 5.0), kovBaseVector3d(0.0, 0.0, -1.0)}, true, {1.0, 2.0, 0.0}},
        {"oblique line", {kovBasePoint3d(0.0, 0.0, 2.0), kovBaseVector3d(2.0, 0.0, 0.0), kovBaseVector3d(0.0, 3.0, 0.0)},
         {kovBasePoint3d(0.0, 0.0, 0.0), kovBaseVector3d(1.0, 1.0, 1.0)}, true, {2.0, 2.0, 2.0}},
        {"parallel line", {}, {kovBasePoint3d(0.0, 0.0, 1.0), kovBaseVector3d(1.0, 1.0, 0.0)}, false, {0.0, 0.0, 0.0}},
        {"zero direction", {}, {kovBasePoint3d(1.0, 2.0, 0.0), kovBaseVector3d(0.0, 0.0, 0.0)}, false, {0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        // The start value differs from all expected points, so a miss has to write the origin into
        // the output and may not leave it untouched.
        kovBasePoint3d point(9.0, 9.0, 9.0);
        EXPECT_EQ(c.plane.getIntersection(c.line, point), c.hits) << c.what;
        EXPECT_TRUE(point.isEqualTo(c.expected, 1e-12)) << c.what;
    }
}

TEST(BasePlane3d, ParallelToALineWithinOneTenThousandth) {
    const kovBasePlane3d plane;
    const kovBasePoint3d origin(0.0, 0.0, 1.0);
    // The limit of 1e-4 is strict and applies to the direction as given. Scaled to length one, the
    // next line's z part would be about 0.7e-4 and would count as parallel.
    EXPECT_TRUE(plane.isParallelTo({origin, kovBaseVector3d(1.0, 1.0, 0.99e-4)}));
    EXPECT_FALSE(plane.isParallelTo({origin, kovBaseVector3d(1.0, 1.0, 1e-4)}));
    // The axes count as stored: longer axes make the same line less parallel.
    const kovBasePlane3d longAxes(kovBasePoint3d(), kovBaseVector3d(10.0, 0.0, 0.0), kovBaseVector3d(0.0, 10.0, 0.0));
    // Axes of length 10 have the cross product (0, 0, 100), whose dot product with this direction
    // is 0.0099, far above the limit.
    EXPECT_FALSE(longAxes.isParallelTo({origin, kovBaseVector3d(1.0, 1.0, 0.99e-4)}));
}
