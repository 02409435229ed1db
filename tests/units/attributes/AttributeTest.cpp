// Attribute display texts: the compact and the full form of text, number and
// integer attributes, with and without a unit setting.
#include <tresk/units/attributes/Attribute.h>

#include <gtest/gtest.h>

#include <tresk/units/UnitSetting.h>
#include <tresk/units/ValueText.h>

#include "support/ScopedEnglish.h"

namespace {

using tresk::testing::ScopedEnglish;

// Type 1 makes getText read `number`, which is measured in `unit`. The other fields keep their
// defaults, so each test sets just what it is about.
kovAttribute Number(double value, enUnit unit) {
    kovAttribute attribute;
    attribute.type = 1;
    attribute.number = value;
    attribute.unit = unit;
    return attribute;
}

// Type 2 makes getText read `integer` instead of `number`.
kovAttribute Integer(int value, enUnit unit) {
    kovAttribute attribute;
    attribute.type = 2;
    attribute.integer = value;
    attribute.unit = unit;
    return attribute;
}

// Without a setting the value goes from `unit` to `displayUnit`, here 0.5 m to 500 mm. The prefix
// is followed by a space, the suffix is joined on directly.
TEST(Attribute, NumberWithoutSettingIsWrittenInTheDisplayUnitWithTheTranslatedLabel) {
    const ScopedEnglish english({{L"@Einheit Millimeter@mm", L"millimetres"}});
    kovAttribute length = Number(0.5, eUnitMeter);
    length.displayUnit = eUnitMillimeter;
    length.withLabel = true;
    length.prefix = L"L";
    length.suffix = L";";
    EXPECT_EQ(length.getText(false), L"L 500 millimetres;");
    length.withLabel = false;
    length.decimals = 2;
    // An empty prefix must not leave its space behind at the front of the text.
    length.prefix.Empty();
    EXPECT_EQ(length.getText(false), L"500.00;");
    // A data type as the unit: the number as it is.
    length.unit = eUnitFloat;
    EXPECT_EQ(length.getText(false), L"0.50;");
}

// With a setting the target unit and the precision come from the setting: 0.5 m becomes 50.0 cm.
TEST(Attribute, NumberWithSettingIsTheSettingsLabelledTargetText) {
    kovUnitSetting centimetres(L"length", L"", eUnitMeter, eUnitCentimeter, eUnitFormatDecimal, eUnitPrec1, nullptr,
                               nullptr, false);
    kovAttribute length = Number(0.5, eUnitMeter);
    length.setting = &centimetres;
    length.withLabel = true;
    length.prefix = L"L";
    EXPECT_EQ(length.getText(false), L"L 50.0 cm");
    // A value in another unit of the group goes into the base unit first.
    length.number = 250.0;
    length.unit = eUnitMillimeter;
    length.withLabel = false;
    EXPECT_EQ(length.getText(false), L"L 25.0");
}

// The compact text leaves out prefix and suffix. 1260 mm is 1.26 m, which one decimal rounds to
// 1.3.
TEST(Attribute, CompactNumberUsesTheCompactUnitAndDecimals) {
    kovUnitSetting metres(L"length", L"", eUnitMeter, eUnitCentimeter, eUnitFormatDecimal, eUnitPrec1, nullptr,
                          nullptr, false);
    kovAttribute length = Number(1260.0, eUnitMillimeter);
    length.prefix = L"L";
    length.suffix = L"!";
    // Differs from compactDecimals so that the text shows which of the two was used.
    length.decimals = 3;
    length.compactUnit = eUnitMeter;
    length.compactDecimals = 1;
    length.withLabel = true;
    EXPECT_EQ(length.getText(true), L"1.3 m");
    // The compact unit still decides here. The setting's target, centimetres, would give 126.0.
    length.setting = &metres;
    EXPECT_EQ(length.getText(true), L"1.3 m");
    // A data type as the compact unit keeps the value where it is, with the
    // full text's decimals and no label: in the base unit with a setting...
    length.compactUnit = eUnitFloat;
    EXPECT_EQ(length.getText(true), L"1.260");
    // ...and in its own unit without one.
    length.setting = nullptr;
    EXPECT_EQ(length.getText(true), L"1260.000");
}

// For these two unit names the integer is a size and not a length, so compactUnit is ignored. A
// conversion would turn 50 m into 50000.
TEST(Attribute, CompactIntegerIsANominalDiameterForDnAndDim) {
    for (const wchar_t* name : {L"DN", L"DIM"}) {
        kovAttribute size = Integer(50, eUnitMeter);
        size.unitName = name;
        size.compactUnit = eUnitMillimeter;
        EXPECT_EQ(size.getText(true), L"DN 50") << name;
    }
    kovAttribute count = Integer(2, eUnitMeter);
    // The names are compared with their case, so "dn" is an ordinary unit name. 2 m becomes 2000
    // mm, written without decimals and label although both are asked for.
    count.unitName = L"dn";
    count.compactUnit = eUnitMillimeter;
    count.compactDecimals = 2;
    count.withLabel = true;
    EXPECT_EQ(count.getText(true), L"2000");
}

// The setting's base unit is millimetres, so 2 m is read as 2000. Without a setting the integer is
// written as it stands.
TEST(Attribute, IntegerWithSettingIsConvertedIntoTheBaseUnit) {
    kovUnitSetting millimetres(L"length", L"", eUnitMillimeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec0,
                               nullptr, nullptr, false);
    kovAttribute length = Integer(2, eUnitMeter);
    length.setting = &millimetres;
    length.prefix = L"L";
    EXPECT_EQ(length.getText(false), L"L 2000");
    length.setting = nullptr;
    EXPECT_EQ(length.getText(false), L"L 2");
}

// The labelled text already contains "NPS", so an integer drops its prefix "Size" and keeps its
// suffix.
TEST(Attribute, SizeTextThatNamesItsKindHasNoPrefix) {
    kovUnitSetting pipeSize(L"size", L"", eUnitDN, eUnitNPS, eUnitFormatFraction, eUnitPrec0, nullptr, nullptr,
                            false);
    kovAttribute size = Integer(50, eUnitDN);
    size.setting = &pipeSize;
    size.withLabel = true;
    size.prefix = L"Size";
    size.suffix = L")";
    // The expected text comes from the library itself, so this test depends on no particular
    // conversion from DN to NPS.
    const CString sizeText = kovUnits::base2TargetStringLabeled(50.0, &pipeSize);
    // Makes sure that the text really names its kind. Otherwise the missing prefix below would
    // have no reason.
    ASSERT_GE(sizeText.Find(L"NPS"), 0);
    EXPECT_EQ(size.getText(false), sizeText + L")");
    // A number keeps its prefix whatever its text says.
    kovAttribute number = Number(50.0, eUnitDN);
    number.setting = &pipeSize;
    number.withLabel = true;
    number.prefix = L"Size";
    EXPECT_EQ(number.getText(false), L"Size " + sizeText);
}

// Type 0 is text, written with its prefix in the full form and bare in the compact one.
TEST(Attribute, TextAndUnknownTypes) {
    kovAttribute attribute;
    attribute.text = L"Kupfer";
    attribute.prefix = L"Werkstoff";
    // Numbers outside 0 to 2, negative ones included, give an empty text, without even the prefix
    // that is set.
    for (int type : {-1, 3, -7, 1000}) {
        attribute.type = type;
        EXPECT_EQ(attribute.getText(false), L"") << type;
        EXPECT_EQ(attribute.getText(true), L"") << type;
    }
    attribute.type = 0;
    EXPECT_EQ(attribute.getText(false), L"Werkstoff Kupfer");
    EXPECT_EQ(attribute.getText(true), L"Kupfer");
    EXPECT_EQ(attribute.checkAttribute(), 1);
}

// -4 counts as 0, so 1.5 is rounded to "2". 1000 counts as 100.
TEST(Attribute, DecimalsAreHeldBetweenZeroAndOneHundred) {
    kovAttribute number = Number(1.5, eUnitFloat);
    number.decimals = -4;
    EXPECT_EQ(number.getText(false), L"2");
    number.decimals = 1000;
    const CString text = number.getText(false);
    // One digit, the decimal point and 100 decimals make 102 characters.
    EXPECT_EQ(text.GetLength(), 102);
    EXPECT_EQ(text.Left(4), L"1.50");
    // A data type as the compact unit takes the full text's decimals, so the limit of 100 holds on
    // this path too and both texts agree.
    number.compactUnit = eUnitFloat;
    EXPECT_EQ(number.getText(true), text);
}

// A field added to kovAttribute needs a line in both halves of this test, or a forgotten copy goes
// unnoticed.
TEST(Attribute, AssignmentCopiesEveryFieldAndSharesTheSetting) {
    kovUnitSetting setting(L"length", L"", eUnitMeter, eUnitMeter, eUnitFormatDecimal, eUnitPrec2, nullptr, nullptr,
                           false);
    kovAttribute source = Number(1.0, eUnitMeter);
    source.prefix = L"p";
    source.suffix = L"s";
    source.text = L"t";
    source.integer = 7;
    source.withLabel = true;
    source.displayUnit = eUnitCentimeter;
    source.decimals = 3;
    source.compactUnit = eUnitMillimeter;
    source.compactDecimals = 4;
    source.setting = &setting;
    source.hostFlag1 = true;
    source.hostFlag2 = true;
    source.unitName = L"DIM";
    kovAttribute copy;
    // Keeps the result as a reference, so the address check shows that the assignment returns its
    // left side and not a copy.
    const kovAttribute& result = (copy = source);
    EXPECT_EQ(&result, &copy);
    EXPECT_EQ(copy.prefix, L"p");
    EXPECT_EQ(copy.suffix, L"s");
    EXPECT_EQ(copy.text, L"t");
    EXPECT_EQ(copy.number, 1.0);
    EXPECT_EQ(copy.integer, 7);
    EXPECT_EQ(copy.type, 1);
    EXPECT_TRUE(copy.withLabel);
    EXPECT_EQ(copy.unit, eUnitMeter);
    EXPECT_EQ(copy.displayUnit, eUnitCentimeter);
    EXPECT_EQ(copy.decimals, 3);
    EXPECT_EQ(copy.compactUnit, eUnitMillimeter);
    EXPECT_EQ(copy.compactDecimals, 4);
    // The pointer is copied, not the setting behind it, so the setting has to outlive both
    // attributes.
    EXPECT_EQ(copy.setting, &setting);
    EXPECT_TRUE(copy.hostFlag1);
    EXPECT_TRUE(copy.hostFlag2);
    EXPECT_EQ(copy.unitName, L"DIM");
}

}  // namespace
