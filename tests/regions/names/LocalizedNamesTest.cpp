// The language and region tables and the system's locale id.
#include <gtest/gtest.h>

#include <string>

#include <tresk/core/translation/TranslationEnvironment.h>
#include <tresk/regions/names/LocalizedNames.h>
#include <tresk/regions/names/SystemLocale.h>

#include "support/ScopedEnvironment.h"

namespace {

using tresk::testing::ScopedEnvironment;

// Checks the tables that link language codes, locale ids, code pages and display names, and then
// the way from the system's locale name to a language. The table lookups take their input as an
// argument and need no setup. The system's language depends on environment variables, which
// ScopedEnvironment sets for the length of a scope. A value that is not found gives -1, an empty
// text or 0, depending on the lookup.
TEST(LocalizedNames, CodesGiveLocaleIdsAndCodePagesWhateverTheirCase) {
    EXPECT_EQ(LocalizedNames::GetLCID(L"de"), 1031);
    EXPECT_EQ(LocalizedNames::GetLCID(L"No"), 2068);
    // Having a code page does not mean having a locale id: UK and BS give -1 here but 1252 and
    // 1250 below.
    for (const wchar_t* none : {L"UA", L"BS", L"XX", L"UK", L""}) EXPECT_EQ(LocalizedNames::GetLCID(none), -1) << none;
    EXPECT_EQ(LocalizedNames::GetLanguageCodepage(L"UA"), -1);
    EXPECT_EQ(LocalizedNames::GetLanguageCodepage(L"uk"), 1252);
    EXPECT_EQ(LocalizedNames::GetLanguageCodepage(L"SK"), 1250);
    EXPECT_EQ(LocalizedNames::GetLanguageCodepage(L"sl"), 1250);
    EXPECT_EQ(LocalizedNames::GetLanguageCodepage(L"EL"), 1253);
    EXPECT_EQ(LocalizedNames::GetLanguageCodepage(L"BS"), 1250);
}

TEST(LocalizedNames, LocaleIdsGiveCodesAndRegions) {
    // The cast selects the overload that takes a locale id; the other one takes a display name.
    // Several ids may lead to one code, as 3098 and 2074 both give SR.
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(static_cast<unsigned short>(3098)), L"SR");
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(static_cast<unsigned short>(2074)), L"SR");
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(static_cast<unsigned short>(1029)), L"CZ");
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(static_cast<unsigned short>(1058)), L"");
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(static_cast<unsigned short>(0)), L"");
    EXPECT_EQ(LocalizedNames::GetRegionAbbr(1031), L"DEU");
    EXPECT_EQ(LocalizedNames::GetRegionAbbr(1055), L"TUR");
    // Whole locale ids count: German outside Germany is international.
    for (const unsigned short lcid : {1033, 3079, 2055, 0}) EXPECT_EQ(LocalizedNames::GetRegionAbbr(lcid), L"INT");
}

TEST(LocalizedNames, NamesOfLanguagesInBothForms) {
    // Without translation files the German names are shown.
    EXPECT_EQ(LocalizedNames::GetLanguageName(L"fr", 0), L"Franz\u00F6sisch");
    // Form 1 puts the language's own name first and the user interface's name in brackets. For DE
    // both names are "Deutsch", so the brackets are left out.
    EXPECT_EQ(LocalizedNames::GetLanguageName(L"FR", 1), L"Fran\u00E7ais (Franz\u00F6sisch)");
    EXPECT_EQ(LocalizedNames::GetLanguageName(L"DE", 1), L"Deutsch");
    EXPECT_EQ(LocalizedNames::GetLanguageName(L"zz", 0), L"");
    EXPECT_EQ(LocalizedNames::GetLanguageName(L"zz", 1), L"");
}

TEST(LocalizedNames, DisplayNamesGiveTheirCodeBack) {
    // Form 0 holds a single name, and the brackets here belong to it. Cutting it at the blank
    // would leave "Norsk", which is not a full name in the table.
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(CString(L"Norsk (bokm\u00E5l)"), 0), L"NO");
    // A native name with a blank in it is found whole, not cut at the blank.
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(CString(L"Norsk (bokm\u00E5l) (Norwegisch)"), 1), L"NO");
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(CString(L"Fran\u00E7ais (Franz\u00F6sisch)"), 1), L"FR");
    // A display form of another user interface still gives its code by the cut.
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(CString(L"Fran\u00E7ais (French)"), 1), L"FR");
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(CString(L"Deutsch"), 1), L"DE");
    // Display names are compared with their case, unlike codes, so "deutsch" finds nothing.
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(CString(L"deutsch"), 0), L"");
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(CString(L"Klingon"), 1), L"");
}

