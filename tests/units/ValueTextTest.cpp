// Value texts: the seven formats, a stored value written in its setting's
// target unit, format and precision, and the labelled forms.
#include <tresk/units/ValueText.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>

#include <gtest/gtest.h>

#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitsVarValEval.h>

#include "support/ScopedEnglish.h"

namespace {

using kovUnits::base2TargetString;
using kovUnits::base2TargetStringLabeled;
using kovUnits::formatVal;
using tresk::testing::ScopedEnglish;

// The text is filled beforehand so that a call which writes nothing is noticed. formatVal must
// also return true each time, even for a format number that doesn't exist.
CString Formatted(double value, int format, int precision) {
    CString text = L"text of an earlier call";
    EXPECT_TRUE(formatVal(text, value, static_cast<enUnitFormat>(format), static_cast<enUnitPrec>(precision)));
    return text;
}

// Format and precision are plain ints so that rows can hold numbers outside the enums.
struct FormatCase {
    double value;
    int format;
    int precision;
    const wchar_t* text;
};

void ExpectFormatted(std::span<const FormatCase> cases) {
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Formatted(c.value, c.format, c.precision), c.text)
            << c.value << " in format " << c.format << " with precision " << c.precision;
    }
}

// Halves go towards positive infinity, not away from zero: 2.5 gives 3, but -2.5 gives -2. Format
// 4 drops trailing zeros after the point only, so 1.5 with three places stays "1.5" while 100
// keeps its zeros.
TEST(ValueText, DecimalFormatsRoundHalfUp) {
    const FormatCase cases[] = {
        {2.5, 0, 0, L"3"},          {0.5, 0, 0, L"1"},       {-2.5, 0, 0, L"-2"},      {-0.4, 0, 0, L"0"},
        // The double nearest to 1.005, times 100, lies just below 100.5.
        {1.005, 0, 2, L"1.00"},     {1.25, 0, 1, L"1.3"},    {12.3456789, 0, 8, L"12.34567890"},
        {1.5, 4, 3, L"1.5"},        {2.0, 4, 2, L"2"},       {100, 4, 0, L"100"},      {0.0001, 4, 2, L"0"},
        {1e20, 0, 2, L"100000000000000000000.00"},
    };
    ExpectFormatted(cases);
}

// The value is rounded to steps of 1/2^precision. With precision 2, 1.5 is six quarters, written
// as 1 2/4. 0.999 rounds to four quarters and carries over to 1, and 0.1 rounds to none and shows
// as 0.
TEST(ValueText, FractionsAreNotReduced) {
    const FormatCase cases[] = {
        {1.5, 1, 2, L"1 2/4"}, {0.999, 1, 2, L"1"}, {0.25, 1, 2, L"1/4"}, {0.1, 1, 2, L"0"},
        {2.5, 1, 0, L"3"},     {3.0, 1, 1, L"3"},   {0.00390625, 1, 8, L"1/256"},
        // A precision beyond 8 has no denominator: whole numbers.
        {1.4, 1, 9, L"1"},
    };
    ExpectFormatted(cases);
}

// The value is in inches: 66.5 is 5 times 12 plus 6.5. Format 2 always writes both parts, while
// format 3 leaves out a part that is zero. Feet are split off before the inches are rounded, so
// 71.99 shows as 5'-12'' and is not carried to 6'.
TEST(ValueText, FeetAndInches) {
    const FormatCase cases[] = {
        {66.5, 2, 2, L"5'-6.50''"},  {6, 2, 0, L"0'-6''"}, {66.5, 3, 1, L"5'-6 1/2''"}, {60, 3, 1, L"5'"},
        {0, 3, 1, L"0''"},           {6, 3, 1, L"6''"},    {71.99, 3, 2, L"5'-12''"},   {12.75, 3, 2, L"1'-0 3/4''"},
    };
    ExpectFormatted(cases);
}

// One '-' stands before the whole value, and a value that shows as 0 has none.
TEST(ValueText, NegativeFractionsAndFeetHaveOneSignInFront) {
    const FormatCase cases[] = {
        {-1.5, 1, 2, L"-1 2/4"},     {-0.25, 1, 2, L"-1/4"},     {-0.999, 1, 2, L"-1"},  {-0.1, 1, 2, L"0"},
        {-30, 3, 2, L"-2'-6''"},     {-60, 3, 1, L"-5'"},        {-6.5, 3, 1, L"-6 1/2''"}, {-0.01, 3, 1, L"0''"},
        {-30, 2, 1, L"-2'-6.0''"},   {-0.001, 2, 2, L"0'-0.00''"},
    };
    ExpectFormatted(cases);
}

