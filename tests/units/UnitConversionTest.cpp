// Unit conversion: the rules of the groups, the temperature offsets, the
// exact bits of the rules' order of operations, the pairs that are never
// converted and the setting forms.
#include <tresk/units/UnitConversion.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <tresk/units/UnitSetting.h>

namespace {

using kovUnits::convertToBaseUnit;
using kovUnits::unitTrans;

double Trans(double x, int from, int to) { return unitTrans(x, static_cast<enUnit>(from), static_cast<enUnit>(to)); }

struct Conversion {
    double x;
    int from;
    int to;
    double expected;
};

TEST(UnitConversion, ConvertsBetweenUnitsOfAGroup) {
    const Conversion cases[] = {
        {1000, 1004, 1001, 1},          {1, 1001, 1004, 1000},          {1, 2005, 2001, 0.83612736},
        {1, 2006, 2001, 0.09290304},    {1, 3007, 3001, 0.0283168466},  {1, 27007, 27001, 3600000},
        {1, 27006, 27005, 3600},        {1, 14002, 14001, 35.3146667},  {2, 14006, 14001, 20.6994},
        {1, 9004, 9001, 3.8156},        {300, 5001, 5004, 540},         {540, 5004, 5001, 300},
        {0, 5002, 5001, 273.15},        {212, 5003, 5002, 100},         {1, 19006, 19003, 1000},
        {3.6, 15001, 15003, 1},         {1, 4004, 4001, 0.45359237},    {180, 23001, 23003, 3.14159265},
        {1, 100002, 100001, 0.857},     {0.857, 100001, 100002, 1},     {1, 28002, 28001, 1000},
    };
    for (const Conversion& c : cases) {
        EXPECT_NEAR(Trans(c.x, c.from, c.to), c.expected, std::fabs(c.expected) * 1e-5 + 1e-12)
            << c.x << " from " << c.from << " to " << c.to;
    }
}

// Per-second and per-cubic-foot rules scale with the value like all others.
TEST(UnitConversion, RulesWithAFactorFirstScaleWithTheValue) {
    for (int from : {8007, 9006, 10003, 10005, 11005, 14004, 14006, 20004, 20005}) {
        EXPECT_DOUBLE_EQ(Trans(2, from, from / 1000 * 1000 + 1), 2 * Trans(1, from, from / 1000 * 1000 + 1)) << from;
    }
}

// Expected bits worked out by applying each rule's operations in its order;
// the values are chosen so that another order would give other bits.
TEST(UnitConversion, ResultsAreTheBitsOfTheRulesOrderOfOperations) {
    const Conversion cases[] = {
        {3.3, 7004, 7001, 0x1.eb404ea4a8c16p+1},
        {1.1, 8005, 8001, 0x1.b8a60e85005ffp+3},
        {0.7, 9004, 9001, 0x1.55e1177b6623ep+1},
        {1.1, 10004, 10001, 0x1.8fbfeee8b0915p+2},
        {1, 3008, 3001, 0x1.12ede769c18b2p-16},
        {2.5, 20004, 20001, 0x1.405e884fd3c1ep+5},
        {2.5, 15007, 15010, 0x1.06fcace220de1p+16},
        {2.5, 2007, 2006, 0x1.1c71c71c68011p-6},
        {20, 5002, 5003, 67.99999999999994},
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Trans(c.x, c.from, c.to)), std::bit_cast<std::uint64_t>(c.expected))
            << c.x << " from " << c.from << " to " << c.to;
    }
}

