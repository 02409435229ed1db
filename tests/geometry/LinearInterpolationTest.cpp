// Tests of CLinearInterpolation: table checks, clamping and extrapolation,
// editing, sorting and copies.
#include <tresk/geometry/LinearInterpolation.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <tresk/platform/base/Exceptions.h>

namespace {

// The points are stored in the order given, without sorting, so the tests can build unsorted
// tables and tables with equal keys.
CLinearInterpolation Table(std::initializer_list<std::pair<double, double>> points) {
    CLinearInterpolation table;
    for (const auto& [x, y] : points) table.Add(x, y);
    return table;
}

// GetY with the segment found by walking the points from the start.
double GetYByWalking(const std::vector<std::pair<double, double>>& points, double x, bool extrapolate) {
    // At least two points are needed, strictly ordered by x, so that the first two tell the
    // direction.
    const bool ascending = points[1].first > points[0].first;
    const double first = points.front().first, last = points.back().first;
    const bool below = ascending ? x < first : x > first;
    const bool beyond = ascending ? x > last : x < last;
    const double clamped = below ? first : beyond ? last : x;
    if (!extrapolate) x = clamped;
    // The segment is searched with a value inside the keys even when extrapolating, so an outside
    // argument uses the first or last segment. x itself stays unclamped for the formula.
    const double searched = below || beyond ? clamped : x;
    std::size_t upper = 0;
    while (upper < points.size() && (ascending ? points[upper].first < searched : points[upper].first > searched))
        ++upper;
    // upper is the first point at or beyond the value. On the first key it is 0 and has no
    // predecessor, so the first segment is used. A value equal to an inner key belongs to the
    // segment that ends there.
    if (upper == points.size() || upper == 0) upper = 1;
    const auto& [xi, yi] = points[upper - 1];
    const auto& [xj, yj] = points[upper];
    // t is 0 at the lower point and 1 at the upper one, and lies outside that range when
    // extrapolating. With descending keys both differences change sign, so no separate case is
    // needed.
    const double t = (x - xi) / (xj - xi);
    return yj * t + (1.0 - t) * yi;
}

}  // namespace

TEST(LinearInterpolation, AnswersOfSmallTables) {
    struct Case {
        const char* what;
        CLinearInterpolation table;
        double x;
        double clamped, extrapolated;
    };
    // DBL_MAX means that there is no answer. One point is enough for clamping but gives no slope
    // to extrapolate. In "descending below" t = (-5 - 10) / (0 - 10) = 1.5, and 0·1.5 + (1 -
    // 1.5)·100 = -50. In "equal later keys" the argument lies in the intact first segment, yet the
    // whole table is rejected.
    const Case cases[] = {
        {"empty", {}, 1.0, DBL_MAX, DBL_MAX},
        {"one point", Table({{2.0, 7.0}}), 1.0, 7.0, DBL_MAX},
        {"inside", Table({{0.0, 0.0}, {10.0, 100.0}}), 5.0, 50.0, 50.0},
        {"below", Table({{0.0, 0.0}, {10.0, 100.0}}), -5.0, 0.0, -50.0},
        {"beyond", Table({{0.0, 0.0}, {10.0, 100.0}}), 20.0, 100.0, 200.0},
        {"descending inside", Table({{10.0, 100.0}, {0.0, 0.0}}), 5.0, 50.0, 50.0},
        {"descending below", Table({{10.0, 100.0}, {0.0, 0.0}}), -5.0, 0.0, -50.0},
        {"descending beyond", Table({{10.0, 100.0}, {0.0, 0.0}}), 20.0, 100.0, 200.0},
        {"interior key", Table({{0.0, 1.0}, {1.0, 3.0}, {2.0, -4.0}}), 1.0, 3.0, 3.0},
        {"first key", Table({{0.0, 1.0}, {1.0, 3.0}, {2.0, -4.0}}), 0.0, 1.0, 1.0},
        {"last key", Table({{0.0, 1.0}, {1.0, 3.0}, {2.0, -4.0}}), 2.0, -4.0, -4.0},
        {"equal keys", Table({{0.0, 0.0}, {0.0, 5.0}, {1.0, 1.0}}), 0.5, DBL_MAX, DBL_MAX},
        {"equal later keys", Table({{0.0, 0.0}, {1.0, 5.0}, {1.0, 1.0}}), 0.5, DBL_MAX, DBL_MAX},
        {"unsorted", Table({{0.0, 0.0}, {5.0, 50.0}, {3.0, 30.0}}), 1.0, DBL_MAX, DBL_MAX},
        {"NaN key", Table({{0.0, 0.0}, {NAN, 50.0}, {3.0, 30.0}}), 1.0, DBL_MAX, DBL_MAX},
    };
    for (const Case& c : cases) {
        CLinearInterpolation table = c.table;
        EXPECT_EQ(table.GetY(c.x, false), c.clamped) << c.what;
        EXPECT_EQ(table.GetY(c.x, true), c.extrapolated) << c.what;
    }
}

