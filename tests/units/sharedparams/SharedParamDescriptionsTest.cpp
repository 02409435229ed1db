// The shared-parameter catalogue: its size whichever reader comes first, the
// table recounted against the catalogue's published counts, telling rows,
// descriptions and their cutting, unknown and obsolete keys.
#include <tresk/units/sharedparams/SharedParamDescriptions.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include <tresk/units/UnitFormats.h>
#include <tresk/units/sharedparams/SharedParamTable.h>

#include "support/ScopedEnglish.h"

namespace {

using tresk::testing::ScopedEnglish;

// The three count tables further down each add up to this number, so a new key changes it and one
// count in each table.
constexpr std::size_t kCatalogueSize = 925;

// Each case runs in a process of its own, so each is a first call.
TEST(SharedParamCatalogue, HoldsAllKeysAfterAFirstGetDescription) {
    // This call has to stay ahead of getGlobalParameterList: the case shows that getDescription
    // alone fills the whole catalogue when it is the first reader.
    EXPECT_EQ(CSharedParamDescriptions::getDescription(L"KOV_DEPTH", true, true), L"Tiefe");
    EXPECT_EQ(CSharedParamDescriptions::getGlobalParameterList().size(), kCatalogueSize);
}

TEST(SharedParamCatalogue, HoldsAllKeysAfterAFirstGetParamInfo) {
    // The same check with getParamInfo as the first reader; swapping the two lines would leave
    // that path untested.
    EXPECT_EQ(CSharedParamDescriptions::getParamInfo(L"KOV_DEPTH").unit, eUnitMillimeter);
    EXPECT_EQ(CSharedParamDescriptions::getGlobalParameterList().size(), kCatalogueSize);
}

TEST(SharedParamCatalogue, CountsPerUnitAndPerGroupAreThePublishedOnes) {
    const std::map<int, int> expectedPerUnit = {
        {eUnitText, 269}, {eUnitMillimeter, 144}, {eUnitPascal, 68}, {eUnitEins, 61}, {eUnitM3pH, 46},
        {eUnitAbsGradCelsius, 43}, {eUnitW, 33}, {eUnitLpS, 32}, {eUnitMeter, 29}, {eUnitInteger, 28},
        {eUnitDN, 26}, {eUnitProzent, 18}, {eUnitKGpH, 15}, {eUnitLiter, 12}, {eUnitFloat, 12},
        {eUnitMeter2, 8}, {eUnitMpS, 8}, {eUnitM3pS, 7}, {eUnitBar, 6}, {eUnitAltGrad, 6}, {eUnitDbA, 6},
        {eUnitKilogramm, 5}, {eUnitPaM, 5}, {eUnitBoolean, 5}, {eUnitLpH, 4}, {eUnitKW, 3}, {eUnitSecond, 3},
        {eUnitLpSHa, 3}, {eUnitDiffKelvin, 2}, {eUnitWpM2, 2}, {eUnitKWpM2, 2}, {eUnitKGpM3, 2},
        {eUnitCentimeter, 1}, {eUnitDecimeter2, 1}, {eUnitMeter3, 1}, {eUnitWpM2xK, 1}, {eUnitM2xKpW, 1},
        {eUnitMinute, 1}, {eUnitMillisecond, 1}, {eUnitMBar, 1}, {eUnitCMpM, 1}, {eUnitAmpere, 1},
        {eUnitWpM, 1}, {eUnitM3pHAt1bar, 1},
    };
    const std::map<int, int> expectedPerGroup = {{0, 14}, {1, 41}, {2, 74}, {3, 796}};
    // The empty name collects keys with the KOV_ prefix but none of the listed families, such as
    // KOV_DEPTH; "no prefix" collects keys like IFC_GUID that lack it.
    const std::map<std::wstring, int> expectedPerFamily = {
        {L"PW", 138}, {L"HT", 122}, {L"VE", 114}, {L"CO", 103}, {L"PR", 102}, {L"BA", 75},
        {L"WW", 69},  {L"3D", 64},  {L"GS", 54},  {L"VP", 20},  {L"SC", 7},   {L"AN", 4},
        {L"ER", 3},   {L"CP", 2},   {L"IFC", 2},  {L"QTO", 1},  {L"", 43},    {L"no prefix", 2},
    };
    std::map<int, int> perUnit;
    std::map<int, int> perGroup;
    std::map<std::wstring, int> perFamily;
    for (const auto& [key, info] : CSharedParamDescriptions::getGlobalParameterList()) {
        // A missing map entry starts at 0, so units and groups need no preparation. The maps are
        // compared whole at the end, so a unit absent from the expected table fails the test too.
        ++perUnit[info.unit];
        ++perGroup[info.group];
        EXPECT_TRUE(info.additionalText.IsEmpty()) << key.GetString();
        EXPECT_FALSE(info.description.IsEmpty()) << key.GetString();
        const std::wstring text = key.GetString();
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (text.rfind(L"KOV_", 0) != 0) {
            ++perFamily[L"no prefix"];
            continue;
        }
        // The trade family is the word between "KOV_" and the next '_'.
        const std::size_t end = text.find(L'_', 4);
        // In KOV_HT_FLOWRATE_PEAK the next '_' is at 6, so two characters from 4 give "HT".
        // KOV_DEPTH has no further '_' and falls into the empty family.
        const std::wstring family = end == std::wstring::npos ? L"" : text.substr(4, end - 4);
        // Words that are not listed families count under the empty name: KOV_FLOOR_NAME yields
        // "FLOOR" and lands there. A new family therefore shows up first as a higher count for the
        // empty name.
        ++perFamily[family != L"no prefix" && expectedPerFamily.contains(family) ? family : L""];
    }
    EXPECT_EQ(perUnit, expectedPerUnit);
    EXPECT_EQ(perGroup, expectedPerGroup);
    EXPECT_EQ(perFamily, expectedPerFamily);
}

TEST(SharedParamCatalogue, TellingRows) {
    struct Row {
        const wchar_t* key;
        int group;
        enUnit unit;
    } rows[] = {
        {L"KOV_DEPTH", 0, eUnitMillimeter},          {L"KOV_3D_WALL_THICKNESS", 2, eUnitMillimeter},
        {L"KOV_3D_NOMINAL_DIAMETER", 2, eUnitDN},     {L"KOV_DATA_EXCHANGE_ID", 2, eUnitText},
        {L"KOV_HT_FLOWRATE_PEAK", 3, eUnitLpH},       {L"KOV_CLASSIFICATION_KOVENA", 1, eUnitText},
        {L"KOV_FLOOR_NAME", 3, eUnitText},            {L"KOV_VE_TORVANE_PARTCODE", 1, eUnitText},
        {L"KOV_PR_CVS_VALUE", 3, eUnitM3pHAt1bar},    {L"KOV_SHORT_DESCRIPTION", 3, eUnitText},
        {L"KOV_COMPONENT", 2, eUnitText},             {L"IFC_GUID", 2, eUnitText},
        {L"BLOCK_NAME", 2, eUnitText},                {L"KOV_PR_SOUND_POWER_LEVEL_[dB(A)]", 3, eUnitDbA},
        {L"KOV_HT_PRESSURE_DIFFERENCE_PIPE+VALVE", 3, eUnitPascal},
    };
    for (const Row& row : rows) {
        const sharedParamInfo& info = CSharedParamDescriptions::getParamInfo(row.key);
        EXPECT_EQ(info.group, row.group) << row.key;
        EXPECT_EQ(info.unit, row.unit) << row.key;
    }
    const sharedParamInfo& wall = CSharedParamDescriptions::getParamInfo(L"KOV_3D_WALL_THICKNESS");
    // This key has a format and precision of its own, whereas KOV_DEPTH, also in millimetres,
    // takes the unit's standard ones.
    EXPECT_EQ(wall.format, eUnitFormatDecimal);
    EXPECT_EQ(wall.precision, eUnitPrec2);
    enUnitFormat format;
    enUnitPrec precision;
    kovUnits::getUnitStandardFormat(format, precision, eUnitMillimeter);
    const sharedParamInfo& depth = CSharedParamDescriptions::getParamInfo(L"KOV_DEPTH");
    EXPECT_EQ(depth.format, format);
    EXPECT_EQ(depth.precision, precision);
    // Guards the comparison itself: if the standard precision were also eUnitPrec2, the two rows
    // could not show the difference between an own and a standard precision.
    EXPECT_NE(depth.precision, eUnitPrec2);
}

TEST(SharedParamCatalogue, DescriptionsAreTranslatedWhenTheCatalogueIsBuilt) {
    using tresk::sharedparams::BuildSharedParamTable;
    // Has to run before the English texts are in place. It is the first call in this process and
    // fixes the catalogue's language; inside the block below it would build the catalogue in
    // English.
    const CString german = CSharedParamDescriptions::getDescription(L"KOV_DEPTH", true, true);
    {
        // The first two texts carry a context between '@' signs. The third is a counter-check: it
        // offers a translation for the bare text, and the description of KOV_DATA_EXCHANGE_ID must
        // not pick it up.
        const ScopedEnglish english({{L"@Shared Parameter Beschreibung@Tiefe", L"Depth"},
                                     {L"@Shared Parameter Beschreibung: Cvs value@Cvs-Wert", L"Cvs value"},
                                     {L"Data Exchange ID", L"Datenaustausch-ID"}});
        // Builds a separate table on each call, so the current language can be examined without
        // touching the catalogue already built.
        const SharedParamMap translated = BuildSharedParamTable();
        EXPECT_EQ(translated.at(L"KOV_DEPTH").description, L"Depth");
        EXPECT_EQ(translated.at(L"KOV_PR_CVS_VALUE").description, L"Cvs value");
        EXPECT_EQ(translated.at(L"KOV_DATA_EXCHANGE_ID").description, L"Data Exchange ID");
        // The catalogue already built keeps the language it was built in.
        EXPECT_EQ(CSharedParamDescriptions::getDescription(L"KOV_DEPTH", true, true), german);
    }
    EXPECT_EQ(german, L"Tiefe");
    // Once the English texts have gone out of scope, a newly built table is German again.
    EXPECT_EQ(BuildSharedParamTable().at(L"KOV_PR_CVS_VALUE").description, L"Cvs-Wert");
}

TEST(SharedParamCatalogue, DescriptionsAreCutByTheFlags) {
    // The full text is "Volumenstrom: Spitzenvolumenstrom (Teilstrecke)". Without the first flag
    // the part up to the colon goes, without the second the part in parentheses; the flags act
    // independently.
    struct Case {
        bool full;
        bool braces;
        const wchar_t* text;
    } cases[] = {
        {false, false, L"Spitzenvolumenstrom"},
        {true, false, L"Volumenstrom: Spitzenvolumenstrom"},
        {false, true, L"Spitzenvolumenstrom (Teilstrecke)"},
        {true, true, L"Volumenstrom: Spitzenvolumenstrom (Teilstrecke)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSharedParamDescriptions::getDescription(L"KOV_HT_FLOWRATE_PEAK", c.full, c.braces), c.text)
            << c.full << c.braces;
        // The text is changed in place. Blanks and tabs at both ends go under all four flag
        // combinations, even when there is nothing to cut.
        CString plain = L"  Tiefe\t";
        CSharedParamDescriptions::extractDescriptionPart(plain, c.full, c.braces);
        EXPECT_EQ(plain, L"Tiefe");
        // A colon without a blank behind it does not separate a leading part, so "a:" survives
        // without the full flag. Curly braces become parentheses when kept; otherwise both groups
        // go, together with the blanks before them.
        CString colonOnly = L"a:b {c} {d}";
        CSharedParamDescriptions::extractDescriptionPart(colonOnly, c.full, c.braces);
        EXPECT_EQ(colonOnly, c.braces ? L"a:b (c) (d)" : L"a:b");
    }
}

TEST(SharedParamCatalogue, UnknownKeysGiveEmptyTextsAndTheDefaultEntry) {
    // Keys are matched exactly: lower case or a trailing blank is enough to make a known key
    // unknown.
    for (const wchar_t* key : {L"KOV_depth", L"KOV_DEPTH ", L"", L"KOV_UNKNOWN"}) {
        EXPECT_EQ(CSharedParamDescriptions::getDescription(key, true, true), L"") << key;
        const sharedParamInfo& info = CSharedParamDescriptions::getParamInfo(key);
        // Comparing addresses shows that all unknown keys share one default entry. Its description
        // is not empty, so callers of getParamInfo see "sInvalidParam" where getDescription
        // returns an empty text.
        EXPECT_EQ(&info, &CSharedParamDescriptions::getParamInfo(L"KOV_OTHER_UNKNOWN"));
        EXPECT_EQ(info.description, L"sInvalidParam");
        EXPECT_EQ(info.unit, eUnitUndefined);
        EXPECT_EQ(info.group, 3);
        EXPECT_EQ(info.format, eUnitFormatDecimal);
        EXPECT_EQ(info.precision, eUnitPrec0);
    }
    // Looking up unknown keys must not add them, as operator[] of a standard map would.
    EXPECT_EQ(CSharedParamDescriptions::getGlobalParameterList().size(), kCatalogueSize);
}

TEST(SharedParamCatalogue, ObsoleteKeysAreKnownApartFromTheCatalogue) {
    struct Case {
        const wchar_t* key;
        bool obsolete;
        bool inCatalogue;
    } cases[] = {
        {L"KOV_VE_SOUNDLEVEL_2", true, true},
        {L"KOV_HT_ELEMENT_MANUFACTURER_NAME", true, true},
        {L"KOV_GS_ELEMENT_ARTICLE_NUMBER", true, false},
        {L"KOV_VE_AIRFLOWRATE_2", true, false},
        {L"KOV_VE_SOUNDLEVEL", false, true},
        {L"kov_ve_soundlevel_2", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSharedParamDescriptions::isParamObsolete(c.key), c.obsolete) << c.key;
        EXPECT_EQ(CSharedParamDescriptions::getGlobalParameterList().contains(c.key), c.inCatalogue) << c.key;
    }
}

}  // namespace
