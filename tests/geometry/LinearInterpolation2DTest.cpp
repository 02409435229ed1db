// Tests of CLinearInterpolation2D: grid access, table checks, bilinear
// interpolation with clamping and extrapolation, caller-owned rows and copies.
#include <tresk/geometry/LinearInterpolation2D.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A grid with the given keys and z = f(x, y) at every pair of keys.
template <typename Function>
CLinearInterpolation2D Grid(const std::vector<double>& xKeys, const std::vector<double>& yKeys, Function f) {
    // Row 0 and column 0 hold the keys, hence one more row and column than there are keys. The x
    // keys go down column 0 from row 1, the y keys along row 0 from column 1, and (0, 0) keeps its
    // initial zero.
    CLinearInterpolation2D grid(static_cast<int>(xKeys.size()) + 1, static_cast<int>(yKeys.size()) + 1);
    for (std::size_t i = 0; i < xKeys.size(); ++i) grid.SetAt(static_cast<int>(i) + 1, 0, xKeys[i]);
    for (std::size_t j = 0; j < yKeys.size(); ++j) grid.SetAt(0, static_cast<int>(j) + 1, yKeys[j]);
    // f is called once for each pair of keys, so a function that ignores its arguments and draws
    // random numbers still gives every entry its own fixed value.
    for (std::size_t i = 0; i < xKeys.size(); ++i) {
        for (std::size_t j = 0; j < yKeys.size(); ++j) {
            grid.SetAt(static_cast<int>(i) + 1, static_cast<int>(j) + 1, f(xKeys[i], yKeys[j]));
        }
    }
    return grid;
}

// One cell: x keys 0 and 2, y keys 0 and 4, corners 1, 3 (x = 2), 7 (both
// upper), 5 (y = 4).
CLinearInterpolation2D OneCell() {
    CLinearInterpolation2D grid(3, 3);
    // The first index belongs to x. Row 0 is the unused corner followed by the y keys 0 and 4, and
    // each later row starts with its x key: {2, 3, 7} means x = 2 with z = 3 at y = 0 and z = 7 at
    // y = 4.
    const double values[3][3] = {{0.0, 0.0, 4.0}, {0.0, 1.0, 5.0}, {2.0, 3.0, 7.0}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) grid.SetAt(i, j, values[i][j]);
    }
    return grid;
}

}  // namespace

TEST(LinearInterpolation2D, SizesAndElementAccess) {
    // The default grid has a single element. DBL_MAX marks anything outside the grid and is also
    // the answer of a lookup that has no result.
    CLinearInterpolation2D standard;
    EXPECT_EQ(standard.GetAt(0, 0), 0.0);
    EXPECT_EQ(standard.GetAt(0, 1), DBL_MAX);
    EXPECT_FALSE(standard.bHasATable());
    // Sizes below one are raised to one, so this grid behaves like the default one.
    const CLinearInterpolation2D raised(-4, 0);
    EXPECT_EQ(raised.GetAt(0, 0), 0.0);
    EXPECT_EQ(raised.GetAt(1, 0), DBL_MAX);

    CLinearInterpolation2D grid(2, 3);
    EXPECT_TRUE(grid.bHasATable());
    grid.SetAt(1, 2, 9.0);
    EXPECT_EQ(grid.GetAt(1, 2), 9.0);
    // Each pair is just one step outside in one direction. The write must be dropped without an
    // error and the read must give the missing value.
    for (auto [i, j] : std::initializer_list<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 3}}) {
        grid.SetAt(i, j, 5.0);
        EXPECT_EQ(grid.GetAt(i, j), DBL_MAX) << i << ", " << j;
    }
    // The whole grid is read again because a stray write could land inside it: with rows of three
    // stored one after another, (0, 3) would be the place of (1, 0).
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(grid.GetAt(i, j), i == 1 && j == 2 ? 9.0 : 0.0);
    }
}

