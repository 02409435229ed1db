// Region maps, the current region and its registry values, the regional
// texts and settings, and what the translation sees of the region.
#include <gtest/gtest.h>

#include <tresk/core/registry/RegUtil.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/core/translation/TranslationEnvironment.h>
#include <tresk/regions/localizer/Localizer.h>

#include "regions/RegionFixtures.h"

namespace {

using tresk::testing::RegionMap;

// Writes region maps and registry values, initialises the localiser and checks which region
// becomes current and what it then delivers. Maps and stored values have to be in place before
// init, which merges the maps, chooses the region and writes its token back. Two registry places
// take part: a section named after the installation's Support folder, and the general section Env,
// which is asked first. The localiser is a singleton, so a test that wants a second start calls
// destroy before the next init.
class LocalizerTest : public tresk::testing::RegionTest {
protected:
    CLocalizer& Localizer() { return CLocalizer::instance(); }
    // Reads the region kept for this installation alone. The section name is the path of the
    // Support folder, so it has to be built with the same closing slash the localiser uses.
    CString StoredRegion() const {
        return CRegUtil::getRegCompanyProfileString(CString(Install()) + L"Support/", L"Region", L"");
    }
    // Reads the value straight from the user's registry key, so the tests see what was really
    // stored and not a default that a getter might supply.
    CString UserLanguage(const wchar_t* name) const {
        CString value;
        RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, CRegUtil::getEnvKeyName(true), name, value);
        return value;
    }
};

// Map_A and Map_B both describe DEU. Name, description, default language and the text Titel come
// from Map_A; Map_B only adds Neu, which Map_A lacks. The keys "Titel" and "titel" count as the
// same, otherwise the second text would be added as well.
TEST_F(LocalizerTest, MapsMergeByTokenAndTheFirstFileWins) {
    WriteSupport("Map_A.Region", RegionMap("DEU:Deutschland:Erste;CHE:Schweiz:CH",
                                           "\t\tDefaultLanguage:DE\r\n\t\t[Strings]\r\n\t\t\tS:Titel:Erster\r\n"
                                           "\t\t[ENDE_Strings]\r\n"));
    WriteSupport("Map_B.Region", RegionMap("DEU:Germany:Second", "\t\tDefaultLanguage:EN\r\n\t\t[Strings]\r\n"
                                                                 "\t\t\tS:titel:Zweiter\r\n\t\t\tS:Neu:Nur zweite\r\n"
                                                                 "\t\t[ENDE_Strings]\r\n"));
    // The name does not end in .Region, so the file is not read and ITA stays unknown.
    WriteSupport("Map_C.Other", RegionMap("ITA:Italien:x"));
    ASSERT_TRUE(Localizer().init(Install()));
    CStringList regions;
    Localizer().GetAvailableRegions(regions);
    ASSERT_EQ(regions.GetCount(), 2);
    EXPECT_EQ(regions.GetHead(), L"DEU:Deutschland:Erste");
    EXPECT_EQ(regions.GetTail(), L"CHE:Schweiz:CH");
    EXPECT_EQ(Localizer().GetRegionsNameFor(L"DEU"), L"Deutschland");
    EXPECT_EQ(Localizer().GetRegionsDescriptionFor(L"CHE"), L"CH");
    EXPECT_EQ(Localizer().GetDefaultLanguageFor(L"DEU"), L"DE");
    EXPECT_EQ(Localizer().GetRegionsNodeFor(L"ITA"), nullptr);
    // Region tokens are compared with their case, unlike the keys of texts, where "TITEL" finds
    // "Titel".
    EXPECT_EQ(Localizer().GetRegionsNodeFor(L"deu"), nullptr);
    // A German system makes "DEU" current.
    EXPECT_EQ(Localizer().GetMyRegionsToken(), L"DEU");
    EXPECT_EQ(Localizer().GetLocalizedString(L"TITEL"), L"Erster");
    EXPECT_EQ(Localizer().GetLocalizedString(L"neu"), L"Nur zweite");
    // An unknown text comes back as its own key, so a caller always has something to show.
    EXPECT_EQ(Localizer().GetLocalizedString(L"Fehlt"), L"Fehlt");
}

