// Tests of ComplexMatrix: products, exact comparison, the null test and entry access.
#include <tresk/geometry/ComplexMatrix.h>

#include <cfloat>
#include <cmath>
#include <complex>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

using Complex = std::complex<double>;

// The arguments are read row by row, a and b being the upper row. Indices start at 1, and the
// first one is the row.
ComplexMatrix Matrix(Complex a, Complex b, Complex c, Complex d) {
    ComplexMatrix m;
    m.setAt(1, 1, a);
    m.setAt(1, 2, b);
    m.setAt(2, 1, c);
    m.setAt(2, 2, d);
    return m;
}

// The imaginary unit, which the Pauli matrices and their products need.
const Complex kI(0.0, 1.0);

}  // namespace

TEST(ComplexMatrix, IsPolymorphicAndStartsAtZero) {
    EXPECT_TRUE(std::has_virtual_destructor_v<ComplexMatrix>);
    const ComplexMatrix m;
    EXPECT_EQ(m, Matrix(0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(m.isNull(), 1);
}

TEST(ComplexMatrix, PauliMatricesSquareToTheIdentity) {
    const ComplexMatrix identity = Matrix(1.0, 0.0, 0.0, 1.0);
    const ComplexMatrix x = Matrix(0.0, 1.0, 1.0, 0.0);
    const ComplexMatrix y = Matrix(0.0, -kI, kI, 0.0);
    const ComplexMatrix z = Matrix(1.0, 0.0, 0.0, -1.0);
    for (const ComplexMatrix* m : {&x, &y, &z}) EXPECT_EQ(*m * *m, identity);
    // The product of x and y is i·z, and in the other order it is -i·z. A multiplication with
    // swapped operands would therefore show in this line and the next.
    EXPECT_EQ(x * y, Matrix(kI, 0.0, 0.0, -kI));
    EXPECT_NE(y * x, x * y);
    ComplexMatrix product = x;
    product *= y;
    EXPECT_EQ(product, x * y);
    ComplexMatrix squared = y;
    // Both operands are the same object, so the product has to be complete before entries are
    // overwritten. If (1, 1) were set to 1 first, entry (1, 2) would come out as 1·(-i) + (-i)·0 =
    // -i instead of 0.
    squared *= squared;
    EXPECT_EQ(squared, identity);
}

TEST(ComplexMatrix, ProductSumStartsFromPositiveZero) {
    // Both terms of entry (1, 1) are −0; the sum from 0 + 0i makes it +0.
    const ComplexMatrix a = Matrix(-1.0, -1.0, 0.0, 0.0);
    const ComplexMatrix b = Matrix(0.0, 0.0, 0.0, 0.0);
    const Complex entry = (a * b).getAt(1, 1);
    // The sign bit is tested because == treats -0 and +0 as equal.
    EXPECT_FALSE(std::signbit(entry.real()));
    EXPECT_FALSE(std::signbit(entry.imag()));
    // Plain products, without the runtime's recovery of infinities: (inf + 0i)(1 + 0i) has imaginary part 0·1 + inf·0 = NaN.
    const Complex infinite = (Matrix({INFINITY, 0.0}, 0.0, 0.0, 0.0) * Matrix(1.0, 0.0, 0.0, 0.0)).getAt(1, 1);
    EXPECT_EQ(infinite.real(), INFINITY);
    EXPECT_TRUE(std::isnan(infinite.imag()));
}

TEST(ComplexMatrix, EqualityIsExact) {
    EXPECT_EQ(Matrix({0.0, -0.0}, 1.0, 1.0, 1.0), Matrix({-0.0, 0.0}, 1.0, 1.0, 1.0));
    EXPECT_NE(Matrix(1.0, 1.0, 1.0, {1.0, 1e-300}), Matrix(1.0, 1.0, 1.0, 1.0));
    // A single NaN part makes the matrix unequal even to itself. Comparing an object with itself
    // also rules out a shortcut by address, and both operators are checked so that they stay
    // opposites.
    const ComplexMatrix withNaN = Matrix(1.0, {0.0, NAN}, 1.0, 1.0);
    EXPECT_NE(withNaN, withNaN);
    EXPECT_FALSE(withNaN == withNaN);
}

TEST(ComplexMatrix, NullBelowMachineEpsilon) {
    // The real and imaginary parts are held separately against DBL_EPSILON, and all eight of them
    // have to lie below it.
    EXPECT_EQ(Matrix({1e-17, -1e-17}, 1e-17, {0.0, 1e-17}, -1e-17).isNull(), 1);
    EXPECT_EQ(Matrix(0.0, 0.0, 0.0, {0.0, 2.220446049250313e-16}).isNull(), 0);
    // The magnitude counts: a signed comparison would take this negative entry for a small one.
    // DBL_EPSILON itself is no longer null, in either sign.
    EXPECT_EQ(Matrix(0.0, -DBL_EPSILON, 0.0, 0.0).isNull(), 0);
    ComplexMatrix m = Matrix(1.0, 2.0, 3.0, 4.0);
    m.reset();
    EXPECT_EQ(m.isNull(), 1);
}

TEST(ComplexMatrix, EntriesOutsideTheMatrixAreNotReached) {
    ComplexMatrix m = Matrix(1.0, 2.0, 3.0, 4.0);
    m.setAt(2, 1, 5.0, -6.0);
    EXPECT_EQ(m.getAt(2, 1), Complex(5.0, -6.0));
    EXPECT_EQ(m.getAt(1, 2), Complex(2.0, 0.0));
    // Valid indices are 1 and 2. Writing elsewhere is silently ignored, and the comparison below
    // shows that no neighbouring entry was hit.
    m.setAt(0, 1, 9.0, 9.0);
    m.setAt(3, 3, Complex(9.0, 9.0));
    EXPECT_EQ(m, Matrix(1.0, 2.0, {5.0, -6.0}, 4.0));
    // Reading outside gives zero, which a caller cannot tell from a stored zero.
    EXPECT_EQ(m.getAt(0, 0), Complex(0.0, 0.0));
    EXPECT_EQ(m.getAt(2, 3), Complex(0.0, 0.0));
}

TEST(ComplexMatrix, WatchingTheEntriesChangesNothing) {
    // The entries cover infinity, NaN, a negative zero and the smallest subnormal double, values
    // that any arithmetic or formatting on the way might disturb.
    const ComplexMatrix m = Matrix({1.0, -2.0}, {INFINITY, NAN}, {-0.0, 1e300}, {5e-324, 0.0});
    const ComplexMatrix before = m;
    m.watchMatrixEntries();
    ComplexMatrix::watchMatrixEntries(m);
    // The entries are compared singly because the NaN in (1, 2) makes the whole matrices unequal.
    EXPECT_EQ(m.getAt(1, 1), before.getAt(1, 1));
    EXPECT_EQ(m.getAt(2, 2), before.getAt(2, 2));
    EXPECT_TRUE(std::isnan(m.getAt(1, 2).imag()));
}