// Values very close to zero count as no, so 1e-11 and -1e-10 both give "Nein". Anything clearly
// different from zero is a yes, negative numbers included.
TEST(ValueText, YesNoAndTrueFalseWords) {
    EXPECT_EQ(Formatted(1e-11, 5, 0), L"Nein");
    EXPECT_EQ(Formatted(-1e-10, 5, 0), L"Nein");
    EXPECT_EQ(Formatted(0.5, 5, 0), L"Ja");
    EXPECT_EQ(Formatted(-1, 6, 0), L"Wahr");
    EXPECT_EQ(Formatted(0, 6, 0), L"Falsch");
    const ScopedEnglish english({{L"@yes or no@Nein", L"No"}, {L"@true or false@Wahr", L"True"}});
    EXPECT_EQ(Formatted(0, 5, 0), L"No");
    EXPECT_EQ(Formatted(2, 6, 0), L"True");
}

// Never the text of an earlier call, and never an invalid conversion.
TEST(ValueText, FormatOrPrecisionThatIsNoneGivesNoStaleText) {
    // An unknown format gives an empty text, while an unknown precision falls back to two decimals
    // and keeps the format.
    EXPECT_EQ(Formatted(1.5, 7, 2), L"");
    EXPECT_EQ(Formatted(1.5, -1, 2), L"");
    EXPECT_EQ(Formatted(1.23456, 0, 9), L"1.23");
    EXPECT_EQ(Formatted(1.23456, 0, -3), L"1.23");
    EXPECT_EQ(Formatted(1.23456, 2, 12), L"0'-1.23''");

    // The setting takes format 9 as it is, so the check has to happen when the value is written.
    // Two calls with different values also show that no text is carried over from one to the next.
    const kovUnitSetting setting(L"odd", nullptr, eUnitMeter, eUnitMeter, static_cast<enUnitFormat>(9), eUnitPrec2,
                                 nullptr, nullptr, false);
    EXPECT_EQ(base2TargetString(2.0, &setting), L"");
    EXPECT_EQ(base2TargetString(3.0, &setting), L"");
}

// A value too large to be scaled to its decimals keeps all its digits, so
// the undefined mark DBL_MAX is written as the number it is.
TEST(ValueText, LargestValueKeepsItsDigits) {
    const CString text = Formatted(DBL_MAX, 0, 8);
    // DBL_MAX has 309 digits before the point, then come the point and 8 decimals. Scaling it by
    // 10^8 for rounding would overflow to infinity, so it has to be written without that step.
    EXPECT_EQ(text.GetLength(), 309 + 1 + 8);
    EXPECT_EQ(text.Left(17), L"17976931348623157");
    EXPECT_EQ(text.Right(9), L".00000000");
    // The fraction format needs the same care. One character more is compared here because of the
    // sign.
    EXPECT_EQ(Formatted(-DBL_MAX, 1, 2).Left(18), L"-17976931348623157");
    EXPECT_EQ(Formatted(std::numeric_limits<double>::infinity(), 0, 2), L"inf");
    EXPECT_EQ(Formatted(-std::numeric_limits<double>::infinity(), 3, 2), L"-inf");
}

TEST(ValueText, BaseValueInTheTargetUnit) {
    const kovUnitSetting millimetres(L"length", nullptr, eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec1,
                                     nullptr, nullptr, false);
    EXPECT_EQ(base2TargetString(0.0125, &millimetres), L"12.5");
    EXPECT_EQ(base2TargetStringLabeled(0.0125, &millimetres), L"12.5 mm");
    // This function takes a value already in the target unit, so it only formats: 12.345 with one
    // place is 12.3, with no factor of 1000.
    EXPECT_EQ(kovUnits::targetVal2TargetString(12.345, &millimetres), L"12.3");

    const kovUnitSetting inches(L"inches", nullptr, eUnitMeter, eUnitInch, eUnitFormatImperialArchitectural,
                                eUnitPrec1, nullptr, nullptr, false);
    // 1.6891 m divided by 0.0254 is 66.5 inches, or 5 feet and 6 1/2 inches.
    EXPECT_EQ(base2TargetString(1.6891, &inches), L"5'-6 1/2''");

    const kovUnitSetting factor(L"factor", nullptr, eUnitProzent, eUnitEins, eUnitFormatDecimal, eUnitPrec2, nullptr,
                                nullptr, false);
    // 50 percent is 0.5 in the target unit. That unit has no label, so no blank may be left behind
    // the number.
    EXPECT_EQ(base2TargetStringLabeled(50.0, &factor), L"0.50");

    EXPECT_EQ(base2TargetString(1.0, nullptr), L"");
    EXPECT_EQ(base2TargetStringLabeled(1.0, nullptr), L"");
    EXPECT_EQ(kovUnits::targetVal2TargetString(1.0, nullptr), L"");
}