TEST(LinearInterpolation, FormulaKeepsItsOrderOfOperations) {
    // y_j·t + (1 − t)·y_i; y_i + t·(y_j − y_i) would round to another last bit.
    CLinearInterpolation table = Table({{1.1, 2.6}, {3.4, 2.4}});
    // The expected value is a hexadecimal literal, which fixes all bits of the result, and
    // EXPECT_EQ allows no deviation.
    EXPECT_EQ(table.GetY(3.2, false), 0x1.356d1408e7836p+1);
}

TEST(LinearInterpolation, BinarySearchFindsTheSegmentAWalkFinds) {
    std::mt19937 random(20240517);
    // Steps of at least 0.01 keep the keys strictly monotonic, as both the table and GetYByWalking
    // require.
    std::uniform_real_distribution<double> spacing(0.01, 3.0);
    std::uniform_real_distribution<double> value(-50.0, 50.0);
    for (int round = 0; round < 200; ++round) {
        const bool ascending = round % 2 == 0;
        // The size runs from 2 to 38 points, so the search halves ranges of even and odd length
        // down to the single segment.
        const int count = 2 + round % 37;
        std::vector<std::pair<double, double>> points;
        double x = value(random);
        CLinearInterpolation table;
        for (int i = 0; i < count; ++i) {
            points.emplace_back(x, value(random));
            // The y value is taken from the stored point. Drawing again would give the table and
            // the reference different data.
            table.Add(x, points.back().second);
            x += ascending ? spacing(random) : -spacing(random);
        }
        std::vector<double> arguments;
        // The keys themselves are used as arguments because an off-by-one in the search shows most
        // easily where two segments meet.
        for (const auto& point : points) arguments.push_back(point.first);
        // Doubling stretches the arguments to the range from -100 to 100, so some can fall outside
        // the keys and exercise clamping and extrapolation.
        for (int i = 0; i < 20; ++i) arguments.push_back(value(random) * 2.0);
        for (double argument : arguments) {
            for (bool extrapolate : {false, true}) {
                EXPECT_EQ(table.GetY(argument, extrapolate), GetYByWalking(points, argument, extrapolate))
                    << "round " << round << " x " << argument;
            }
        }
    }
}

TEST(LinearInterpolation, NaNArgumentGivesNaN) {
    CLinearInterpolation table = Table({{0.0, 0.0}, {10.0, 100.0}});
    // A NaN argument is passed on as NaN and not reported as DBL_MAX, which stands for an unusable
    // table. NaN compares false with both ends, so clamping does not catch it.
    EXPECT_TRUE(std::isnan(table.GetY(NAN, false)));
    EXPECT_TRUE(std::isnan(table.GetY(NAN, true)));
}

