// Tests of kovBaseMatrix4d: products, determinant and the graphics operations.
#include <tresk/geometry/BaseMatrix4d.h>

#include <gtest/gtest.h>

namespace {

void ExpectSame(const kovBaseMatrix4d& actual, const kovBaseMatrix4d& expected) {
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column) {
            EXPECT_EQ(actual[row][column], expected[row][column]) << row << ", " << column;
        }
    }
}

// The last column holds a translation of (3, 0.5, -2). The bottom row is deliberately not (0, 0,
// 0, 1), so an operation that wrongly touches or skips it shows up.
const kovBaseMatrix4d kSample(2.0, 0.0, 1.0, 3.0, 1.0, 3.0, -1.0, 0.5, 0.0, 1.0, 4.0, -2.0, 1.0, 2.0, 0.0, 1.0);

// Exposes the protected rotation-only product.
class RotationProbe : public kovBaseMatrix4d {
public:
    explicit RotationProbe(const kovBaseMatrix4d& m) : kovBaseMatrix4d(m) {}
    using kovBaseMatrix4d::graphicMultWithRotation;
};

}  // namespace

TEST(BaseMatrix4d, IdentityProductAndTranspose) {
    ExpectSame(kovBaseMatrix4d() * kSample, kSample);
    ExpectSame(kSample * kovBaseMatrix4d(), kSample);
    const kovBaseMatrix4d b(1.0, 0.0, 0.0, 0.0, 2.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 3.0, 1.0);
    // The third element of the first row brings in the last column: 2 * 0 + 0 * 0 + 1 * 1 + 3 * 3
    // = 10.
    ExpectSame(kSample * b, kovBaseMatrix4d(2.0, 0.0, 10.0, 3.0, 7.0, 3.0, 0.5, 0.5, 2.0, 1.0, -2.0, -2.0, 5.0, 2.0,
                                            3.0, 1.0));
    kovBaseMatrix4d c = kSample;
    ExpectSame(c *= b, kSample * b);
    ExpectSame(kSample.getTransposed(), kovBaseMatrix4d(2.0, 1.0, 0.0, 1.0, 0.0, 3.0, 1.0, 2.0, 1.0, -1.0, 4.0, 0.0,
                                                        3.0, 0.5, -2.0, 1.0));
    c.setToIdentity();
    ExpectSame(c, kovBaseMatrix4d());
    // A row index past the end gives the last row.
    EXPECT_EQ(kSample[7], kSample[3]);
}

TEST(BaseMatrix4d, DeterminantByComplementaryMinors) {
    EXPECT_EQ(kovBaseMatrix4d().getDeterminant(), 1.0);
    EXPECT_EQ(kSample.getDeterminant(), 9.5);
    // Swapping two rows flips the sign; a repeated row makes it zero.
    const kovBaseMatrix4d swapped(1.0, 3.0, -1.0, 0.5, 2.0, 0.0, 1.0, 3.0, 0.0, 1.0, 4.0, -2.0, 1.0, 2.0, 0.0, 1.0);
    EXPECT_EQ(swapped.getDeterminant(), -9.5);
    const kovBaseMatrix4d repeated(2.0, 0.0, 1.0, 3.0, 1.0, 3.0, -1.0, 0.5, 2.0, 0.0, 1.0, 3.0, 1.0, 2.0, 0.0, 1.0);
    EXPECT_EQ(repeated.getDeterminant(), 0.0);
}

TEST(BaseMatrix4d, GraphicsBlocks) {
    // The steps below build on one another in this matrix, so their order matters for the expected
    // values.
    kovBaseMatrix4d m = kSample;
    // Only the upper left 3 by 3 block is replaced; the translation column and the bottom row keep
    // the values of kSample.
    m.graphicSetRotation(kovBaseMatrix3d(9.0, 8.0, 7.0, 6.0, 5.0, 4.0, 3.0, 2.0, 1.0));
    ExpectSame(m, kovBaseMatrix4d(9.0, 8.0, 7.0, 3.0, 6.0, 5.0, 4.0, 0.5, 3.0, 2.0, 1.0, -2.0, 1.0, 2.0, 0.0, 1.0));
    m.graphicSetTranslation(1.0, 2.0, 3.0);
    m.graphicAddTranslation(kovBaseVector3d(0.5, 0.5, 0.5));
    // Setting replaces the old column and adding builds on it: 1 + 0.5 = 1.5, with nothing left of
    // the 3 that was there.
    EXPECT_EQ(m[0][3], 1.5);
    EXPECT_EQ(m[1][3], 2.5);
    EXPECT_EQ(m[2][3], 3.5);
    m.graphicSetTranslation(kovBaseVector3d(-1.0, -2.0, -3.0));
    m.graphicAddTranslation(1.0, 1.0, 1.0);
    // Both argument forms work alike: -1 + 1 = 0 here and -3 + 1 = -2 in the third row.
    EXPECT_EQ(m[0][3], 0.0);
    EXPECT_EQ(m[2][3], -2.0);
    // The corner element belongs to neither block and stays 1.
    EXPECT_EQ(m[3][3], 1.0);
}

// Scaling from the right multiplies the first three columns, one factor per column, and leaves the
// translation column alone.
TEST(BaseMatrix4d, ScaleMultipliesOnTheRight) {
    const kovBaseMatrix4d scale(0.5, 0.0, 0.0, 0.0, 0.0, 3.0, 0.0, 0.0, 0.0, 0.0, -2.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    // The sixteen values all differ and none is zero, so a skipped or misplaced element is
    // noticed. They are short binary fractions, so the products are exact.
    const kovBaseMatrix4d full(1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 1.25, 2.25, 3.25, 4.25, 5.25, 6.25, 7.25);
    kovBaseMatrix4d m = full;
    m.graphicAddScale(0.5, 3.0, -2.0);
    ExpectSame(m, full * scale);
    kovBaseMatrix4d byVector = full;
    byVector.graphicAddScale(kovBaseVector3d(0.5, 3.0, -2.0));
    ExpectSame(byVector, m);
    kovBaseMatrix4d uniform = full;
    uniform.graphicAddScale(2.0);
    // The bottom row is scaled as well: 4.25 * 2 = 8.5 and 6.25 * 2 = 12.5, while the last column
    // keeps its 7.25.
    EXPECT_EQ(uniform[3][0], 8.5);
    EXPECT_EQ(uniform[3][2], 12.5);
    EXPECT_EQ(uniform[3][3], 7.25);
}

TEST(BaseMatrix4d, TransformsVectors) {
    kovBaseVector3d v(1.0, 2.0, 3.0);
    // The vector is changed in place and the translation is added: x = 2 * 1 + 0 * 2 + 1 * 3 + 3 =
    // 8. The bottom row would give 6 as a fourth component, but the result is not divided by it.
    kSample.graphicApplyTransformToVector(v);
    EXPECT_EQ(v.getX(), 8.0);
    EXPECT_EQ(v.getY(), 4.5);
    EXPECT_EQ(v.getZ(), 12.0);
    kovBaseVector3d w(1.0, 2.0, 3.0);
    // The same vector without the translation: 8 - 3 = 5, 4.5 - 0.5 = 4 and 12 + 2 = 14.
    RotationProbe(kSample).graphicMultWithRotation(w);
    EXPECT_EQ(w.getX(), 5.0);
    EXPECT_EQ(w.getY(), 4.0);
    EXPECT_EQ(w.getZ(), 14.0);
}