TEST_F(LocalizerTest, RelativeFilesAreJoinedWholeToTheMapFolder) {
    WriteSupport("Map_DEU.Region",
                 RegionMap("DEU:D:x", "\t\t[Files]\r\n\t\t\tF:Tabelle.dat:Sub\\Tabelle_CH.dat\r\n"
                                      "\t\t\tF:/abs/a.dat:/abs/b.dat\r\n\t\t\tF:..\\..\\etc\\passwd:x.dat\r\n"
                                      "\t\t\tF:a.dat:\r\n\t\t[ENDE_Files]\r\n"));
    ASSERT_TRUE(Localizer().init(Install()));
    const CNode* files = Localizer().GetMyRegionsNode()->FindChild(L"Files", nullptr, false);
    ASSERT_NE(files, nullptr);
    // Four pairs are written and three arrive. The third one is dropped whole, although its second
    // half "x.dat" would be harmless. The size is asserted first because the checks below index
    // into the vector.
    const std::vector<const CLeaf*> leaves = files->GetLeaves();
    // The pair that leaves the installation's folder is not merged.
    ASSERT_EQ(leaves.size(), 3u);
    const CString support = CString(Install()) + L"Support/";
    // Each half of a pair is joined to the Support folder on its own, and backslashes become
    // slashes: Sub\Tabelle_CH.dat turns into Support/Sub/Tabelle_CH.dat. Absolute paths stay as
    // written.
    EXPECT_EQ(leaves[0]->GetStrLeafValue(1, L':', L""), support + L"Tabelle.dat");
    EXPECT_EQ(leaves[0]->GetStrLeafValue(2, L':', L""), support + L"Sub/Tabelle_CH.dat");
    EXPECT_EQ(leaves[1]->m_strValue, L"/abs/a.dat:/abs/b.dat");
    EXPECT_EQ(leaves[2]->GetStrLeafValue(1, L':', L""), support + L"a.dat");
    // An empty second half stays empty. Joined like the others it would become the path of the
    // Support folder itself.
    EXPECT_EQ(leaves[2]->GetStrLeafValue(2, L':', L""), L"");
}

TEST_F(LocalizerTest, BrokenMapsAndRegionsWithoutTokensAreSkipped) {
    // The closing marks of R and Map are missing, so this file cannot be read. The other two can
    // be read, but their regions give no token.
    WriteSupport("Map_A.Region", "[Map]\r\n\t[R]\r\n\t\tName:DEU:D:x\r\n");
    WriteSupport("Map_B.Region", RegionMap(":Ohne:Token") + "");
    WriteSupport("Map_C.Region", "[Map]\r\n\t[R]\r\n\t\tDefaultLanguage:FR\r\n\t[ENDE_R]\r\n[ENDE_Map]\r\n");
    // Init succeeds although no region could be used, so callers have to check for a null node. It
    // fails when the Support folder is missing, as the next test shows.
    EXPECT_TRUE(Localizer().init(Install()));
    EXPECT_EQ(Localizer().GetMyRegionsNode(), nullptr);
    EXPECT_EQ(Localizer().GetMyRegionsToken(), L"");
    EXPECT_FALSE(Localizer().isThisTheActualRegion(L""));
    // The broken file was reported.
    EXPECT_EQ(m_messages.Messages().size(), 1u);
}

TEST_F(LocalizerTest, NoSupportFolderLeavesNoRegion) {
    EXPECT_FALSE(Localizer().init(Install()));
    EXPECT_FALSE(Localizer().isThisTheActualRegion(L"DEU"));
    EXPECT_EQ(Localizer().GetLocalizedString(L"Key"), L"Key");
    int value = 7;
    // The caller's number is left alone when nothing is found, so it can hold a default before the
    // call.
    EXPECT_FALSE(Localizer().GetLocalizedVariable(L"x", value));
    EXPECT_EQ(value, 7);
}

TEST_F(LocalizerTest, TheGeneralRegionWinsOnlyWhenTheMapsKnowIt) {
    WriteSupport("Map_A.Region", RegionMap("DEU:D:x;CHE:S:y"));
    const CString section = CString(Install()) + L"Support/";
    ASSERT_TRUE(CRegUtil::setRegCompanyProfileString(section, L"Region", L"CHE"));
    ASSERT_TRUE(CRegUtil::setRegCompanyProfileString(L"Env", L"Region", L"AUT"));
    // Env names AUT, which the map lacks, so the installation's own CHE is taken. It also goes
    // before DEU, which a German system would suggest.
    ASSERT_TRUE(Localizer().init(Install()));
    EXPECT_EQ(Localizer().GetMyRegionsToken(), L"CHE");
    // Drops the instance so that the next init starts afresh and reads the changed registry.
    CLocalizer::destroy();
    ASSERT_TRUE(CRegUtil::setRegCompanyProfileString(L"Env", L"Region", L"DEU"));
    ASSERT_TRUE(Localizer().init(Install()));
    EXPECT_EQ(Localizer().GetMyRegionsToken(), L"DEU");
    // The choice made from Env is copied to the installation's own value and replaces the CHE
    // stored there.
    EXPECT_EQ(StoredRegion(), L"DEU");
}

TEST_F(LocalizerTest, AStaleTokenFallsBackToTheFirstRegionAndIsStored) {
    WriteSupport("Map_A.Region", RegionMap("FRA:F:x;ITA:I:y"));
    ASSERT_TRUE(CRegUtil::setRegCompanyProfileString(CString(Install()) + L"Support/", L"Region", L"OLD"));
    // Neither the stored OLD nor the DEU of a German system is in the map, so the first region,
    // FRA, is taken. It replaces the stale token for this installation, while Env is left without
    // a value.
    ASSERT_TRUE(Localizer().init(Install()));
    EXPECT_EQ(Localizer().GetMyRegionsToken(), L"FRA");
    EXPECT_EQ(StoredRegion(), L"FRA");
    EXPECT_EQ(CRegUtil::getRegCompanyProfileString(L"Env", L"Region", L""), L"");
}

