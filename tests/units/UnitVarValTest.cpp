// kovUnitVarVal: a number, a host variable resolved at every read, or a
// number text read once, bound to a unit setting and an evaluator.
#include <tresk/units/UnitVarVal.h>

#include <cfloat>

#include <gtest/gtest.h>

#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitsVarValEval.h>

namespace {

// Knows L1, whose value (in metres) the test changes between reads.
class Lengths : public kovUnitsVarValEval {
public:
    // This evaluator knows only L1 and the setting's callbacks know only H, so each test can tell
    // which of the two was asked.
    bool isVariable(const CString& text) const override { return text == L"L1"; }
    double evaluate(const wchar_t*) const override {
        ++evaluations;
        return current;
    }
    double current = 2.0;
    // The counter is mutable because evaluate is const. GoogleTest builds a new fixture for every
    // test, so it starts at 0 each time.
    mutable int evaluations = 0;
};

bool IsHeight(CString& text) { return text == L"H"; }
double HeightValue(const wchar_t*) { return 2.5; }

class UnitVarVal : public ::testing::Test {
protected:
    kovUnitSetting millimetres{L"length", nullptr, eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec0,
                               IsHeight, HeightValue, false};
    Lengths lengths;
};

TEST_F(UnitVarVal, VariableIsResolvedAtEveryRead) {
    kovUnitVarVal value(&millimetres, &lengths);
    ASSERT_TRUE(value.setFromBaseString(L"L1"));
    EXPECT_EQ(value.getBaseString(), L"L1");
    // With true a variable is shown by its name and not evaluated. With false, as further down,
    // its current value is written in the target unit.
    EXPECT_EQ(value.getTargetString(true), L"L1");
    EXPECT_EQ(static_cast<double>(value), 2.0);
    lengths.current = 3.0;
    EXPECT_EQ(static_cast<double>(value), 3.0);
    EXPECT_EQ(value.getTargetString(false), L"3000");
    // The three evaluations are the two conversions to double and getTargetString(false). Reading
    // the name costs none.
    EXPECT_EQ(lengths.evaluations, 3);
    // The evaluator compares exactly and doesn't know "l1". The text is accepted because it equals
    // the current one apart from case, and the stored spelling stays.
    ASSERT_TRUE(value.setFromBaseString(L"l1")) << "the same text in other letter case";
    EXPECT_EQ(value.getBaseString(), L"L1");
    // Freezing keeps the current value as a plain number.
    value.doubleRW() += 1.0;
    // doubleRW has turned the variable into the number 3.0, and adding 1.0 made it 4.0. The new
    // value of L1 can no longer reach it.
    lengths.current = 10.0;
    EXPECT_EQ(static_cast<double>(value), 4.0);
    EXPECT_EQ(value.getBaseString(), L"4.00000000");
}

TEST_F(UnitVarVal, SettingCallbacksServeWithoutEvaluator) {
    kovUnitVarVal value(&millimetres, nullptr);
    ASSERT_TRUE(value.setFromTargetString(L"H"));
    EXPECT_EQ(value.getBaseString(), L"H");
    EXPECT_EQ(static_cast<double>(value), 2.5);
    // Only a bare variable name is kept as a variable; an expression is worked out at once. H
    // counts as 2.5 metres even in a target text, so H/2 is stored as 1.25 and shown as 1250 mm.
    ASSERT_TRUE(value.setFromTargetString(L"H/2"));
    EXPECT_EQ(value.getBaseString(), L"1.25000000");
    EXPECT_EQ(value.getTargetString(true), L"1250");
}

// A number text waits for its first read, then becomes a plain number.
TEST_F(UnitVarVal, NumberTextIsReadOnce) {
    kovUnitVarVal value(1.5, &millimetres, nullptr);
    // The reference gives direct access to the text, which starts as the number with 8 decimals.
    // Whatever is written through it is not checked until the next read.
    CString& text = value.stringRW();
    EXPECT_EQ(text, L"1.50000000");
    text = L"2*3";
    // This read evaluates 2*3 as 6 metres and stores the number, which is why the base text below
    // is "6.00000000" and no longer the expression.
    EXPECT_EQ(value.getTargetString(true), L"6000");
    EXPECT_EQ(value.getBaseString(), L"6.00000000");
    const kovUnitVarVal copied = value;
    EXPECT_EQ(static_cast<double>(copied), 6.0);

    // With an evaluator every text is shown as written.
    kovUnitVarVal withEvaluator(&millimetres, &lengths);
    withEvaluator.stringRW() = L"2*3";
    // Asking for the text does not evaluate it here. The conversion to double on the next line
    // does, and after that the text is that of the number.
    EXPECT_EQ(withEvaluator.getBaseString(), L"2*3");
    EXPECT_EQ(static_cast<double>(withEvaluator), 6.0);
    EXPECT_EQ(withEvaluator.getBaseString(), L"6.00000000");

    // stringRW accepts a damaged text that the set functions would refuse, so the failure only
    // shows at the read, as DBL_MAX.
    withEvaluator.stringRW() = L"2+";
    EXPECT_EQ(static_cast<double>(withEvaluator), DBL_MAX) << "a damaged text reads as undefined";
}

TEST_F(UnitVarVal, AssignmentsMakePlainNumbers) {
    kovUnitVarVal value(L"L1", &millimetres, &lengths);
    kovUnitVarVal other(4.0, &millimetres, &lengths);
    // Assigning another value takes over its variable, not just the current number. Assigning an
    // int or a double, as below, drops the variable.
    other = value;
    EXPECT_EQ(other.getBaseString(), L"L1");
    EXPECT_EQ(static_cast<double>(other), 2.0);
    value = 7;
    EXPECT_EQ(value.getBaseString(), L"7.00000000");
    value = 0.25;
    EXPECT_EQ(value.getTargetString(false), L"250");
}

// The set functions report failure and leave the old content whole, whether that is a variable or
// a number. A caller can therefore try a user's input without saving the old value first.
TEST_F(UnitVarVal, UnreadableTextsChangeNothing) {
    kovUnitVarVal value(L"L1", &millimetres, &lengths);
    EXPECT_FALSE(value.setFromBaseString(L"12abc"));
    EXPECT_FALSE(value.setFromTargetString(L"2+"));
    EXPECT_EQ(value.getBaseString(), L"L1");
    kovUnitVarVal number(5.0, &millimetres, nullptr);
    EXPECT_FALSE(number.setFromBaseString(L"L1")) << "no evaluator knows L1 here";
    EXPECT_EQ(static_cast<double>(number), 5.0);
    // A target text is read in millimetres and stored in metres, so 1250 becomes 1.25.
    ASSERT_TRUE(number.setFromTargetString(L"1250"));
    EXPECT_EQ(static_cast<double>(number), 1.25);
}

TEST_F(UnitVarVal, DiameterShowsAsPipeSize) {
    kovUnitSetting pipeSizes(L"pipe", nullptr, eUnitDN, eUnitNPS, eUnitFormatFraction, eUnitPrec0, nullptr, nullptr,
                             false);
    const kovUnitVarVal diameter(40.0, &pipeSizes, nullptr);
    EXPECT_EQ(diameter.getTargetString(false), L"1 1/2");
}

TEST_F(UnitVarVal, WithoutSettingTextsAreEmptyAndRefused) {
    // Without a setting there are no units to read or write texts by, so even "3" is refused. The
    // number itself can still be read.
    kovUnitVarVal value(2.0, nullptr, &lengths);
    EXPECT_EQ(value.getBaseString(), L"");
    EXPECT_EQ(value.getTargetString(false), L"");
    EXPECT_FALSE(value.setFromBaseString(L"3"));
    EXPECT_EQ(static_cast<double>(value), 2.0);
}

}  // namespace
