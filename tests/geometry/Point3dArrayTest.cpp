// Tests of reversePoint3dArray.
#include <tresk/geometry/Point3dArray.h>

#include <gtest/gtest.h>

// Arrays of zero to five distinct points are filled, reversed in place and checked on all three
// coordinates, so empty, odd and even sizes are covered.
TEST(Point3dArray, ReversesArraysOfEverySize) {
    for (int size = 0; size <= 5; ++size) {
        CArray<kovBasePoint3d, const kovBasePoint3d&> points;
        for (int i = 0; i < size; ++i) points.Add(kovBasePoint3d(i, -i, 2.0 * i));
        reversePoint3dArray(points);
        ASSERT_EQ(points.GetSize(), size);
        for (int i = 0; i < size; ++i) {
            // With size 5, index 0 must hold (4, -4, 8).
            const int original = size - 1 - i;
            EXPECT_EQ(points[i].getX(), original) << size;
            EXPECT_EQ(points[i].getY(), -original) << size;
            EXPECT_EQ(points[i].getZ(), 2.0 * original) << size;
        }
    }
}
