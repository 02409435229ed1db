// Typed input of unit fields: numbers, fractions, feet and inches and
// expressions read back into the base unit, with the errors that make them
// fail instead of giving part of a value.
#include <tresk/units/ExpressionInput.h>

#include <cfloat>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <tresk/units/UnitExpression.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitsVarValEval.h>

#include "support/ScopedEnglish.h"

namespace {

using kovUnits::targetString2Base;
using kovUnits::targetStringLabeled2Base;
using tresk::testing::ScopedEnglish;

// Metres shown as metres: the value read is the value typed.
kovUnitSetting PlainMetres() {
    return kovUnitSetting(L"metres", nullptr, eUnitMeter, eUnitMeter, eUnitFormatDecimal, eUnitPrec8, nullptr,
                          nullptr, false);
}

// A typed text and the value it must give, used for the number cases and again for the yes and no
// words.
struct ReadCase {
    const wchar_t* text;
    double value;
};

// The cases fix the order of evaluation. A sign binds tighter than '^', so -2^2 is (-2)^2 = 4, '^'
// comes before '*', and 7 - 2 - 1 runs from left to right. A number directly before a bracket
// multiplies, so 2(3+1) is 8, and a number before a fraction adds, so 1 1/2 is 1.5.
TEST(ExpressionInput, NumbersFractionsAndExpressions) {
    const kovUnitSetting metres = PlainMetres();
    // Feet count as twelve and are added to the inches: 5'6 is 5 * 12 + 6 = 66. Two apostrophes
    // mark inches and leave the number as it is. A hyphen behind the feet only joins the two
    // parts, so 5'-6 is 66 and not 54.
    const ReadCase cases[] = {
        {L"1 1/2", 1.5},    {L"2(3+1)", 8},     {L"1,5", 1.5},   {L".5", 0.5},      {L"0x1F", 31},
        {L"0xff", 255},     {L"2^-1", 0.5},     {L"-2^2", 4},    {L"2*(3+4)", 14},  {L" 7 - 2 - 1 ", 4},
        {L"+3", 3},         {L"2^0.5*2^0.5", 2.0000000000000004},                     {L"12.", 12},
        {L"5'6", 66},       {L"5'-6", 66},      {L"5' 6''", 66}, {L"5'", 60},       {L"5' 6 1/2", 66.5},
        {L"5'--6", 66},     {L"5''", 5},        {L"0xFFFFFFFF", 4294967295.0},
    };
    for (const ReadCase& c : cases) {
        // No case expects -1, so an output that was never set is noticed.
        double value = -1;
        EXPECT_TRUE(targetString2Base(value, c.text, &metres)) << CStringA(c.text).GetString();
        EXPECT_EQ(value, c.value) << CStringA(c.text).GetString();
    }
}

// Every error fails the whole text and leaves the output as it was.
TEST(ExpressionInput, ErrorsFailInsteadOfGivingPartOfAValue) {
    const kovUnitSetting metres = PlainMetres();
    // Some of these are close to texts that work. 2(3+1) multiplies but (2)(3) does not, a power
    // cannot be followed by another, and a comma is a decimal mark, so 1,5,3 has two. 0x100000000
    // is one more than 0xFFFFFFFF, the largest hexadecimal number read.
    const wchar_t* const failing[] = {
        // Not a number or operator: a double quotation mark, a name nobody knows, an exponent.
        L"5\"", L"x", L"1e3", L"2^3^2", L"5;", L"(2)(3)", L"1\n2", L"",
        // A missing ')' or operand, a division by zero.
        L"(5", L"1/0", L"1/0+1", L"2+", L"-", L"   ", L"2*", L"()", L"4/(2-2)",
        // Malformed numbers.
        L"1.2.3", L"2x3", L"5x", L"1,5,3", L"0x", L"0xG", L"0x1.5", L"0x100000000", L"0x1x",
        // Results that are no finite number.
        L"10^400", L"(0-8)^0.5",
    };
    for (const wchar_t* text : failing) {
        double value = 42;
        EXPECT_FALSE(targetString2Base(value, text, &metres)) << CStringA(text).GetString();
        EXPECT_EQ(value, 42) << CStringA(text).GetString();
        // The form that returns a base text has to refuse the same inputs and keep its output too.
        CString baseText = L"kept";
        EXPECT_FALSE(targetString2Base(baseText, text, &metres, nullptr)) << CStringA(text).GetString();
        EXPECT_EQ(baseText, L"kept");
    }
}

// Long number texts are read whole; one too long to be any number the value
// texts write is refused.
TEST(ExpressionInput, LongNumbersAreReadWholeOrRefused) {
    const kovUnitSetting metres = PlainMetres();
    double value = 0;
    ASSERT_TRUE(targetString2Base(value, L"123456789012345678901234567890123", &metres));
    // The digits go beyond the precision of a double, so the result has to equal the nearest
    // double, which is what the compiler makes of the same literal.
    EXPECT_EQ(value, 123456789012345678901234567890123.0);
    ASSERT_TRUE(targetString2Base(value, L"0.000000000000000000000000000001", &metres));
    EXPECT_EQ(value, 1e-30);

    // DBL_MAX has 309 digits before the point. With the point, eight decimals and the terminating
    // zero that makes 319 characters, which fit into the buffer.
    char largest[400];
    std::snprintf(largest, sizeof largest, "%.8f", DBL_MAX);
    ASSERT_TRUE(targetString2Base(value, CString(largest), &metres));
    EXPECT_EQ(value, DBL_MAX);

    value = 7;
    EXPECT_FALSE(targetString2Base(value, std::wstring(400, L'1').c_str(), &metres));
    // The text has 333 characters and is refused for its length, although its value is tiny. The 7
    // has to survive both calls.
    EXPECT_FALSE(targetString2Base(value, (L"0." + std::wstring(330, L'0') + L"1").c_str(), &metres));
    EXPECT_EQ(value, 7);
}

// Nesting deeper than the evaluator allows fails without exhausting the stack.
TEST(ExpressionInput, DeepNestingFails) {
    const kovUnitSetting metres = PlainMetres();
    double value = 0;
    // Builds a 1 inside the given number of brackets, so nested(2) is ((1)).
    const auto nested = [](int depth) { return std::wstring(depth, L'(') + L"1" + std::wstring(depth, L')'); };
    EXPECT_TRUE(targetString2Base(value, nested(150).c_str(), &metres));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(targetString2Base(value, nested(100000).c_str(), &metres));
    // Signs in a row count as nesting like brackets do, so a long run of them has to be stopped by
    // the same limit.
    EXPECT_FALSE(targetString2Base(value, (std::wstring(100000, L'-') + L"1").c_str(), &metres));
    EXPECT_FALSE(targetString2Base(value, (std::wstring(100000, L'(') + L"1").c_str(), &metres));
    // Apostrophes behind a number are no nesting. Even this many are read, and the value is 5 as
    // it is for 5''.
    EXPECT_TRUE(targetString2Base(value, (L"5" + std::wstring(200000, L'\'')).c_str(), &metres));
    EXPECT_EQ(value, 5);
}

// The setting's own variable, made of a test for the name and a function for the value. The
// parameter is a non-const reference because the setting expects a function of this form.
bool IsHeight(CString& text) { return text == L"H"; }
// The value is in the base unit, here 2.5 metres, whatever unit the field shows.
double HeightValue(const wchar_t*) { return 2.5; }

// Knows the variable L1 (4 m) and names of exactly 260 letters.
class Lengths : public kovUnitsVarValEval {
public:
    bool isVariable(const CString& text) const override {
        // Counts the questions, so that a test can tell which names reached the evaluator. The
        // counter is mutable because isVariable is const.
        ++questions;
        return text == L"L1" || text == CString(std::wstring(260, L'n').c_str());
    }
    // Gives 4 metres for whichever name is asked, so the name of 260 letters has the same value as
    // L1.
    double evaluate(const wchar_t*) const override { return 4.0; }
    mutable int questions = 0;
};

TEST(ExpressionInput, VariablesAreConvertedIntoTheTargetUnitWhereTyped) {
    // The first unit is the base unit in which values are stored, the second is the target unit in
    // which they are typed.
    const kovUnitSetting millimetres(L"length", nullptr, eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec0,
                                     IsHeight, HeightValue, false);
    const Lengths lengths;
    double value = 0;
    // H is 2.5 m, typed in millimetres as 2500.
    ASSERT_TRUE(targetString2Base(value, L"H*2", &millimetres));
    EXPECT_DOUBLE_EQ(value, 5.0);
    ASSERT_TRUE(targetString2Base(value, L"H+500", &millimetres));
    // H becomes 2500 before the sum is formed: 2500 + 500 = 3000 mm, which is 3 m. Adding the
    // unconverted 2.5 would give 0.5025 m.
    EXPECT_DOUBLE_EQ(value, 3.0);
    EXPECT_FALSE(targetString2Base(value, L"L1", &millimetres)) << "the numeric form asks no evaluator";

    CString baseText;
    ASSERT_TRUE(targetString2Base(baseText, L"L1+1000", &millimetres, &lengths));
    // The evaluator's 4 m count as 4000 mm, so the sum is 5000 mm. The base text is written in
    // metres with eight decimals.
    EXPECT_EQ(baseText, L"5.00000000");
    ASSERT_TRUE(targetString2Base(baseText, L"L1", &millimetres, &lengths));
    // A text that is nothing but a variable's name is stored as that name and not as its value, so
    // the reference to the variable is kept.
    EXPECT_EQ(baseText, L"L1");
    ASSERT_TRUE(targetString2Base(baseText, L"H", &millimetres, nullptr));
    // Without an evaluator it is the setting's own test that recognises the name.
    EXPECT_EQ(baseText, L"H");
    // With an evaluator that does not know it, H is evaluated (2500 mm).
    ASSERT_TRUE(targetString2Base(baseText, L"H", &millimetres, &lengths));
    EXPECT_EQ(baseText, L"2.50000000");

    // Stored base texts are not converted.
    EXPECT_EQ(kovUnits::baseString2BaseVal(L"H*2", &millimetres, nullptr), 5.0);
    EXPECT_EQ(kovUnits::baseString2BaseVal(L"L1", &millimetres, &lengths), 4.0);
    // An empty stored text counts as 0, whereas an empty typed text is an error.
    EXPECT_EQ(kovUnits::baseString2BaseVal(L"", &millimetres, nullptr), 0.0);
}

// Names up to 260 characters are asked for; longer ones fail unasked.
TEST(ExpressionInput, NamesLongerThan260CharactersFail) {
    const kovUnitSetting metres = PlainMetres();
    const Lengths lengths;
    CString baseText;
    // The 1+ in front makes the text an expression, so the name has to be evaluated and is not
    // simply stored. 1 + 4 gives 5.
    EXPECT_TRUE(targetString2Base(baseText, (L"1+" + std::wstring(260, L'n')).c_str(), &metres, &lengths));
    EXPECT_EQ(baseText, L"5.00000000");
    // The call before has already asked the evaluator, so the counter starts again for the two
    // that follow.
    lengths.questions = 0;
    EXPECT_FALSE(targetString2Base(baseText, (L"1+" + std::wstring(261, L'n')).c_str(), &metres, &lengths));
    EXPECT_FALSE(targetString2Base(baseText, (L"1+" + std::wstring(100000, L'n')).c_str(), &metres, &lengths));
    // For each text the evaluator is asked once whether the whole of it, 1+ included, is a
    // variable. The long name inside is then refused without a second question.
    EXPECT_EQ(lengths.questions, 2) << "only the whole texts were asked";
}

TEST(ExpressionInput, NamesWithoutAnyoneToAskFail) {
    const kovUnitSetting metres = PlainMetres();
    double value = 0;
    // The setting brings no variables and there is no evaluator, so L1 is unknown.
    EXPECT_FALSE(kovUnits::evaluateExpression(value, L"L1", &metres, nullptr, false));
    EXPECT_FALSE(kovUnits::evaluateExpression(value, L"L1", nullptr, nullptr, false));
    const Lengths lengths;
    // An evaluator is enough without a setting. With no units to convert between, the result is
    // simply 4 * 2.
    EXPECT_TRUE(kovUnits::evaluateExpression(value, L"L1*2", nullptr, &lengths, true));
    EXPECT_EQ(value, 8);
    // A variable that the setting's test accepts but cannot evaluate is unknown.
    const kovUnitSetting testOnly(L"test only", nullptr, eUnitMeter, eUnitMeter, eUnitFormatDecimal, eUnitPrec2,
                                  IsHeight, nullptr, false);
    EXPECT_FALSE(kovUnits::evaluateExpression(value, L"H", &testOnly, nullptr, false));
    // This asks only whether the name is accepted, not whether it has a value, so it is true
    // although the evaluation just failed.
    EXPECT_TRUE(kovUnits::isVariableText(L"H", &testOnly, nullptr));
    // Without a setting only the evaluator is asked, and it does not know H.
    EXPECT_FALSE(kovUnits::isVariableText(L"H", nullptr, &lengths));
}

// A stored text that cannot be evaluated is undefined, not the part that could be read.
TEST(ExpressionInput, UnreadableBaseTextIsUndefined) {
    const kovUnitSetting metres = PlainMetres();
    // DBL_MAX stands for an undefined value. Callers have to test for it, since the function
    // returns the value itself and has no other way to report the failure.
    EXPECT_EQ(kovUnits::baseString2BaseVal(L"12abc", &metres, nullptr), DBL_MAX);
    EXPECT_EQ(kovUnits::baseString2BaseVal(L"2+", &metres, nullptr), DBL_MAX);
    EXPECT_EQ(kovUnits::baseString2BaseVal(L"1.5*2", &metres, nullptr), 3.0);
    // A plain calculation needs no setting, because a stored text is already in the base unit.
    EXPECT_EQ(kovUnits::baseString2BaseVal(L"1.5*2", nullptr, nullptr), 3.0);
}

TEST(ExpressionInput, TypedValuesGoIntoTheBaseUnit) {
    const kovUnitSetting millimetres(L"length", nullptr, eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec0,
                                     nullptr, nullptr, false);
    double value = 0;
    ASSERT_TRUE(targetString2Base(value, L"1250", &millimetres));
    EXPECT_DOUBLE_EQ(value, 1.25);
    CString baseText;
    ASSERT_TRUE(targetString2Base(baseText, L"12", &millimetres, nullptr));
    // 12 mm are 0.012 m, and the text is filled up to eight decimals.
    EXPECT_EQ(baseText, L"0.01200000");

    const kovUnitSetting feet(L"feet", nullptr, eUnitMeter, eUnitInch, eUnitFormatImperialArchitectural, eUnitPrec2,
                              nullptr, nullptr, false);
    ASSERT_TRUE(targetString2Base(baseText, L"5'6", &feet, nullptr));
    // 5'6 is 66 inches, and 66 * 0.0254 is 1.6764 m.
    EXPECT_EQ(baseText, L"1.67640000");

    // Without a setting the target unit is unknown, so even a plain number is refused.
    EXPECT_FALSE(targetString2Base(value, L"1", nullptr));
    EXPECT_FALSE(targetString2Base(baseText, L"1", nullptr, nullptr));
}

TEST(ExpressionInput, PipeSizesMustBeInTheTable) {
    const kovUnitSetting pipeSizes(L"pipe", nullptr, eUnitDN, eUnitNPS, eUnitFormatFraction, eUnitPrec0, nullptr,
                                   nullptr, false);
    double value = 0;
    ASSERT_TRUE(targetString2Base(value, L"1 1/2", &pipeSizes));
    // The nominal size 1 1/2 is looked up and gives DN 40; multiplying by a factor would not lead
    // to this number.
    EXPECT_EQ(value, 40);
    value = 15;
    EXPECT_FALSE(targetString2Base(value, L"1-1/2", &pipeSizes));
    // 1.5 is refused although it equals 1 1/2, so it is the written form of the size that has to
    // match. Likewise 1-1/2 is not worked out as a subtraction.
    EXPECT_FALSE(targetString2Base(value, L"1.5", &pipeSizes));
    EXPECT_EQ(value, 15);

    CString baseText = L"15";
    ASSERT_TRUE(targetString2Base(baseText, L"4", &pipeSizes, nullptr));
    EXPECT_EQ(baseText, L"100");
    EXPECT_FALSE(targetString2Base(baseText, L"1-1/2", &pipeSizes, nullptr));
    EXPECT_FALSE(targetString2Base(baseText, L"abc", &pipeSizes, nullptr));
    // Still the 100 from the size 4, since neither failure touched the output.
    EXPECT_EQ(baseText, L"100");
}

TEST(ExpressionInput, YesAndNoWordsOfABooleanTarget) {
    const kovUnitSetting flag(L"flag", nullptr, eUnitBoolean, eUnitBoolean, eUnitFormatYesNo, eUnitPrec0, nullptr,
                              nullptr, false);
    // Only the words for no and a single 0 give 0, regardless of case. Everything else is yes,
    // even an empty text and 00, so such a field never fails on these inputs.
    const ReadCase cases[] = {
        {L"N", 0}, {L"0", 0}, {L"nein", 0}, {L"FALSCH", 0}, {L"ja", 1}, {L"x", 1}, {L"", 1}, {L"00", 1},
    };
    for (const ReadCase& c : cases) {
        double value = -1;
        EXPECT_TRUE(targetString2Base(value, c.text, &flag));
        EXPECT_EQ(value, c.value) << CStringA(c.text).GetString();
    }
    // The word for no is looked up as a translation, so with this entry the English no is
    // understood as well. The translation ends with the object's scope.
    const ScopedEnglish english({{L"@yes or no@Nein", L"No"}});
    double value = -1;
    EXPECT_TRUE(targetString2Base(value, L"no", &flag));
    EXPECT_EQ(value, 0);
}

TEST(ExpressionInput, LabelledTexts) {
    const kovUnitSetting area(L"area", nullptr, eUnitMeter2, eUnitMeter2, eUnitFormatDecimal, eUnitPrec2, nullptr,
                              nullptr, false);
    double value = 0;
    EXPECT_FALSE(targetStringLabeled2Base(value, L"12 m2", &area)) << "the label carries the superscript";
    // A matching label behind the number is taken off before the number is read.
    ASSERT_TRUE(targetStringLabeled2Base(value, L"12 m\xB2", &area));
    EXPECT_EQ(value, 12);
    // The label may be left out, and blanks around the number do not matter.
    ASSERT_TRUE(targetStringLabeled2Base(value, L" 12 ", &area));
    EXPECT_EQ(value, 12);

    const kovUnitSetting diameters(L"dn", nullptr, eUnitDN, eUnitDN, eUnitFormatDecimal, eUnitPrec0, nullptr, nullptr,
                                   false);
    // The labels of pipe sizes stand in front of the number, not behind it.
    ASSERT_TRUE(targetStringLabeled2Base(value, L"DN 100", &diameters));
    EXPECT_EQ(value, 100);
    const kovUnitSetting pipeSizes(L"pipe", nullptr, eUnitDN, eUnitNPS, eUnitFormatFraction, eUnitPrec0, nullptr,
                                   nullptr, false);
    // The rest after the label goes through the same table as an unlabelled size, so 1 1/2 gives
    // 40 again.
    ASSERT_TRUE(targetStringLabeled2Base(value, L"NPS 1 1/2", &pipeSizes));
    EXPECT_EQ(value, 40);

    const kovUnitSetting millimetres(L"length", nullptr, eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec0,
                                     nullptr, nullptr, false);
    CString baseText;
    // The angle brackets around a labelled value are accepted as a pair and removed together with
    // the unit: 12 mm are 0.012 m.
    ASSERT_TRUE(targetStringLabeled2Base(baseText, L"> 12 mm <", &millimetres, nullptr));
    EXPECT_EQ(baseText, L"0.01200000");
    // An opening bracket without its partner is not removed, and the text fails.
    EXPECT_FALSE(targetStringLabeled2Base(value, L"> 12 mm", &millimetres));
    EXPECT_FALSE(targetStringLabeled2Base(value, L"12", nullptr));
}

}  // namespace