TEST(LinearInterpolation2D, UnusableTablesGiveTheMissingValue) {
    // This grid has one x key and one y key. That is enough for bHasATable, but interpolation
    // needs two keys on each axis to form a cell.
    CLinearInterpolation2D twoByTwo(2, 2);
    twoByTwo.SetAt(1, 0, 1.0);
    twoByTwo.SetAt(0, 1, 1.0);
    EXPECT_TRUE(twoByTwo.bHasATable());
    EXPECT_EQ(twoByTwo.GetZ(1.0, 1.0, false), DBL_MAX);

    CLinearInterpolation2D equalY = OneCell();
    // Both y keys are now 0. The cell has no height, and the formula would divide by zero.
    equalY.SetAt(0, 2, 0.0);
    EXPECT_EQ(equalY.GetZ(1.0, 1.0, false), DBL_MAX);
    CLinearInterpolation2D equalX = OneCell();
    equalX.SetAt(2, 0, 0.0);
    EXPECT_EQ(equalX.GetZ(1.0, 1.0, true), DBL_MAX);
    // The first two keys ascend and the third turns back. The requested x = 0.5 lies in the
    // orderly first cell, yet one key out of order makes the whole table unusable.
    const CLinearInterpolation2D unsortedX = Grid({0.0, 2.0, 1.0}, {0.0, 1.0}, [](double, double) { return 1.0; });
    EXPECT_EQ(CLinearInterpolation2D(unsortedX).GetZ(0.5, 0.5, false), DBL_MAX);
    EXPECT_EQ(CLinearInterpolation2D().GetZ(0.0, 0.0, false), DBL_MAX);
}

TEST(LinearInterpolation2D, OneCellGivesCornersCentreAndEdges) {
    CLinearInterpolation2D grid = OneCell();
    struct Case {
        double x, y, z;
    };
    // The centre is the mean of the four corners, (1 + 3 + 7 + 5) / 4 = 4, and the middle of an
    // edge is the mean of its two ends. The arguments lie in or on the cell, so both modes have to
    // agree.
    const Case cases[] = {
        {0.0, 0.0, 1.0}, {2.0, 0.0, 3.0}, {2.0, 4.0, 7.0}, {0.0, 4.0, 5.0}, {1.0, 2.0, 4.0},
        {1.0, 0.0, 2.0}, {2.0, 2.0, 5.0}, {1.0, 4.0, 6.0}, {0.0, 2.0, 3.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.GetZ(c.x, c.y, false), c.z) << c.x << ", " << c.y;
        EXPECT_EQ(grid.GetZ(c.x, c.y, true), c.z) << c.x << ", " << c.y;
    }
}

TEST(LinearInterpolation2D, ClampsOrExtrapolatesEachAxis) {
    // The function is linear in x and y, so bilinear interpolation reproduces it, and
    // extrapolation continues it beyond the keys. The expected values therefore follow directly
    // from 2x + y.
    CLinearInterpolation2D grid = Grid({0.0, 1.0, 2.0}, {10.0, 20.0}, [](double x, double y) { return 2.0 * x + y; });
    // The same surface with both key sequences reversed. Descending keys are valid, and clamping
    // must still pick the end nearest to the argument.
    CLinearInterpolation2D descending =
        Grid({2.0, 1.0, 0.0}, {20.0, 10.0}, [](double x, double y) { return 2.0 * x + y; });
    struct Case {
        double x, y, clamped, extrapolated;
    };
    // Each axis is clamped for itself. In the last row (-1, 40) becomes (0, 20) and gives 20,
    // while extrapolation uses the arguments as they are: -2 + 40 = 38.
    const Case cases[] = {
        {0.5, 15.0, 16.0, 16.0}, {-1.0, 15.0, 15.0, 13.0}, {3.0, 15.0, 19.0, 21.0},
        {0.5, 0.0, 11.0, 1.0},   {0.5, 30.0, 21.0, 31.0},  {-1.0, 40.0, 20.0, 38.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(grid.GetZ(c.x, c.y, false), c.clamped, 1e-12) << c.x << ", " << c.y;
        EXPECT_NEAR(grid.GetZ(c.x, c.y, true), c.extrapolated, 1e-12) << c.x << ", " << c.y;
        EXPECT_NEAR(descending.GetZ(c.x, c.y, false), c.clamped, 1e-12) << c.x << ", " << c.y;
        EXPECT_NEAR(descending.GetZ(c.x, c.y, true), c.extrapolated, 1e-12) << c.x << ", " << c.y;
    }
}

TEST(LinearInterpolation2D, FormulaKeepsItsOrderOfOperations) {
    CLinearInterpolation2D grid(3, 3);
    // The x keys are 1.0 and 3.2, the y keys 2.0 and 2.8. They and the values mostly have no exact
    // binary form, so different orders of the same operations round differently.
    const double values[3][3] = {{0.0, 2.0, 2.8}, {1.0, 2.3, 1.8}, {3.2, 1.3, 1.9}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) grid.SetAt(i, j, values[i][j]);
    }
    // The weights (1 ± ξ)·0.25·(1 ± η) with ξ = 2 / (x' − x)·(x − x) − 1;
    // the usual (1 − t)-weights would round to another last bit.
    EXPECT_EQ(grid.GetZ(2.4, 2.6, false), 0x1.d04a7904a7906p+0);
}