TEST(LocalizedNames, RegionNames) {
    EXPECT_EQ(LocalizedNames::GetRegionName(L"xxx"), L"Nicht spezifiziert");
    EXPECT_EQ(LocalizedNames::GetRegionName(L"eur"), L"Europe");
    EXPECT_EQ(LocalizedNames::GetRegionName(L"GBR"), L"Gro\u00DFbritannien");
    // A code without a name is shown itself, in capitals, so that a list still has a text for it.
    EXPECT_EQ(LocalizedNames::GetRegionName(L"abc"), L"ABC");
    EXPECT_EQ(LocalizedNames::GetRegionName(L""), L"");
}

struct LocaleCase {
    // Becomes part of the test's name, for which gtest allows only letters, digits and underscores
    // and which has to be unique. That is why it stands beside the locale text.
    const char* name;
    const char* locale;
    unsigned short lcid;
};

class SystemLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLocale, GivesNoneOrAKnownLocaleId) {
    EXPECT_EQ(tresk::regions::LocaleIdOfName(GetParam().locale), GetParam().lcid);
}

// Stands before the list of cases at namespace scope, because a case keeps only the pointer from
// c_str() and the string has to live until the tests have run.
const std::string kLongGarbage(5000, 'q');

// The cases fix how a name is taken apart. The code set after the dot is ignored, and so is @euro,
// but @latin changes Serbian from 3098 to 2074. An unlisted territory falls back to the language,
// so de_BE gives 1031. A language part that is unknown or not two letters long gives 0.
INSTANTIATE_TEST_SUITE_P(
    Names, SystemLocale,
    ::testing::Values(LocaleCase{"Empty", "", 0}, LocaleCase{"C", "C", 0}, LocaleCase{"CUtf8", "C.UTF-8", 0},
                      LocaleCase{"Posix", "POSIX", 0}, LocaleCase{"GermanGermany", "de_DE.UTF-8", 1031},
                      LocaleCase{"GermanEuro", "de_DE.UTF-8@euro", 1031}, LocaleCase{"GermanSwiss", "de_CH", 2055},
                      LocaleCase{"GermanAustria", "de_AT.ISO-8859-1", 3079},
                      LocaleCase{"GermanElsewhere", "de_BE.UTF-8", 1031}, LocaleCase{"SerbianLatin", "sr_RS@latin", 2074},
                      LocaleCase{"SerbianCyrillic", "sr_RS", 3098}, LocaleCase{"Czech", "cs_CZ.UTF-8", 1029},
                      LocaleCase{"Unknown", "xx", 0}, LocaleCase{"UnknownTerritory", "xx_XX.UTF-8", 0},
                      LocaleCase{"LanguageTooLong", "deu_DE", 0}, LocaleCase{"Digits", "12_34", 0},
                      LocaleCase{"LongGarbage", kLongGarbage.c_str(), 0}),
    [](const ::testing::TestParamInfo<LocaleCase>& c) { return std::string(c.param.name); });

TEST(SystemLocale, TheMessagesLocaleDecidesTheSystemLanguage) {
    // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty LC_ALL counts as not set, so
    // the French messages locale decides here and the German LANG is ignored.
    ScopedEnvironment all("LC_ALL", "");
    ScopedEnvironment messages("LC_MESSAGES", "fr_FR.UTF-8");
    ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(LocalizedNames::GetSystemLCID(), 1036);
    EXPECT_EQ(TranslationEnvironment::GetSystemLanguage(), L"FR");
    // Swiss German's locale id is not the table's, its language is.
    ScopedEnvironment swiss("LC_MESSAGES", "de_CH.UTF-8");
    EXPECT_EQ(LocalizedNames::GetSystemLCID(), 2055);
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(LocalizedNames::GetSystemLCID()), L"");
    EXPECT_EQ(TranslationEnvironment::GetSystemLanguage(), L"DE");
    // Now LC_ALL has a value and overrides the Swiss messages locale, which is still set.
    ScopedEnvironment allSet("LC_ALL", "uk_UA.UTF-8");
    // Ukrainian has a locale id but no code in the tables.
    EXPECT_EQ(LocalizedNames::GetSystemLCID(), 1058);
    EXPECT_EQ(TranslationEnvironment::GetSystemLanguage(), L"");
}

}  // namespace
