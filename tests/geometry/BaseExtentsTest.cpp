// Tests of kovBaseExtents: reset boxes, copies, growth, containment and the
// intersections with a line.
#include <tresk/geometry/BaseExtents.h>

#include <gtest/gtest.h>

namespace {

// Compares without tolerance: the corners tested with it are copied from the input, not computed,
// and the reset values have to match exactly.
bool Same(const kovBasePoint3d& a, const kovBasePoint3d& b) {
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}

// A reset box is inside out, with its minimum at the largest point and its maximum at the
// smallest. Whatever point is added first therefore becomes both corners.
bool IsReset(const kovBaseExtents& box) {
    return Same(box.getMinPoint(), kovBasePoint3d::kMax) && Same(box.getMaxPoint(), kovBasePoint3d::kMin);
}

}  // namespace

TEST(BaseExtents, ResetBoxIsInvalidAndAddsNothing) {
    kovBaseExtents box;
    EXPECT_TRUE(IsReset(box));
    EXPECT_FALSE(box.isValid());
    kovBaseExtents grown(kovBasePoint3d(0.0, 0.0, 0.0), kovBasePoint3d(1.0, 1.0, 1.0));
    // The reset box must not pull the corners of the other box out to its own extreme values.
    grown.addExt(box);
    EXPECT_TRUE(Same(grown.getMinPoint(), {0.0, 0.0, 0.0}));
    EXPECT_TRUE(Same(grown.getMaxPoint(), {1.0, 1.0, 1.0}));
    // One point makes the box valid, although it has no size: minimum and maximum coincide.
    box.addPoint({2.0, -1.0, 3.0});
    EXPECT_TRUE(box.isValid());
    EXPECT_TRUE(Same(box.getMinPoint(), {2.0, -1.0, 3.0}));
    EXPECT_TRUE(Same(box.getMaxPoint(), {2.0, -1.0, 3.0}));
    box.reset();
    EXPECT_TRUE(IsReset(box));
}

// The constructor from two corners sorts them. A copy made that way would turn the reset box into
// a valid one that spans the whole range, so copying and assigning must take the corners as they
// are.
TEST(BaseExtents, CopiesKeepAResetBoxReset) {
    const kovBaseExtents reset;
    const kovBaseExtents copied(reset);
    EXPECT_TRUE(IsReset(copied));
    EXPECT_FALSE(copied.isValid());
    kovBaseExtents assigned(kovBasePoint3d(0.0, 0.0, 0.0), kovBasePoint3d(1.0, 1.0, 1.0));
    assigned = reset;
    EXPECT_TRUE(IsReset(assigned));
}

// Sorting works per axis, not per point: the minimum takes x = -2 from b, y = -1 from a and z =
// 0.5 from b.
TEST(BaseExtents, CornersMayComeInAnyOrder) {
    const kovBasePoint3d a(3.0, -1.0, 5.0);
    const kovBasePoint3d b(-2.0, 4.0, 0.5);
    const kovBaseExtents ab(a, b);
    const kovBaseExtents ba(b, a);
    EXPECT_TRUE(Same(ab.getMinPoint(), ba.getMinPoint()));
    EXPECT_TRUE(Same(ab.getMaxPoint(), ba.getMaxPoint()));
    EXPECT_TRUE(Same(ab.getMinPoint(), {-2.0, -1.0, 0.5}));
    EXPECT_TRUE(Same(ab.getMaxPoint(), {3.0, 4.0, 5.0}));
    // Width, height and depth are the x, y and z sizes: 3 - (-2) = 5, 4 - (-1) = 5 and 5 - 0.5 =
    // 4.5.
    EXPECT_EQ(ab.getWidth(), 5.0);
    EXPECT_EQ(ab.getHeight(), 5.0);
    EXPECT_EQ(ab.getDepth(), 4.5);
    EXPECT_TRUE(Same(ab.getCenter(), {0.5, 1.5, 2.75}));
    kovBaseExtents united(kovBasePoint3d(10.0, 10.0, 10.0), kovBasePoint3d(11.0, 11.0, 11.0));
    united.addExt(ab);
    EXPECT_TRUE(Same(united.getMinPoint(), {-2.0, -1.0, 0.5}));
    EXPECT_TRUE(Same(united.getMaxPoint(), {11.0, 11.0, 11.0}));
}

