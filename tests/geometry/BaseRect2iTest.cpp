// Tests of kovBaseRect2i: corner order and derived edges.
#include <tresk/geometry/BaseRect2i.h>

#include <cstdint>

#include <gtest/gtest.h>

// The corners stay as given, P1 = (10, 20) and P2 = (0, 5), although P1 is the right and lower
// one. Left and top are the smaller coordinates, right and bottom the larger.
TEST(BaseRect2i, LongConstructorTakesX1X2Y1Y2) {
    const kovBaseRect2i rect(10, 0, 20, 5);
    EXPECT_EQ(rect.getP1X(), 10);
    EXPECT_EQ(rect.getP1Y(), 20);
    EXPECT_EQ(rect.getP2X(), 0);
    EXPECT_EQ(rect.getP2Y(), 5);
    EXPECT_EQ(rect.getLeft(), 0);
    EXPECT_EQ(rect.getRight(), 10);
    EXPECT_EQ(rect.getTop(), 5);
    EXPECT_EQ(rect.getBottom(), 20);
    EXPECT_EQ(rect.getWidth(), 10);
    EXPECT_EQ(rect.getHeight(), 15);
    EXPECT_EQ(rect, kovBaseRect2i(kovBasePoint2i(10, 20), kovBasePoint2i(0, 5)));
    kovBaseRect2i other;
    other.setTo(10, 0, 20, 5);
    EXPECT_EQ(other, rect);
    other.setP2To(0, 6);
    EXPECT_NE(other, rect);
    other.setToZero();
    EXPECT_EQ(other, kovBaseRect2i());
}

TEST(BaseRect2i, SpanBeyondTheLongRangeIsTheLargestLong) {
    // The true width is 4294967295. The true height is 2147483648, just one more than fits.
    const kovBaseRect2i rect(INT32_MIN, INT32_MAX, INT32_MAX, -1);
    EXPECT_EQ(rect.getWidth(), INT32_MAX);
    EXPECT_EQ(rect.getHeight(), INT32_MAX);
    // From 0 to -2147483647 the span is exactly INT32_MAX, the largest that needs no limiting.
    EXPECT_EQ(kovBaseRect2i(-1, INT32_MAX, 0, INT32_MIN + 1).getHeight(), INT32_MAX);
}
