// The unit setting's construction and the table between nominal diameters
// (DN) and nominal pipe sizes (NPS).
#include <tresk/units/UnitSetting.h>

#include <gtest/gtest.h>

#include "support/ScopedEnglish.h"

namespace {

using tresk::testing::ScopedEnglish;

kovUnitSetting MakePipeSetting() {
    // The literal is split before the "e", which would otherwise be read as one more hex digit of
    // \xDF. The last argument keeps the setting out of the shared list, so other tests don't see
    // it.
    return kovUnitSetting(L"pipe", L"Rohrgr\xF6\xDF" L"e", eUnitDN, eUnitNPS, eUnitFormatFraction, eUnitPrec0, nullptr,
                          nullptr, false);
}

bool IsVariable(CString& text) { return text == L"L1"; }
double VariableValue(const wchar_t*) { return 2.5; }

// The constructor takes only the target side's format and precision. The base side gets decimal
// with 8 places, a null usage becomes an empty text, and the targets are stored a second time as
// the defaults that resetTargetSettings goes back to.
TEST(UnitSetting, ConstructionKeepsTargetsAsDefaults) {
    const kovUnitSetting setting(L"length", nullptr, eUnitMeter, eUnitFeet, eUnitFormatFraction, eUnitPrec3, IsVariable,
                                 VariableValue, false);
    EXPECT_EQ(setting.name, L"length");
    EXPECT_EQ(setting.usage, L"");
    EXPECT_EQ(setting.baseUnit, eUnitMeter);
    EXPECT_EQ(setting.baseFormat, eUnitFormatDecimal);
    EXPECT_EQ(setting.basePrecision, eUnitPrec8);
    EXPECT_EQ(setting.targetUnit, eUnitFeet);
    EXPECT_EQ(setting.targetFormat, eUnitFormatFraction);
    EXPECT_EQ(setting.targetPrecision, eUnitPrec3);
    EXPECT_EQ(setting.defaultTargetUnit, eUnitFeet);
    EXPECT_EQ(setting.defaultTargetFormat, eUnitFormatFraction);
    EXPECT_EQ(setting.defaultTargetPrecision, eUnitPrec3);
    EXPECT_TRUE(setting.allowedUnits.IsEmpty());
    EXPECT_EQ(setting.variableTest, &IsVariable);
    EXPECT_EQ(setting.variableEvaluation, &VariableValue);
}

TEST(UnitSetting, ResetRestoresTheConstructorsTargets) {
    kovUnitSetting setting(L"length", nullptr, eUnitMeter, eUnitFeet, eUnitFormatFraction, eUnitPrec3, nullptr,
                           nullptr, false);
    // All three fields are moved away from the constructor's values, so a reset that forgets one
    // of them is noticed.
    setting.targetUnit = eUnitMillimeter;
    setting.targetFormat = eUnitFormatDecimal;
    setting.targetPrecision = eUnitPrec0;
    setting.resetTargetSettings();
    EXPECT_EQ(setting.targetUnit, eUnitFeet);
    EXPECT_EQ(setting.targetFormat, eUnitFormatFraction);
    EXPECT_EQ(setting.targetPrecision, eUnitPrec3);
}

// Sizes come from a table and not from arithmetic: 2200 gives 88, but 2400 gives the unknown text
// and not 96. Zero and negative diameters take the same path as any other unlisted number.
TEST(UnitSetting, NominalPipeSizesOfNominalDiameters) {
    const kovUnitSetting setting = MakePipeSetting();
    struct Case {
        int dn;
        const wchar_t* nps;
    } cases[] = {
        {6, L"1/8"}, {40, L"1 1/2"}, {65, L"2 1/2"}, {100, L"4"}, {1050, L"42"}, {2200, L"88"},
        {37, L"-(DN 37)"}, {0, L"-(DN 0)"}, {-15, L"-(DN -15)"}, {2400, L"-(DN 2400)"},
    };
    for (const Case& c : cases) EXPECT_EQ(setting.getNPSFromDN(c.dn), c.nps) << c.dn;
}

// The text must match the table's spelling to the character, so "1-1/2", "1.5" and a text with an
// extra blank give 0. That result can't be mistaken for a diameter, because DN 0 is not in the
// table.
TEST(UnitSetting, NominalDiametersOfExactPipeSizes) {
    const kovUnitSetting setting = MakePipeSetting();
    struct Case {
        const wchar_t* nps;
        int dn;
    } cases[] = {
        {L"1 1/2", 40}, {L"3/8", 10}, {L"88", 2200}, {L"1-1/2", 0}, {L"1.5", 0}, {L"", 0}, {L" 4", 0}, {L"4 ", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(setting.getDNFromNPS(c.nps), c.dn) << CStringA(c.nps).GetString();
}

// The letters "dn" are dropped in either case and wherever they stand, and the rest is read as a
// diameter. A listed one becomes its size with "NPS" behind it; otherwise the rest is returned
// without the label, as in "DN 37" to "37". "ADNB 50" shows that the rest comes back in lower
// case.
TEST(UnitSetting, LabelledDiameterTextBecomesALabelledPipeSize) {
    const kovUnitSetting setting = MakePipeSetting();
    struct Case {
        const wchar_t* text;
        const wchar_t* shown;
    } cases[] = {
        {L"DN 100", L"4 NPS"}, {L"dn150", L"6 NPS"},  {L" Dn 40 ", L"1 1/2 NPS"}, {L"DN 25 mm", L"1 NPS"},
        {L"DN 37", L"37"},     {L"abc", L"abc"},       {L"DN -15", L"-15"},         {L"DN 0", L"0"},
        {L"", L""},            {L"ADNB 50", L"ab 50"}, {L"DN 99999999999", L"99999999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setting.getNPSFromDNWithLabel(c.text), c.shown) << CStringA(c.text).GetString();
    }
}

// Every size of the table leads back to its diameter.
TEST(UnitSetting, PipeSizeTableHoldsBothDirections) {
    const kovUnitSetting setting = MakePipeSetting();
    int sizes = 0;
    for (int dn = 1; dn <= 2500; ++dn) {
        const CString nps = setting.getNPSFromDN(dn);
        // Unknown diameters are recognised by the German text, so this loop needs German as the
        // active language. With a translation such as "-(nominal 37)" the gaps would be counted as
        // sizes.
        if (nps.Left(4) == L"-(DN") continue;
        ++sizes;
        EXPECT_EQ(setting.getDNFromNPS(nps), dn) << dn;
    }
    // The count keeps the loop from passing when the lookup finds nothing at all. It has to be
    // changed whenever a size is added to the table or removed.
    EXPECT_EQ(sizes, 42);
}

TEST(UnitSetting, UnknownDiameterTextIsTranslatedOnlyWithTheSameConversions) {
    const kovUnitSetting setting = MakePipeSetting();
    CTranslationFile* file = gpLibTranslation->AddTranslationFile(L"/units-test/wordbook.fr");
    // The text is used as a printf format with a single int. Two %s would make it read that int as
    // a pointer and then fetch an argument that was never passed, so such a translation must be
    // refused when it is set.
    EXPECT_FALSE(file->SetTranslation(L"-(DN %d)", L"-(DN %s %s)")) << "a translation reading other arguments";
    {
        const ScopedEnglish english({{L"-(DN %d)", L"-(nominal %d)"}});
        EXPECT_EQ(setting.getNPSFromDN(37), L"-(nominal 37)");
    }
    // The English guard has ended here, but its text is still registered and serves as the
    // fallback.
    CTranslationManager::GetInstance().SetLanguage(L"fr");
    EXPECT_EQ(setting.getNPSFromDN(37), L"-(nominal 37)") << "French has no usable text and falls back to English";
    CTranslationManager::GetInstance().ResetLanguage();
    // Later tests compare German texts, so the language has to be put back. The checks above use
    // EXPECT, which carries on after a failure, so these lines are reached in that case too.
    gpLibTranslation->SetLanguage(L"DE");
    EXPECT_EQ(setting.getNPSFromDN(37), L"-(DN 37)");
}

}  // namespace