TEST(LinearInterpolation2D, BinarySearchFindsTheCellAWalkFinds) {
    // Random values make a wrong cell show: each result is recomputed with
    // the cell that walking the keys from the start selects.
    std::mt19937 random(77);
    // The spacing is never below 0.1, so the keys stay strictly monotonic and the generated tables
    // are usable.
    std::uniform_real_distribution<double> spacing(0.1, 2.0);
    std::uniform_real_distribution<double> value(-20.0, 20.0);
    for (int round = 0; round < 40; ++round) {
        std::vector<double> xKeys{value(random)}, yKeys{value(random)};
        // The number of keys runs from 2 to 10 for x and from 2 to 6 for y, so the search meets
        // single cells as well as longer tables.
        const int nx = 2 + round % 9, ny = 2 + round % 5;
        // The direction of x changes with each round, that of y follows a cycle of three. Rounds 0
        // to 3 already cover the four combinations of ascending and descending.
        for (int i = 1; i < nx; ++i) xKeys.push_back(xKeys.back() + (round % 2 ? spacing(random) : -spacing(random)));
        for (int j = 1; j < ny; ++j) yKeys.push_back(yKeys.back() + (round % 3 ? spacing(random) : -spacing(random)));
        auto f = [&](double, double) { return value(random); };
        CLinearInterpolation2D grid = Grid(xKeys, yKeys, f);
        for (int probe = 0; probe < 30; ++probe) {
            // The arguments reach from -30 to 30 while the first keys lie within 20 of zero, so
            // probes can fall outside the keys on either side.
            const double x = value(random) * 1.5, y = value(random) * 1.5;
            // Walk for the first key at or beyond the argument, as the table defines it.
            auto walk = [](const std::vector<double>& keys, double v, bool extrapolate, double& used) {
                // The first two keys decide the direction. That is enough because the keys were
                // generated strictly monotonic.
                const bool ascending = keys[1] > keys[0];
                const double first = keys.front(), last = keys.back();
                const bool below = ascending ? v < first : v > first;
                const bool beyond = ascending ? v > last : v < last;
                // The cell is chosen with the clamped value in both modes, so extrapolation
                // continues the outermost cell. Only the value handed back in used differs.
                const double clamped = below ? first : beyond ? last : v;
                used = extrapolate ? v : clamped;
                std::size_t k = 0;
                while (k < keys.size() && (ascending ? keys[k] < clamped : keys[k] > clamped)) ++k;
                // The result is the index of the cell's upper key. An argument on the first key
                // stops at 0, which has no key before it, so the first cell is used: with keys 0,
                // 1, 2 both v = 0 and v = 1 give 1.
                return k == keys.size() || k == 0 ? std::size_t{1} : k;
            };
            for (bool extrapolate : {false, true}) {
                double xUsed, yUsed;
                const std::size_t i = walk(xKeys, x, extrapolate, xUsed);
                const std::size_t j = walk(yKeys, y, extrapolate, yUsed);
                // xi runs from -1 at the lower key to 1 at the upper one and leaves that range
                // when extrapolating. The operations stand in the same order as in the class,
                // because the results are compared to the last bit.
                const double xi = 2.0 / (xKeys[i] - xKeys[i - 1]) * (xUsed - xKeys[i - 1]) - 1.0;
                const double eta = 2.0 / (yKeys[j] - yKeys[j - 1]) * (yUsed - yKeys[j - 1]) - 1.0;
                // Shifts key indices to grid indices, since row 0 and column 0 of the grid hold
                // the keys.
                const auto z = [&](std::size_t a, std::size_t b) {
                    return grid.GetAt(static_cast<int>(a) + 1, static_cast<int>(b) + 1);
                };
                // The corners are added in a fixed order around the cell. Floating-point addition
                // is not associative, so another order could change the last bit.
                const double expected = (1.0 - xi) * 0.25 * (1.0 - eta) * z(i - 1, j - 1) +
                                        (1.0 + xi) * 0.25 * (1.0 - eta) * z(i, j - 1) +
                                        (1.0 + xi) * 0.25 * (1.0 + eta) * z(i, j) +
                                        (1.0 - xi) * 0.25 * (1.0 + eta) * z(i - 1, j);
                EXPECT_EQ(grid.GetZ(x, y, extrapolate), expected) << "round " << round;
            }
        }
    }
}