// The tolerance is 1e-10 and the limit itself is outside: a point 0.5e-10 beyond a face counts as
// inside, one 1e-10 beyond does not.
TEST(BaseExtents, ContainmentAllowsLessThanTheTolerance) {
    const kovBaseExtents box(kovBasePoint3d(0.0, 0.0, 0.0), kovBasePoint3d(1.0, 1.0, 1.0));
    struct Case {
        kovBasePoint3d p;
        bool inside;
    };
    const Case cases[] = {
        {{-0.5e-10, 0.5, 0.5}, true}, {{-1e-10, 0.5, 0.5}, false}, {{0.5, 0.5, 1.0 + 0.5e-10}, true},
        {{0.5, 1.0 + 1e-10, 0.5}, false}, {{0.0, 1.0, 0.0}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(box.isInExtents(c.p), c.inside) << c.p.getX() << " " << c.p.getY();
    // A reset box contains nothing, not even the origin.
    EXPECT_FALSE(kovBaseExtents().isInExtents({0.0, 0.0, 0.0}));
}

// The order of the two points follows the faces, not the direction of the line. Along y the line
// runs downwards, yet y = 0 comes first; along z the upper face at 6 comes before the lower at 0.
TEST(BaseExtents, LineThroughTheBox) {
    const kovBaseExtents box(kovBasePoint3d(0.0, 0.0, 0.0), kovBasePoint3d(2.0, 4.0, 6.0));
    struct Case {
        const char* what;
        kovBaseLine3d line;
        kovBasePoint3d first, second;
    };
    const Case cases[] = {
        {"along x", {kovBasePoint3d(1.0, 2.0, 3.0), kovBaseVector3d(1.0, 0.0, 0.0)}, {0.0, 2.0, 3.0}, {2.0, 2.0, 3.0}},
        {"along z", {kovBasePoint3d(1.0, 2.0, 3.0), kovBaseVector3d(0.0, 0.0, 1.0)}, {1.0, 2.0, 6.0}, {1.0, 2.0, 0.0}},
        {"along y", {kovBasePoint3d(1.0, 2.0, 3.0), kovBaseVector3d(0.0, -1.0, 0.0)}, {1.0, 0.0, 3.0}, {1.0, 4.0, 3.0}},
        // Through the edge x = min, z = max, out through y = min: the third
        // hit differs from the first and replaces the repeated one.
        {"through an edge", {kovBasePoint3d(0.0, 2.0, 6.0), kovBaseVector3d(1.0, -4.0, -3.0)}, {0.0, 2.0, 6.0},
         {0.5, 0.0, 4.5}},
        {"through two edges", {kovBasePoint3d(0.0, 0.0, 3.0), kovBaseVector3d(1.0, 2.0, 0.0)}, {0.0, 0.0, 3.0},
         {2.0, 4.0, 3.0}},
    };
    for (const Case& c : cases) {
        kovBasePoint3d first, second;
        EXPECT_TRUE(box.getIntersections(c.line, first, second)) << c.what;
        // Hits are computed from the line's parameter, so they are compared with a small
        // tolerance.
        EXPECT_TRUE(first.isEqualTo(c.first, 1e-12)) << c.what;
        EXPECT_TRUE(second.isEqualTo(c.second, 1e-12)) << c.what;
    }
}

// The line runs at y = 5 and z = 5, clear of the box. On a miss, second is overwritten with the
// value of first, so callers have to go by the return value and cannot rely on second being
// untouched.
TEST(BaseExtents, LineMissingTheBoxLeavesFirstAndCopiesIt) {
    const kovBaseExtents box(kovBasePoint3d(0.0, 0.0, 0.0), kovBasePoint3d(1.0, 1.0, 1.0));
    kovBasePoint3d first(7.0, 8.0, 9.0), second(-1.0, -2.0, -3.0);
    EXPECT_FALSE(box.getIntersections({kovBasePoint3d(5.0, 5.0, 5.0), kovBaseVector3d(1.0, 0.0, 0.0)}, first, second));
    EXPECT_TRUE(Same(first, {7.0, 8.0, 9.0}));
    EXPECT_TRUE(Same(second, {7.0, 8.0, 9.0}));
}

TEST(BaseExtents, LineTouchingOneCornerGivesOnePointTwice) {
    const kovBaseExtents box(kovBasePoint3d(0.0, 0.0, 0.0), kovBasePoint3d(1.0, 1.0, 1.0));
    kovBasePoint3d first, second(5.0, 5.0, 5.0);
    // Through the corner (1, 1, 1) from outside, touching only that corner.
    EXPECT_TRUE(box.getIntersections({kovBasePoint3d(1.0, 1.0, 1.0), kovBaseVector3d(1.0, -1.0, 0.0)}, first, second));
    EXPECT_TRUE(first.isEqualTo({1.0, 1.0, 1.0}, 1e-12));
    // An exact comparison, as second is a copy of first; its start value of 5 shows that it was
    // really written.
    EXPECT_TRUE(Same(second, first));
}