// Every pair of codes of the thousands with rules, against the definition:
// the value in the base unit divided by the target's value of 1.0 in the
// base unit, to the bit; group ids and codes of other thousands keep the
// value. Absolute temperatures convert by offsets (tested above).
TEST(UnitConversion, EveryPairIsTheValueInTheBaseUnitOverTheTargetsOne) {
    const double values[] = {0.0, -0.0, 1.0, -1.0, 1.5, 3.3, 0.7, 20.0, 1.0 / 3.0, 123456.789, 1e300, -1e300,
                             5e-324, 1e-310, INFINITY, -INFINITY, NAN};
    std::vector<int> codes;
    for (int thousand : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                         26, 27, 28, 29, 32, 100}) {
        for (int remainder = 0; remainder < 25; ++remainder) codes.push_back(thousand * 1000 + remainder);
    }
    const auto isAbsoluteTemperature = [](int code) { return code >= eUnitAbsKelvin && code <= eUnitAbsGradRankine; };
    for (int from : codes) {
        for (int to : codes) {
            if (isAbsoluteTemperature(from) && isAbsoluteTemperature(to)) continue;
            const bool converts = from != to && from / 1000 == to / 1000 && from % 1000 != 0 && to % 1000 != 0 &&
                                  (from < 29000 || from / 1000 == 100) && !isAbsoluteTemperature(from) &&
                                  !isAbsoluteTemperature(to);
            for (double x : values) {
                const double expected = converts ? convertToBaseUnit(x, static_cast<enUnit>(from)) /
                                                       convertToBaseUnit(1.0, static_cast<enUnit>(to))
                                                 : x;
                ASSERT_EQ(std::bit_cast<std::uint64_t>(Trans(x, from, to)), std::bit_cast<std::uint64_t>(expected))
                    << x << " from " << from << " to " << to;
            }
        }
    }
}

TEST(UnitConversion, UnsupportedPairsGiveTheValueBack) {
    const Conversion cases[] = {
        {5, 1001, 2001, 5},       {5, 1000, 1004, 5},       {5, 1004, 1000, 5},       {5, 26001, 26002, 5},
        {5, 1000002, 1000003, 5}, {5, 1004, 1000001, 5},    {5, 5001, 5005, 5},       {5, 5005, 5002, 5},
        {5, 1004, 1004, 5},       {5, 82001, 81001, 5},     {5, 80001, 80002, 5},     {5, 1001, 1008, 5},
        {5, 0, 0, 5},             {5, -1, -2, 5},           {5, 50001, 50002, 5},     {5, 100000, 100002, 5},
        {5, 100002, 1000002, 5},  {5, -1004, -1001, 5},
    };
    for (const Conversion& c : cases) EXPECT_EQ(Trans(c.x, c.from, c.to), c.expected) << c.from << " to " << c.to;
}

// A code without a rule keeps its value, also within the length, area,
// volume and mass groups, so nothing is lost and nothing divides by zero.
TEST(UnitConversion, CodesWithoutARuleKeepTheValue) {
    for (int code : {1008, 1000, 2000, 4999, 7008, 82001, 1000003, 0, 25002, 50001, 100003, -1004}) {
        EXPECT_EQ(convertToBaseUnit(7, static_cast<enUnit>(code)), 7) << code;
    }
    EXPECT_EQ(Trans(7, 1004, 1008), 0.007);
    EXPECT_EQ(convertToBaseUnit(7, eUnitMillimeter), 0.007);
}

TEST(UnitConversion, SettingFormsConvertBetweenBaseAndTarget) {
    const kovUnitSetting setting(L"length", L"L\xE4nge", eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec0,
                                 nullptr, nullptr, false);
    EXPECT_EQ(kovUnits::base2TargetVal(0.0125, &setting), 13) << "12.5 rounded half up";
    EXPECT_EQ(kovUnits::unitTransB2T(0.0125, &setting), 12.5);
    EXPECT_EQ(kovUnits::target2BaseVal(12.5, &setting), 0.0125);

    const kovUnitSetting decimals(L"length", L"L\xE4nge", eUnitMeter, eUnitFeet, eUnitFormatDecimal, eUnitPrec2,
                                  nullptr, nullptr, false);
    EXPECT_DOUBLE_EQ(kovUnits::base2TargetVal(1, &decimals), 3.28);

    EXPECT_EQ(kovUnits::base2TargetVal(0.0125, nullptr), 0.0);
    EXPECT_EQ(kovUnits::target2BaseVal(12.5, nullptr), 0.0);
    EXPECT_EQ(kovUnits::unitTransB2T(0.0125, nullptr), 0.0125);
}

}  // namespace