TEST(ValueText, DiametersAsPipeSizesOrWholeMillimetres) {
    const kovUnitSetting pipeSizes(L"pipe", nullptr, eUnitDN, eUnitNPS, eUnitFormatFraction, eUnitPrec0, nullptr,
                                   nullptr, false);
    const kovUnitSetting diameters(L"dn", nullptr, eUnitDN, eUnitDN, eUnitFormatDecimal, eUnitPrec0, nullptr, nullptr,
                                   false);
    // The pipe-size lookup treats 99.9999995 as DN 100 and finds size 4. Written as a plain
    // diameter, the same value loses its decimals and shows as 99.
    EXPECT_EQ(base2TargetString(99.9999995, &pipeSizes), L"4");
    EXPECT_EQ(base2TargetString(40, &pipeSizes), L"1 1/2");
    EXPECT_EQ(base2TargetString(37, &pipeSizes), L"-(DN 37)");
    EXPECT_EQ(base2TargetString(99.9999995, &diameters), L"99");
    // 1e300 doesn't fit an int, and converting it directly would be undefined in C++. The result
    // is held at the largest int.
    EXPECT_EQ(base2TargetString(1e300, &diameters), L"2147483647");
    // Diameters and pipe sizes carry their label in front, unlike lengths such as "12.5 mm".
    EXPECT_EQ(base2TargetStringLabeled(100, &pipeSizes), L"NPS 4");
    EXPECT_EQ(base2TargetStringLabeled(100, &diameters), L"DN 100");
}

bool IsHeight(CString& text) { return text == L"H"; }
double HeightValue(const wchar_t*) { return 2.5; }

class Lengths : public kovUnitsVarValEval {
public:
    bool isVariable(const CString& text) const override { return text == L"L1"; }
    // If this were asked, L1 would show as 4000 mm. The tests expect "L1" even with the last
    // argument false, which proves that it is not.
    double evaluate(const wchar_t*) const override { return 4.0; }
};

TEST(ValueText, BaseTextsAreEvaluatedOrShownAsWritten) {
    const kovUnitSetting setting(L"length", nullptr, eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec0,
                                 IsHeight, HeightValue, false);
    const Lengths lengths;
    // The last argument only affects a bare variable name, which is then shown as written. An
    // expression of numbers is evaluated all the same: 6 metres become 6000 mm.
    EXPECT_EQ(base2TargetString(L"2*3", &setting, nullptr, true), L"6000");
    // A text that can't be evaluated comes back unchanged, so the user sees the input and not an
    // empty field.
    EXPECT_EQ(base2TargetString(L"a+", &setting, nullptr, false), L"a+");
    EXPECT_EQ(base2TargetString(L"2+", &setting, nullptr, false), L"2+");
    EXPECT_EQ(base2TargetString(L"H", &setting, nullptr, true), L"H");
    EXPECT_EQ(base2TargetString(L"H/2", &setting, nullptr, false), L"1250");
    EXPECT_EQ(base2TargetString(L"L1", &setting, &lengths, true), L"L1");
    // The evaluator is not asked for the value.
    EXPECT_EQ(base2TargetString(L"L1", &setting, &lengths, false), L"L1");
    EXPECT_EQ(base2TargetString(nullptr, &setting, nullptr, false), L"");
    EXPECT_EQ(base2TargetString(L"2", nullptr, nullptr, false), L"");
    // The label is added behind a variable's name as well, not only behind a number.
    EXPECT_EQ(base2TargetStringLabeled(L"H", &setting, nullptr), L"H mm");
    EXPECT_EQ(base2TargetStringLabeled(L"0.5", &setting, nullptr), L"500 mm");

    const kovUnitSetting text(L"text", nullptr, eUnitText, eUnitText, eUnitFormatDecimal, eUnitPrec0, nullptr, nullptr,
                              false);
    // With a text unit nothing is evaluated, although "2*3" would be a valid expression for a
    // length.
    EXPECT_EQ(base2TargetString(L"2*3", &text, nullptr, false), L"2*3");
}

// The digits are those of printf's "%.*f" in the "C" locale.
TEST(ValueText, DecimalDigitsAgreeWithPrintf) {
    double value = 1.0 / 3.0;
    for (int i = 0; i < 2000; ++i) {
        // The negative factor flips the sign on nearly every step and lets the size grow, so both
        // signs and many magnitudes are covered.
        value = value * -1.7 + 0.123;
        // Large values are brought back to about a thousandth. This keeps the scaled numbers far
        // from overflow and the expected text well inside its 64 characters.
        if (std::fabs(value) > 1e12) value /= 1e15;
        for (int precision = 0; precision <= 8; ++precision) {
            const double scale = std::pow(10.0, precision);
            // The expected value is rounded half up before printing, because printf's own rounding
            // treats halves differently and may print 2.5 as "2". printf then only has to supply
            // the digits.
            const double rounded = std::floor(value * scale + 0.5) / scale;
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*f", precision, rounded);
            // ASSERT stops at the first difference. Otherwise one error could be reported for up
            // to 18000 combinations.
            ASSERT_EQ(Formatted(value, 0, precision), CString(expected)) << value << " " << precision;
        }
    }
}

}  // namespace
