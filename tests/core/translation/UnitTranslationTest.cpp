// The unit-text table: German symbols, translated entries and the moment a
// table is filled.
#include <tresk/core/translation/UnitTranslation.h>

#include <gtest/gtest.h>

#include <tresk/core/startup/App.h>
#include <tresk/core/translation/TranslationManager.h>

namespace {

// The table turns some spellings into symbols: "m^3/h" loses its caret, the star in "l/(s*ha)"
// becomes a space, and "1" gives an empty text. An unknown unit such as "xyz" passes through
// unchanged.
TEST(UnitTranslation, GermanGivesSymbols) {
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"m^3/h", L"m3/h"}, {L"l/(s*ha)", L"l/(s ha)"}, {L"mm", L"mm"},   {L"1", L""},
        {L"", L""},          {L"xyz", L"xyz"},           {L"m\xB2", L"m\xB2"}, {L"\xB0" L"C", L"\xB0" L"C"},
        {L"%%", L"%%"},      {L"mm WS", L"mm WS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kovTranslation::TranslateUnits(c.text, false), c.expected) << CStringA(c.text).GetString();
    }
    EXPECT_EQ(kovTranslation::TranslateUnits(nullptr, false), L"");
}

TEST(UnitTranslation, FillTextMapSetsEveryEntry) {
    CMapStringToString table;
    table.SetAt(L"mm", L"replaced");
    table.SetAt(L"own", L"kept");
    kovTranslation::fillTextMap(table, true);
    // 134 entries from the table, with "mm" overwritten and not added, plus "own", which the table
    // doesn't contain.
    EXPECT_EQ(table.GetCount(), 134 + 1);
    CString value;
    ASSERT_TRUE(table.Lookup(L"mm", value));
    EXPECT_EQ(value, L"mm");
    ASSERT_TRUE(table.Lookup(L"own", value));
    EXPECT_EQ(value, L"kept");
}

// There is one table for each value of the flag, filled at its first use. The order of the calls
// is therefore the test: the second table must first be used under English to hold "hr".
TEST(UnitTranslation, TableKeepsLanguageOfItsFirstUse) {
    ASSERT_NE(gpLibTranslation, nullptr);
    CTranslationFile* english = gpLibTranslation->AddTranslationFile(L"/units/wordbook.en");
    english->SetTranslation(L"@Zeiteinheit@h", L"hr");

    // The German table is filled first, the other one while English is active.
    EXPECT_EQ(kovTranslation::TranslateUnits(L"h", false), L"h");
    CTranslationManager::GetInstance().SetLanguage(L"en");
    EXPECT_EQ(kovTranslation::TranslateUnits(L"h", true), L"hr");
    EXPECT_EQ(kovTranslation::TranslateUnits(L"h", false), L"h");
    // There is no English entry for this unit, so the table holds its German text.
    EXPECT_EQ(kovTranslation::TranslateUnits(L"min", true), L"min");
    CTranslationManager::GetInstance().ResetLanguage();
}

}  // namespace
