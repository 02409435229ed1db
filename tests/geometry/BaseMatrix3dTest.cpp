// Tests of kovBaseMatrix3d: products, determinant, inverse, systems and rotations.
#include <tresk/geometry/BaseMatrix3d.h>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Demands identical elements, which works because the small sample values are multiplied and added
// without rounding.
void ExpectSame(const kovBaseMatrix3d& actual, const kovBaseMatrix3d& expected) {
    for (unsigned row = 0; row < 3; ++row) {
        for (unsigned column = 0; column < 3; ++column) {
            EXPECT_EQ(actual[row][column], expected[row][column]) << row << ", " << column;
        }
    }
}

void ExpectNear(const kovBaseVector3d& actual, const kovBaseVector3d& expected) {
    EXPECT_NEAR(actual.getX(), expected.getX(), 1e-15);
    EXPECT_NEAR(actual.getY(), expected.getY(), 1e-15);
    EXPECT_NEAR(actual.getZ(), expected.getZ(), 1e-15);
}

// The nine values fill the matrix row by row: (2, 0, 1), (1, 3, -1), (0, 1, 4).
const kovBaseMatrix3d kSample(2.0, 0.0, 1.0, 1.0, 3.0, -1.0, 0.0, 1.0, 4.0);

}  // namespace

TEST(BaseMatrix3d, IdentityAndRowAccess) {
    kovBaseMatrix3d m = kSample;
    m.setToIdentity();
    ExpectSame(m, kovBaseMatrix3d(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0));
    ExpectSame(kovBaseMatrix3d(), m);
    EXPECT_EQ(kSample[1][2], -1.0);
    EXPECT_EQ(kSample[2][0], 0.0);
    // A row past the last gives the last row.
    EXPECT_EQ(kSample[9], kSample[2]);
    // On a matrix that is not const the row access gives the stored elements, so assigning through
    // it changes the matrix.
    m[0][1] = 7.0;
    EXPECT_EQ(m[0][1], 7.0);
}

// The order of the factors matters. The first element of kSample * b is 2 * 1 + 0 * 0 + 1 * 3 = 5,
// that of b * kSample is 1 * 2 + 2 * 1 + 0 * 0 = 4.
TEST(BaseMatrix3d, ProductKeepsThisOnTheLeft) {
    const kovBaseMatrix3d b(1.0, 2.0, 0.0, 0.0, 1.0, 0.0, 3.0, 0.0, 1.0);
    ExpectSame(kSample * b, kovBaseMatrix3d(5.0, 4.0, 1.0, -2.0, 5.0, -1.0, 12.0, 1.0, 4.0));
    ExpectSame(b * kSample, kovBaseMatrix3d(4.0, 6.0, -1.0, 1.0, 3.0, -1.0, 6.0, 1.0, 7.0));
    kovBaseMatrix3d c = kSample;
    c *= b;
    ExpectSame(c, kSample * b);
    // The vector is a column on the right: the last row gives 0 * 1 + 1 * 2 + 4 * 3 = 14.
    const kovBaseVector3d v = kSample * kovBaseVector3d(1.0, 2.0, 3.0);
    EXPECT_EQ(v.getX(), 5.0);
    EXPECT_EQ(v.getY(), 4.0);
    EXPECT_EQ(v.getZ(), 14.0);
}

TEST(BaseMatrix3d, DeterminantFollowsSarrusTermByTerm) {
    EXPECT_EQ(kSample.getDeterminant(), 27.0);
    // Cofactor expansion would round these values to a different last bit.
    const kovBaseMatrix3d m(0.9, 3.2, 1.4, 1.7, 2.8, 2.0, 2.7, 3.3, 2.5);
    // The value is 1.31 up to rounding. The hex literal pins down every bit, so regrouping the
    // terms of the sum can break this test.
    EXPECT_EQ(m.getDeterminant(), 0x1.4f5c28f5c28f8p+0);
}

TEST(BaseMatrix3d, InverseTransposeAndSystems) {
    const kovBaseMatrix3d product = kSample * kSample.getInverse();
    for (unsigned row = 0; row < 3; ++row) {
        for (unsigned column = 0; column < 3; ++column) {
            EXPECT_NEAR(product[row][column], row == column ? 1.0 : 0.0, 1e-15);
        }
    }
    kovBaseMatrix3d inverted = kSample;
    // invert changes the matrix itself and returns it, while getInverse leaves its matrix alone;
    // both must agree exactly.
    ExpectSame(inverted.invert(), kSample.getInverse());
    ExpectSame(kSample.getTransposed(), kovBaseMatrix3d(2.0, 1.0, 0.0, 0.0, 3.0, 1.0, 1.0, -1.0, 4.0));
    kovBaseMatrix3d transposed = kSample;
    ExpectSame(transposed.transpose().transpose(), kSample);
    // The right side is the product of kSample and (1, 2, 3) from the test above, so solving has
    // to return that vector.
    const kovBaseVector3d x = kSample.solveLGS({5.0, 4.0, 14.0});
    EXPECT_EQ(x.getX(), 1.0);
    EXPECT_EQ(x.getY(), 2.0);
    EXPECT_EQ(x.getZ(), 3.0);
}

// The second row is twice the first, so the determinant is zero and dividing by it gives
// infinities or NaN. Nothing else signals the failure; callers must test the determinant or the
// result.
TEST(BaseMatrix3d, SingularMatrixGivesNonFiniteResults) {
    const kovBaseMatrix3d singular(1.0, 2.0, 3.0, 2.0, 4.0, 6.0, 0.0, 1.0, 1.0);
    EXPECT_EQ(singular.getDeterminant(), 0.0);
    const kovBaseMatrix3d inverse = singular.getInverse();
    EXPECT_FALSE(std::isfinite(inverse[0][0]));
    const kovBaseVector3d solution = singular.solveLGS({1.0, 1.0, 1.0});
    EXPECT_FALSE(std::isfinite(solution.getX()));
}

TEST(BaseMatrix3d, RotationMatrixTurnsColumnVectorsBackwards) {
    // A quarter turn about z usually takes x to +y; this matrix takes it to -y. M_PI / 2 is
    // rounded, so its cosine is not quite zero and the comparison needs a tolerance.
    ExpectNear(kovBaseMatrix3d::getRotationMatrix(M_PI / 2, {0.0, 0.0, 1.0}) * kovBaseVector3d(1.0, 0.0, 0.0),
               {0.0, -1.0, 0.0});
    // It is the transpose of what kovBaseVector3d::rotate applies.
    const kovBaseVector3d axis = kovBaseVector3d(0.2, 0.5, -0.9).getNormal();
    const kovBaseVector3d v(0.3, -0.7, 1.1);
    const kovBaseVector3d byMatrix = kovBaseMatrix3d::getRotationMatrix(0.8, axis).getTransposed() * v;
    const kovBaseVector3d byRotate = kovBaseVector3d::getRotated(v, axis, 0.8);
    // Equality without tolerance ties both functions to the same arithmetic, not just to the same
    // result in theory.
    EXPECT_EQ(byMatrix.getX(), byRotate.getX());
    EXPECT_EQ(byMatrix.getY(), byRotate.getY());
    EXPECT_EQ(byMatrix.getZ(), byRotate.getZ());
}