TEST_F(LocalizerTest, RegionLanguagesNeverOverwriteTheUsers) {
    WriteSupport("Map_A.Region", RegionMap("DEU:D:x", "\t\tDefaultLanguage:FR\r\n\t\tDefaultPrintLanguage:IT\r\n"));
    // Has to run before init. The user's EN then keeps the region's FR out, while the print
    // language, which the user has not set, is filled with the region's IT.
    CRegUtil::setLanguage(L"EN");
    ASSERT_TRUE(Localizer().init(Install()));
    EXPECT_EQ(UserLanguage(L"Lang"), L"EN");
    EXPECT_EQ(UserLanguage(L"PrintLang"), L"IT");
}

TEST_F(LocalizerTest, ChangingTheRegion) {
    WriteSupport("Map_A.Region", RegionMap("DEU:D:x;CHE:S:y"));
    ASSERT_TRUE(Localizer().init(Install()));
    // A token the maps do not know is refused before anything changes: DEU stays current and Env
    // stays empty.
    EXPECT_FALSE(Localizer().changeRegionTo(L"AUT"));
    EXPECT_TRUE(Localizer().isThisTheActualRegion(L"DEU"));
    EXPECT_EQ(CRegUtil::getRegCompanyProfileString(L"Env", L"Region", L""), L"");
    // With false only this installation's value is written; without the argument, as with DEU
    // below, the general value in Env is written too.
    EXPECT_TRUE(Localizer().changeRegionTo(L"CHE", false));
    EXPECT_EQ(StoredRegion(), L"CHE");
    EXPECT_EQ(CRegUtil::getRegCompanyProfileString(L"Env", L"Region", L""), L"");
    EXPECT_TRUE(Localizer().changeRegionTo(L"DEU"));
    EXPECT_EQ(CRegUtil::getRegCompanyProfileString(L"Env", L"Region", L""), L"DEU");
}

TEST_F(LocalizerTest, TheTranslationSeesTheCurrentRegion) {
    CString token;
    // Before init no region is known, and the function says so by its result. Afterwards it
    // reports the region chosen from the map.
    EXPECT_FALSE(TranslationEnvironment::GetRegionToken(token));
    WriteSupport("Map_A.Region", RegionMap("CHE:S:y"));
    ASSERT_TRUE(Localizer().init(Install()));
    ASSERT_TRUE(TranslationEnvironment::GetRegionToken(token));
    EXPECT_EQ(token, L"CHE");
    // The system language does not follow the region: it stays DE although CHE is current.
    EXPECT_EQ(TranslationEnvironment::GetSystemLanguage(), L"DE");
}

TEST_F(LocalizerTest, VariablesAndTextsKeepEscapedSeparators) {
    // Int is given twice with 42 and 99 to show that the first one wins. The literal is split
    // after \xAE because a hex escape takes every hex digit that follows and would swallow the 30.
    WriteSupport("Map_A.Region", RegionMap("DEU:D:x", "\t\t[Variables]\r\n\t\t\tV:Int:42\r\n\t\t\tV:Text:abc\r\n"
                                                      "\t\t\tV:Pi:3.5\r\n\t\t\tV:Int:99\r\n\t\t[ENDE_Variables]\r\n"
                                                      "\t\t[Strings]\r\n\t\t\tS:Zeit:12\xAE" "30\r\n"
                                                      "\t\t[ENDE_Strings]\r\n"));
    ASSERT_TRUE(Localizer().init(Install()));
    int number = 0;
    EXPECT_TRUE(Localizer().GetLocalizedVariable(L"int", number));
    EXPECT_EQ(number, 42);
    // True means that the variable exists, not that it could be converted: "abc" read as a whole
    // number gives 0.
    EXPECT_TRUE(Localizer().GetLocalizedVariable(L"Text", number));
    EXPECT_EQ(number, 0);
    double real = 0;
    EXPECT_TRUE(Localizer().GetLocalizedVariable(L"PI", real));
    EXPECT_EQ(real, 3.5);
    CString text;
    // Unlike the number form, the text form writes the key into the result when nothing is found.
    EXPECT_FALSE(Localizer().GetLocalizedVariable(L"None", text));
    EXPECT_EQ(text, L"None");
    EXPECT_TRUE(Localizer().GetLocalizedVariable(L"text", text));
    EXPECT_EQ(text, L"abc");
    // A colon separates the fields of a line, so the file holds the byte AE in its place, and
    // reading the text turns it back into a colon.
    EXPECT_EQ(Localizer().GetLocalizedString(L"Zeit"), L"12:30");
}

}  // namespace
