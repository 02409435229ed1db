// kovUnitDblVal: a number in its setting's base unit, shown in the target
// unit and read back from typed and stored texts.
#include <tresk/units/UnitDblVal.h>

#include <cfloat>
#include <limits>

#include <gtest/gtest.h>

#include <tresk/units/UnitSetting.h>

namespace {

// Both settings have metres as base but differ in target unit and precision, so a text shows which
// setting a value uses: 1.23456 m is 1235 in the first and 123.5 in the second.
class UnitDblVal : public ::testing::Test {
protected:
    kovUnitSetting millimetres{L"length", nullptr, eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec0,
                               nullptr, nullptr, false};
    kovUnitSetting centimetres{L"short", nullptr, eUnitMeter, eUnitCentimeter, eUnitFormatDecimal, eUnitPrec1,
                               nullptr, nullptr, false};
};

TEST_F(UnitDblVal, UndefinedValues) {
    // A number close to the upper limit of double is still defined; only the mark DBL_MAX and
    // values that are not finite count as undefined.
    kovUnitDblVal value(1.0e308, &millimetres);
    EXPECT_TRUE(value.isDefined());
    value.undefine();
    EXPECT_FALSE(value.isDefined());
    EXPECT_EQ(static_cast<double>(value), DBL_MAX);
    value = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(value.isDefined());
    value = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(value.isDefined());
    // Assigning an ordinary number is enough to make the value defined again.
    value = 3;
    EXPECT_TRUE(value.isDefined());
    EXPECT_EQ(static_cast<double>(value), 3.0);
}

TEST_F(UnitDblVal, AssignmentCopiesTheNumberOnly) {
    kovUnitDblVal shortOne(&centimetres);
    const kovUnitDblVal longOne(1.23456, &millimetres);
    // The number is taken over in metres and the target keeps its own setting, so it shows in
    // centimetres. The copy constructor below takes the setting as well.
    shortOne = longOne;
    EXPECT_EQ(shortOne.getTargetString(), L"123.5");
    EXPECT_EQ(longOne.getTargetString(), L"1235");
    const kovUnitDblVal copy(longOne);
    EXPECT_EQ(copy.getTargetString(), L"1235");
    // The conversion to a reference gives write access to the stored number, which is in the base
    // unit: this sets 0.5 m. The base text has eight places whatever the setting's precision.
    static_cast<double&>(shortOne) = 0.5;
    EXPECT_EQ(shortOne.getBaseString(), L"0.50000000");
}

TEST_F(UnitDblVal, TextsInTheBaseAndTheTargetUnit) {
    // A base text may be a calculation: 1.5*2 gives 3 m, shown as 3000 mm.
    kovUnitDblVal value(L"1.5*2", &millimetres);
    EXPECT_EQ(static_cast<double>(value), 3.0);
    EXPECT_EQ(value.getBaseString(), L"3.00000000");
    EXPECT_EQ(value.getTargetString(), L"3000");
    ASSERT_TRUE(value.setFromTargetString(L"1235"));
    EXPECT_DOUBLE_EQ(static_cast<double>(value), 1.235);
    // A text with a unit behind the number is refused and the value stays at 1.235.
    EXPECT_FALSE(value.setFromTargetString(L"12 mm"));
    EXPECT_DOUBLE_EQ(static_cast<double>(value), 1.235);
    // An empty text is not an error but means zero, unlike an unreadable one.
    ASSERT_TRUE(value.setFromBaseString(L""));
    EXPECT_EQ(static_cast<double>(value), 0.0);
}

// A damaged stored text is reported and leaves the value as it was.
TEST_F(UnitDblVal, UnreadableBaseTextIsRefused) {
    kovUnitDblVal value(2.0, &millimetres);
    EXPECT_FALSE(value.setFromBaseString(L"12abc"));
    EXPECT_FALSE(value.setFromBaseString(L"2+"));
    EXPECT_EQ(static_cast<double>(value), 2.0);
    // The constructor has no earlier value to keep and no result to return, so an unreadable text
    // shows only as zero.
    const kovUnitDblVal constructed(L"12abc", &millimetres);
    EXPECT_EQ(static_cast<double>(constructed), 0.0);
}

// The undefined mark survives being written and read back as a base text.
TEST_F(UnitDblVal, UndefinedValueSurvivesItsBaseText) {
    kovUnitDblVal value(&millimetres);
    value.undefine();
    // The number must come back as exactly DBL_MAX, so the base text may not shorten its digits.
    const kovUnitDblVal readBack(value.getBaseString(), &millimetres);
    EXPECT_FALSE(readBack.isDefined());
    EXPECT_EQ(static_cast<double>(readBack), DBL_MAX);
}

// Pipe sizes stored as DN show as NPS sizes, as everywhere else.
TEST_F(UnitDblVal, DiameterShowsAsPipeSize) {
    kovUnitSetting pipeSizes(L"pipe", nullptr, eUnitDN, eUnitNPS, eUnitFormatFraction, eUnitPrec0, nullptr,
                                   nullptr, false);
    // Pipe sizes are matched by name and not by a factor: DN 40 is NPS 1 1/2. The base text keeps
    // the DN number.
    const kovUnitDblVal diameter(40.0, &pipeSizes);
    EXPECT_EQ(diameter.getTargetString(), L"1 1/2");
    EXPECT_EQ(diameter.getBaseString(), L"40.00000000");
}

TEST_F(UnitDblVal, WithoutSettingTextsAreEmptyAndRefused) {
    // The number can be stored and read without a setting, but no text can be made or read, since
    // the units are unknown; the refused texts leave 2.0 in place.
    kovUnitDblVal value(2.0, nullptr);
    EXPECT_EQ(value.getBaseString(), L"");
    EXPECT_EQ(value.getTargetString(), L"");
    EXPECT_FALSE(value.setFromBaseString(L"3"));
    EXPECT_FALSE(value.setFromTargetString(L"3"));
    EXPECT_EQ(static_cast<double>(value), 2.0);
}

}  // namespace
