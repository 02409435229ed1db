// Unit labels and names: the untranslated symbols, the keys they are
// translated by, and the German texts shown without a translation.
#include <tresk/units/UnitLabels.h>

#include <gtest/gtest.h>

#include <tresk/units/UnitSetting.h>

#include "support/ScopedEnglish.h"

namespace {

using kovUnits::getUnitLabel;
using kovUnits::getUnitName;
using tresk::testing::ScopedEnglish;

// Taking an int lets the tables below hold numbers such as -1 or 0 next to real unit codes.
CString Label(int code, bool plainDigits, bool untranslated) {
    return getUnitLabel(static_cast<enUnit>(code), plainDigits, untranslated);
}
CString Name(int code, bool plainDigits) { return getUnitName(static_cast<enUnit>(code), plainDigits); }

// Untranslated symbols are fixed texts, not a plain-digit form of the label: 2001 gives "m2", yet
// 17002 keeps its superscripts. Group codes such as 5000 and numbers that are no unit give an
// empty text.
TEST(UnitLabels, UntranslatedLabelIsTheBareSymbol) {
    struct Case {
        int code;
        const wchar_t* label;
    } cases[] = {
        {2001, L"m2"},      {12003, L"h"},        {10001, L"W/(m2K)"}, {17002, L"m³/(h m²)"}, {22002, L"‰"},
        {27011, L"ft·lb"},  {80003, L"kN/m²"},    {82001, L"PN"},      {22003, L""},          {5000, L""},
        {0, L""},           {1000001, L""},       {1008, L""},         {-1, L""},
    };
    for (const Case& c : cases) {
        // Both digit modes must give the same symbol, so plainDigits has no effect once
        // untranslated is set.
        for (bool plainDigits : {false, true}) EXPECT_EQ(Label(c.code, plainDigits, true), c.label) << c.code;
    }
}

TEST(UnitLabels, LabelsWithoutAKeyAreTheSameInEveryMode) {
    // These are the keys the labels would have if they were translated like their neighbours. If
    // the lookup were made, "translated" would appear in the expectations below.
    const ScopedEnglish english({{L"@Einheit @cm/m", L"translated"}, {L"@Einheit @\x2126", L"translated"}});
    for (bool plainDigits : {false, true}) {
        for (bool untranslated : {false, true}) {
            EXPECT_EQ(Label(26003, plainDigits, untranslated), L"\x2126");
            EXPECT_EQ(Label(24001, plainDigits, untranslated), L"mm/m");
            EXPECT_EQ(Label(24002, plainDigits, untranslated), L"cm/m");
            EXPECT_EQ(Label(22003, plainDigits, untranslated), L"");
        }
    }
}

// plainDigits turns "m²" into "m2" for 2001 but leaves the superscript in "m³/h @1bar" for 100001.
// Code 8001 has its symbol as its name, so there the name follows plainDigits too.
TEST(UnitLabels, GermanLabelsAndNamesWithoutTranslation) {
    EXPECT_EQ(Label(2001, false, false), L"m²");
    EXPECT_EQ(Label(2001, true, false), L"m2");
    EXPECT_EQ(Label(15001, false, false), L"m³/h");
    EXPECT_EQ(Label(100001, true, false), L"m³/h @1bar");
    EXPECT_EQ(Name(2000, false), L"Fläche");
    EXPECT_EQ(Name(1006, false), L"Fuß");
    EXPECT_EQ(Name(19007, false), L"Torr/ Millimeter Quecksilbersäule");
    // The blank at the end belongs to the name. It is also part of the key in kNameKeys, so
    // trimming it in one place would break the lookup.
    EXPECT_EQ(Name(15013, false), L"UK Gallonen pro Stunde ");
    EXPECT_EQ(Name(82001, false), L"Druckstufe");
    EXPECT_EQ(Name(1000002, false), L"Ganzzahl");
    EXPECT_EQ(Name(8001, true), L"W/m2");
    EXPECT_EQ(Name(8001, false), L"W/m²");
    EXPECT_EQ(Name(24001, false), L"mm/m");
    for (int code : {17000, 0, 1008, 22003 + 1}) EXPECT_EQ(Name(code, false), L"") << code;
}

// Each key is translated into "en:" and the key, so the text shows which key was asked.
struct KeyCase {
    int code;
    bool plainDigits;
    const wchar_t* key;
};

// The context in a key can't be derived from the unit: MPa is filed under "Einheit Meter", and
// some contexts end in a blank while that of kcal/h does not. Where plainDigits changes the label
// it changes the key as well, so 2001 needs two translations.
constexpr KeyCase kLabelKeys[] = {
    {2001, false, L"@Einheit Meter@m²"},
    {2001, true, L"@Einheit Meter@m2"},
    {7004, false, L"@Einheit@kcal/h"},
    {15001, false, L"@Einheit @m³/h"},
    {82001, false, L"@Druckstufe@PN"},
    {100001, false, L"@Einheit KVS@m³/h @1bar"},
    {100001, true, L"@Einheit KVS@m³/h @1bar"},
    {8001, false, L"@Einheit Watt pro m2@W/m²"},
    {19009, false, L"@Einheit Meter@MPa"},
    {22002, false, L"@Einheit @‰"},
    {27011, false, L"@Einheit @ft·lb"},
    {5002, false, L"@Einheit Grad Celsius@°C"},
    {1006, false, L"@Einheit Fuß@ft"},
    {3010, false, L"@Einheit Gallonen@Imp.gal."},
};

// Unit groups, units and data types use different contexts, and 82001 is looked up by its bare
// text without any @ part.
constexpr KeyCase kNameKeys[] = {
    {15013, false, L"@Einheit@UK Gallonen pro Stunde "},
    {1006, false, L"@Einheit@Fuß"},
    {2000, false, L"@Einheitengruppe@Fläche"},
    {1000, false, L"@Einheitengruppe@Länge"},
    {82001, false, L"Druckstufe"},
    {8001, true, L"@Einheit Watt pro m2@W/m2"},
    {8001, false, L"@Einheit Watt pro m2@W/m²"},
    {1000001, false, L"@Datentyp@Text"},
    {21003, false, L"@Einheit @Fuß pro Sekunde"},
};

TEST(UnitLabels, LabelsAndNamesAreTranslatedByTheirKeys) {
    CTranslationFile* file = gpLibTranslation->AddTranslationFile(L"/units-test/wordbook.en");
    for (const KeyCase& c : kLabelKeys) file->SetTranslation(c.key, CString(L"en:") + c.key);
    for (const KeyCase& c : kNameKeys) file->SetTranslation(c.key, CString(L"en:") + c.key);
    // The guard brings no texts of its own. The translations come from the file filled above,
    // which must be complete before the lookups start.
    const ScopedEnglish english({});

    for (const KeyCase& c : kLabelKeys) EXPECT_EQ(Label(c.code, c.plainDigits, false), CString(L"en:") + c.key) << c.code;
    for (const KeyCase& c : kNameKeys) EXPECT_EQ(Name(c.code, c.plainDigits), CString(L"en:") + c.key) << c.code;
}

TEST(UnitLabels, SettingLabelIsTheTranslatedTargetLabel) {
    // The literal is split because a hex escape takes every hex digit that follows. Written in one
    // piece, \xE4 would swallow the "c" of "che".
    const kovUnitSetting setting(L"area", L"Fl\xE4" L"che", eUnitMeter2, eUnitCentimeter2, eUnitFormatDecimal, eUnitPrec2,
                                 nullptr, nullptr, false);
    EXPECT_EQ(getUnitLabel(&setting, false), L"cm²");
    EXPECT_EQ(getUnitLabel(&setting, true), L"cm2");
    // A bare nullptr has no setting type, so the cast makes clear that the overload taking a
    // setting is meant. A null setting gives an empty label.
    EXPECT_EQ(getUnitLabel(static_cast<const kovUnitSetting*>(nullptr), false), L"");
}

}  // namespace
