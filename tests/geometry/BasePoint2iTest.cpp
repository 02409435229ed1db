// Tests of kovBasePoint2i: comparison and the extreme values.
#include <tresk/geometry/BasePoint2i.h>

#include <cstdint>

#include <gtest/gtest.h>

// Both coordinates take part in the comparison. The limits are those of 32 bits, the width of long
// on Windows but not on every platform.
TEST(BasePoint2i, ExtremesAreTheLongLimits) {
    kovBasePoint2i point(3, 4);
    EXPECT_EQ(point, kovBasePoint2i(3, 4));
    EXPECT_NE(point, kovBasePoint2i(3, 5));
    point.setToMaximum();
    EXPECT_EQ(point, kovBasePoint2i(2147483647, 2147483647));
    point.setToMinimum();
    EXPECT_EQ(point.getX(), INT32_MIN);
    EXPECT_EQ(point.getY(), INT32_MIN);
}
