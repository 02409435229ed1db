// kovRandom: ranges, fixed values and the three ways of filling values.
#include <tresk/core/codecs/Random.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Draws numbers from both sources and checks their ranges, then the ways of receiving them: a
// resized CArray, an array allocated for a null pointer, or the caller's own array. The range
// tests loop over this list, so both sources must keep the same rules.
const kovRandom::enRandom kSources[] = {kovRandom::eMersenneTwister, kovRandom::eRandomDevice};

TEST(Random, IntegersStayInTheClosedRangeAndReachBothEnds) {
    for (const kovRandom::enRandom source : kSources) {
        CArray<int> values;
        // With 2000 draws from seven values, the chance of missing a given one is (6/7)^2000,
        // practically zero.
        kovRandom::generateRndNumbers(values, 2000, -3, 3, source);
        ASSERT_EQ(values.GetSize(), 2000);
        std::set<int> seen;
        for (INT_PTR i = 0; i < values.GetSize(); ++i) seen.insert(values[i]);
        EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
        EXPECT_EQ(kovRandom::generateRndNumber(5, 5, source), 5);
        // Reversed bounds are accepted and mean the range 7 to 9.
        const int swapped = kovRandom::generateRndNumber(9, 7, source);
        EXPECT_TRUE(swapped >= 7 && swapped <= 9);
    }
}

TEST(Random, DoublesStayInTheHalfOpenRange) {
    for (const kovRandom::enRandom source : kSources) {
        // A null pointer asks the function to allocate the array. The caller then owns it and must
        // free it with delete[].
        double* values = nullptr;
        kovRandom::generateRndNumbers(values, 1000, 2.0, 4.0, source);
        ASSERT_NE(values, nullptr);
        const std::unique_ptr<double[]> owned(values);
        double low = 4.0, high = 2.0;
        for (int i = 0; i < 1000; ++i) {
            EXPECT_GE(values[i], 2.0);
            EXPECT_LT(values[i], 4.0);
            low = std::min(low, values[i]);
            high = std::max(high, values[i]);
        }
        // Each end check covers a twentieth of the range, so 1000 draws miss one with a chance of
        // about 0.95^1000.
        EXPECT_LT(low, 2.1);
        EXPECT_GT(high, 3.9);
        EXPECT_EQ(kovRandom::generateRndNumber(1.5, 1.5, source), 1.5);
    }
}

TEST(Random, CallersArraysAreFilledInPlace) {
    int values[4] = {100, 100, 100, 100};
    // The function takes the pointer by reference, so it needs a variable. Being non-null, it is
    // filled in place and not replaced.
    int* target = values;
    kovRandom::generateRndNumbers(target, 3, 0, 1, kovRandom::eMersenneTwister);
    EXPECT_EQ(target, values);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(values[i] == 0 || values[i] == 1);
    // The element after the requested three keeps its value, which lies outside the drawn range.
    EXPECT_EQ(values[3], 100);

    int* none = nullptr;
    kovRandom::generateRndNumbers(none, 0, 0, 1, kovRandom::eMersenneTwister);
    EXPECT_EQ(none, nullptr);
    CArray<double> doubles;
    doubles.SetSize(5);
    // A negative count empties the array, dropping the five elements it had.
    kovRandom::generateRndNumbers(doubles, -1, 0.0, 1.0, kovRandom::eRandomDevice);
    EXPECT_EQ(doubles.GetSize(), 0);
}

}  // namespace