TEST(LinearInterpolation, ChangesAreCheckedAgain) {
    CLinearInterpolation table = Table({{0.0, 0.0}, {10.0, 100.0}});
    EXPECT_EQ(table.GetY(5.0, false), 50.0);
    // The keys are now 0 and 0. The first lookup has already accepted the table, so the change
    // must cause a new check.
    table.SetAtXArray(1, 0.0);
    EXPECT_EQ(table.GetY(5.0, false), DBL_MAX);
    // The keys are 0 and 20 and the table is usable again: 5 is a quarter of the way, which gives
    // 25, and 10 once the upper y is 40.
    table.SetAtXArray(1, 20.0);
    EXPECT_EQ(table.GetY(5.0, false), 25.0);
    table.SetAtYArray(1, 40.0);
    EXPECT_EQ(table.GetY(5.0, false), 10.0);
    // Add appends at the end, so 15 comes after 20 and breaks the ascending order.
    table.Add(15.0, 0.0);
    EXPECT_EQ(table.GetY(5.0, false), DBL_MAX);
    table.reset();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.GetY(5.0, true), DBL_MAX);
}

TEST(LinearInterpolation, ElementAccess) {
    CLinearInterpolation table = Table({{1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}});
    EXPECT_EQ(table.getSize(), 3);
    EXPECT_EQ(table.GetAtXArray(1), 2.0);
    EXPECT_EQ(table.GetAtYArray(2), 30.0);
    EXPECT_EQ(table.firstX(), 1.0);
    EXPECT_EQ(table.firstY(), 10.0);
    EXPECT_EQ(table.lastX(), 3.0);
    EXPECT_EQ(table.lastY(), 30.0);
    // An index beyond the end appends one point instead of filling the gap: the new point gets
    // index 3, not 7. Its other coordinate is 0.
    table.SetAtXArray(7, 2.0);
    ASSERT_EQ(table.getSize(), 4);
    EXPECT_EQ(table.GetAtXArray(3), 2.0);
    EXPECT_EQ(table.GetAtYArray(3), 0.0);
    // An index equal to the size appends as well, this time with x = 0.
    table.SetAtYArray(4, 5.0);
    ASSERT_EQ(table.getSize(), 5);
    EXPECT_EQ(table.GetAtXArray(4), 0.0);
    EXPECT_EQ(table.GetAtYArray(4), 5.0);

    const CLinearInterpolation empty;
    // On an empty table the first and last values are 0 and raise nothing, unlike access by index.
    EXPECT_EQ(empty.firstX(), 0.0);
    EXPECT_EQ(empty.lastY(), 0.0);
}

TEST(LinearInterpolation, BadIndexRaisesTheInvalidArgumentException) {
    CLinearInterpolation table = Table({{1.0, 10.0}, {2.0, 20.0}});
    // The exception is thrown as a pointer, as is usual in MFC, so a handler has to catch
    // CInvalidArgException* and not a reference.
    EXPECT_THROW(table.GetAtXArray(-1), CInvalidArgException*);
    EXPECT_THROW(table.GetAtXArray(2), CInvalidArgException*);
    EXPECT_THROW(table.GetAtYArray(2), CInvalidArgException*);
    // For writing only negative indices are errors, since an index past the end appends. The size
    // check below shows that the rejected calls added nothing.
    EXPECT_THROW(table.SetAtXArray(-1, 0.0), CInvalidArgException*);
    EXPECT_THROW(table.SetAtYArray(-1, 0.0), CInvalidArgException*);
    EXPECT_EQ(table.getSize(), 2);
}

TEST(LinearInterpolation, ChangeXandYInvertsTheTable) {
    CLinearInterpolation table = Table({{0.0, 0.0}, {1.0, 10.0}, {2.0, 30.0}});
    // The swapped table is usable because the y values 0, 10, 30 are strictly ascending and can
    // serve as keys. 20 lies halfway between 10 and 30, so the result is halfway between 1 and 2.
    table.changeXandY();
    EXPECT_EQ(table.GetAtXArray(2), 30.0);
    EXPECT_EQ(table.GetAtYArray(2), 2.0);
    EXPECT_EQ(table.GetY(20.0, false), 1.5);
}