TEST(LinearInterpolation2D, CallersRowsAreReadAtEveryCall) {
    double values[3][3] = {{0.0, 0.0, 4.0}, {0.0, 1.0, 5.0}, {2.0, 3.0, 7.0}};
    // The grid works on the caller's array and takes no copy, so the array has to be one
    // contiguous block, row after row, and must outlive the grid.
    CLinearInterpolation2D grid(3, 3, &values[0][0]);
    EXPECT_EQ(grid.GetZ(1.0, 2.0, false), 4.0);
    values[2][2] = 11.0;
    EXPECT_EQ(grid.GetZ(2.0, 4.0, false), 11.0);
    // Both y keys are now 0. The grid cannot see this change happen, so the keys have to be
    // checked at each lookup, even after earlier ones succeeded.
    values[0][2] = 0.0;
    EXPECT_EQ(grid.GetZ(1.0, 2.0, false), DBL_MAX);
    values[0][2] = 4.0;
    // Writing goes through to the caller's array as well.
    grid.SetAt(1, 1, 2.0);
    EXPECT_EQ(values[1][1], 2.0);

    // A copy gets rows of its own. It holds the values of this moment, 11 at (2, 2), and no longer
    // follows the caller's array.
    CLinearInterpolation2D copy(grid);
    values[2][2] = -100.0;
    EXPECT_EQ(copy.GetAt(2, 2), 11.0);
    EXPECT_EQ(copy.GetZ(2.0, 4.0, false), 11.0);

    // Without a caller's array the grid makes its own rows, filled with zeros, in the size asked
    // for.
    const CLinearInterpolation2D zeroed(3, 2, nullptr);
    EXPECT_EQ(zeroed.GetAt(2, 1), 0.0);
    EXPECT_EQ(zeroed.GetAt(3, 0), DBL_MAX);
}

TEST(LinearInterpolation2D, OwnRowsAreCheckedAgainAfterAChange) {
    CLinearInterpolation2D grid = OneCell();
    EXPECT_EQ(grid.GetZ(1.0, 2.0, false), 4.0);
    // The table has just passed its check, so a result remembered from the first lookup would be
    // out of date here and must be dropped when a key changes.
    grid.SetAt(2, 0, 0.0);
    EXPECT_EQ(grid.GetZ(1.0, 2.0, false), DBL_MAX);
    // The x keys are now 0 and -2, a valid descending table. The point (-1, 2) is the centre of
    // the cell and gives the mean 4 again.
    grid.SetAt(2, 0, -2.0);
    EXPECT_EQ(grid.GetZ(-1.0, 2.0, false), 4.0);
}

TEST(LinearInterpolation2D, CopiesAndSelfAssignment) {
    CLinearInterpolation2D grid = OneCell();
    const CLinearInterpolation2D fromPointer(&grid);
    // A null source gives the default grid of one element instead of failing.
    const CLinearInterpolation2D fromNull(static_cast<const CLinearInterpolation2D*>(nullptr));
    EXPECT_EQ(CLinearInterpolation2D(fromPointer).GetZ(1.0, 2.0, false), 4.0);
    EXPECT_EQ(fromNull.GetAt(0, 0), 0.0);
    EXPECT_EQ(fromNull.GetAt(0, 1), DBL_MAX);

    // The target starts larger than the source. Afterwards row 3 lies outside, so assignment takes
    // over the size and not just the values.
    CLinearInterpolation2D assigned(5, 5);
    assigned = grid;
    EXPECT_EQ(assigned.GetAt(3, 0), DBL_MAX);
    EXPECT_EQ(assigned.GetZ(1.0, 2.0, false), 4.0);
    // Through the reference, source and target are the same object. An assignment that released
    // its rows before copying would lose the table.
    CLinearInterpolation2D& alias = grid;
    grid = alias;
    EXPECT_EQ(grid.GetAt(2, 2), 7.0);
    EXPECT_EQ(grid.GetZ(1.0, 2.0, false), 4.0);
}
