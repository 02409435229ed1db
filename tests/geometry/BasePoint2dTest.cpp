// Tests of kovBasePoint2d: constants, comparisons, normalisation and rotation.
#include <tresk/geometry/BasePoint2d.h>

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

TEST(BasePoint2d, ConstantsAndExtremes) {
    EXPECT_EQ(kovBasePoint2d(), kovBasePoint2d::kZero);
    EXPECT_EQ(kovBasePoint2d::kOne, kovBasePoint2d(1.0, 1.0));
    EXPECT_EQ(kovBasePoint2d::kMax, kovBasePoint2d(DBL_MAX, DBL_MAX));
    kovBasePoint2d point(3.0, 4.0);
    point.setToMinimum();
    EXPECT_EQ(point, kovBasePoint2d::kMin);
    // The minimum is the most negative double, not DBL_MIN, which is the smallest positive normal
    // one.
    EXPECT_EQ(point.getX(), -1.7976931348623157e308);
    point.setToMaximum();
    EXPECT_EQ(point, kovBasePoint2d::kMax);
}

TEST(BasePoint2d, EqualityIsExactAndToleranceIsStrict) {
    // The operators compare without tolerance, so even 1e-300 counts as a difference; bIsEqualTo
    // below is the tolerant comparison.
    EXPECT_NE(kovBasePoint2d(0.0, 0.0), kovBasePoint2d(1e-300, 0.0));
    EXPECT_EQ(kovBasePoint2d(0.0, -0.0), kovBasePoint2d(0.0, 0.0));
    struct Case {
        double dx, dy;
        bool equal;
    };
    // The tolerance of 1e-10 is strict and holds for each component separately. The third row
    // shows it: both offsets are 0.99e-10, so the points are about 1.4e-10 apart, yet they are
    // equal.
    const Case cases[] = {{1e-10, 0.0, false}, {0.0, 1e-10, false}, {0.99e-10, 0.99e-10, true}, {-0.99e-10, 0.0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(kovBasePoint2d(0.0, 0.0).bIsEqualTo(kovBasePoint2d(c.dx, c.dy)), c.equal) << c.dx << ", " << c.dy;
    }
}

TEST(BasePoint2d, ArithmeticInPlaceAndAsCopies) {
    kovBasePoint2d point(1.0, 2.0);
    EXPECT_EQ(point + kovBasePoint2d(3.0, 5.0), kovBasePoint2d(4.0, 7.0));
    EXPECT_EQ(point - kovBasePoint2d(3.0, 5.0), kovBasePoint2d(-2.0, -3.0));
    EXPECT_EQ(point * 2.0, kovBasePoint2d(2.0, 4.0));
    // The four calls change the same point in turn: (1, 2) becomes (2, 3), then (2, 1), then (6,
    // 3) and finally (3, 1.5).
    point.add(kovBasePoint2d(1.0, 1.0));
    point.subtract(kovBasePoint2d(0.0, 2.0));
    point.multiplyWith(3.0);
    point.divideBy(2.0);
    EXPECT_EQ(point, kovBasePoint2d(3.0, 1.5));
    EXPECT_EQ(kovBasePoint2d(0.0, 0.0).getDistanceTo(kovBasePoint2d(3.0, 4.0)), 5.0);
    EXPECT_EQ(kovBasePoint2d(2.0, 3.0).getDotProduct(kovBasePoint2d(4.0, -1.0)), 5.0);
    EXPECT_EQ(kovBasePoint2d(-3.0, 4.0).getVectorLength(), 5.0);
}

TEST(BasePoint2d, NormalLeavesZeroAndUnitLengthsAlone) {
    // Dividing by the zero length would give NaN, so the zero vector has to come back as it is.
    EXPECT_EQ(kovBasePoint2d(0.0, 0.0).getNormal(), kovBasePoint2d(0.0, 0.0));
    // A length within the tolerance of one counts as unit length. Dividing by it would change x to
    // 1.0, which the exact comparison would notice.
    const kovBasePoint2d almostUnit(1.0 + 1e-11, 0.0);
    EXPECT_EQ(almostUnit.getNormal(), almostUnit);
    EXPECT_EQ(kovBasePoint2d(3.0, 4.0).getNormal(), kovBasePoint2d(0.6, 0.8));
}

TEST(BasePoint2d, RotationsTurnTheExpectedWay) {
    // One point goes through all three rotations, so each step starts from the result before it:
    // up to (0, 1), back to (1, 0), then down to (0, -1).
    kovBasePoint2d point(1.0, 0.0);
    point.rotateCounterclockwiseDegrees(90.0);
    // M_PI / 2 is not exactly a right angle and its cosine is about 6e-17, so this component gets
    // a tolerance. The sine rounds to exactly 1, so the other one is compared exactly.
    EXPECT_NEAR(point.getX(), 0.0, 1e-15);
    EXPECT_EQ(point.getY(), 1.0);
    point.rotateClockwiseRadians(M_PI / 2);
    EXPECT_EQ(point.getX(), 1.0);
    EXPECT_NEAR(point.getY(), 0.0, 1e-15);
    point.rotateClockwiseDegrees(90.0);
    EXPECT_NEAR(point.getX(), 0.0, 1e-15);
    EXPECT_EQ(point.getY(), -1.0);
}

TEST(BasePoint2d, DegreesConvertWithTheDoubledAngleOverThreeSixty) {
    // (d + d)·π / 360 rounds differently from d·(π / 180) at 19° and 89°.
    // The rotated points were worked out with 40-digit arithmetic.
    struct Case {
        double degrees, radians;
        double x, y;
    };
    // The radians are hexadecimal literals, which name one double exactly. A decimal literal with
    // too few digits could hide the last-bit difference this test is about.
    const Case cases[] = {
        {19.0, 0x1.53923e0c21ab3p-2, 0.055757864559785375, 0.75953344925666877},
        {89.0, 0x1.8da7e39bae2a4p+0, -0.69465766467828881, 0.31217099305301583},
    };
    for (const Case& c : cases) {
        kovBasePoint2d byDegrees(0.3, 0.7);
        kovBasePoint2d byRadians(0.3, 0.7);
        byDegrees.rotateCounterclockwiseDegrees(c.degrees);
        byRadians.rotateCounterclockwiseRadians(c.radians);
        // Equality to the last bit shows that both calls used the same angle. It would also hold
        // if both rotations were wrong in the same way, so the next two lines compare with
        // independent values.
        EXPECT_EQ(byDegrees, byRadians) << c.degrees;
        EXPECT_NEAR(byRadians.getX(), c.x, 1e-15) << c.degrees;
        EXPECT_NEAR(byRadians.getY(), c.y, 1e-15) << c.degrees;
    }
}

TEST(BasePoint2d, TextHasSixDecimalsPerComponent) {
    EXPECT_EQ(kovBasePoint2d(1.5, -2.0).toString(), CString(L"1.500000 / -2.000000"));
    // 1234567.0625 has an exact binary form, so its digits involve no rounding, whereas 0.0000004
    // lies below half of the sixth decimal and is printed as zero.
    EXPECT_EQ(kovBasePoint2d(1234567.0625, 0.0000004).toString(), CString(L"1234567.062500 / 0.000000"));
}