TEST(LinearInterpolation, SortRemovesThePointBeforeACloseSuccessor) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> points;
        double tolerance;
        std::vector<double> keptX;
    };
    // After sorting, a point is dropped when its successor is closer than the tolerance. In the
    // run 0, 0.6, 1.2 both 0 and 0.6 have such a successor, so only 1.2 stays; keeping the first
    // point instead would leave 0 and 1.2. A distance equal to the tolerance is kept.
    const Case cases[] = {
        {"unsorted", {{0.0, 0.0}, {5.0, 50.0}, {3.0, 30.0}}, 1e-9, {0.0, 3.0, 5.0}},
        {"run of close keys", {{1.2, 0.0}, {0.0, 0.0}, {0.6, 0.0}}, 1.0, {1.2}},
        {"close pair then gap", {{2.0, 0.0}, {0.6, 0.0}, {0.0, 0.0}}, 1.0, {0.6, 2.0}},
        {"exactly the tolerance apart", {{0.0, 0.0}, {0.5, 0.0}}, 0.5, {0.0, 0.5}},
        {"single point", {{4.0, 1.0}}, 10.0, {4.0}},
        {"NaN key sorts last", {{NAN, 0.0}, {1.0, 0.0}, {0.0, 0.0}}, 1e-9, {0.0, 1.0, NAN}},
    };
    for (const Case& c : cases) {
        CLinearInterpolation table;
        for (const auto& [x, y] : c.points) table.Add(x, y);
        table.sort(c.tolerance);
        // The loop below reads keptX by the table's index, so a wrong size has to end the test
        // here.
        ASSERT_EQ(table.getSize(), static_cast<int>(c.keptX.size())) << c.what;
        for (int i = 0; i < table.getSize(); ++i) {
            // NaN is not equal to itself, so the kept NaN key needs a check of its own.
            if (std::isnan(c.keptX[i])) EXPECT_TRUE(std::isnan(table.GetAtXArray(i))) << c.what;
            else EXPECT_EQ(table.GetAtXArray(i), c.keptX[i]) << c.what;
        }
    }
}

TEST(LinearInterpolation, SortMakesATableWithEqualKeysUsable) {
    CLinearInterpolation table = Table({{0.0, 0.0}, {0.0, 5.0}, {1.0, 1.0}});
    EXPECT_EQ(table.GetY(0.5, false), DBL_MAX);
    table.sort(1e-9);
    ASSERT_EQ(table.getSize(), 2);
    EXPECT_EQ(table.GetAtXArray(0), 0.0);
    const double kept = table.GetAtYArray(0);
    // Two points share the key 0, and the test does not fix which of them comes first after
    // sorting, so either y may remain.
    EXPECT_TRUE(kept == 0.0 || kept == 5.0);
    // The argument is halfway between the keys 0 and 1, so the result is the mean of 1 and
    // whichever y was kept.
    EXPECT_EQ(table.GetY(0.5, false), 0.5 * 1.0 + 0.5 * kept);
}

TEST(LinearInterpolation, CopiesAreIndependentAndSelfAssignmentKeepsTheTable) {
    CLinearInterpolation table = Table({{0.0, 0.0}, {10.0, 100.0}});
    const CLinearInterpolation copy(table);
    const CLinearInterpolation fromPointer(&table);
    const CLinearInterpolation fromNull(static_cast<const CLinearInterpolation*>(nullptr));
    // The source is changed only after the copies were made, so a copy that shared its storage
    // would show 200.
    table.SetAtYArray(1, 200.0);
    EXPECT_EQ(copy.GetAtYArray(1), 100.0);
    EXPECT_EQ(fromPointer.GetAtYArray(1), 100.0);
    EXPECT_TRUE(fromNull.isEmpty());

    CLinearInterpolation assigned;
    assigned = table;
    EXPECT_EQ(assigned.GetY(5.0, false), 100.0);
    // The reference makes the table its own source. Clearing the target before copying would leave
    // it empty, which the size check would catch before the lookup.
    CLinearInterpolation& alias = table;
    table = alias;
    ASSERT_EQ(table.getSize(), 2);
    EXPECT_EQ(table.GetY(5.0, false), 100.0);
}
