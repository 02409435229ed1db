// Tests of StringUtils::DoubleToString.
#include <tresk/core/strings/StringUtils.h>

#include <gtest/gtest.h>

namespace {

// Checks fixed-point output without an exponent. With 0 or -1 decimals the number gets just the
// digits it needs, so 2.0 gives "2", while 2.5 with three decimals gives "2.500". A tiny negative
// value keeps its sign as "-0".
TEST(StringUtils, DoubleToStringWritesFixedPoint) {
    struct Case {
        double value;
        int decimals;
        bool decimalComma;
        const wchar_t* text;
    } cases[] = {
        {1.005, 0, false, L"1.005"},  {3.14159, 2, true, L"3,14"}, {-0.0000001, 0, false, L"-0"},
        {2.5, 0, false, L"2.5"},      {2.0, 0, false, L"2"},       {100.0, 0, false, L"100"},
        {0.0000001, 0, false, L"0"},  {0.0, -1, false, L"0"},      {2.5, 3, false, L"2.500"},
        {1234.5, 0, true, L"1234,5"}, {0.125, 2, false, L"0.12"},  {1e20, 0, false, L"100000000000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::DoubleToString(c.value, c.decimals, c.decimalComma), c.text) << c.value;
    }
}

}  // namespace
