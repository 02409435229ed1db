// The language filter: product entries and earlier versions, the language
// check, the features and the region filter.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <tresk/regions/editions/Edition.h>
#include <tresk/regions/langfilter/LangFilter.h>
#include <tresk/regions/langfilter/ProductEntry.h>
#include <tresk/treefiles/TreeItems.h>

#include "regions/RegionFixtures.h"

namespace {

using tresk::testing::RegionMap;

// Checks which languages, regions and features a product gets from one small filter file. The
// fixture writes a map with the regions DEU and CHE, initialises the localiser from it, writes the
// filter file and sets the edition. The tests that read lists first call Init with a product name,
// because Init picks the entry that later calls work on. Init may fall back to an earlier version
// of the product or to the values of the outer Products node, while LoadFeatures does not.
constexpr const char* kFilter =
    "[Products]\r\n"
    "\tDispLang:IT\r\n"
    "\t[Heizung23]\r\n\t\tDispLang:DE::EN\r\n\t\tPrintLang:de:fr\r\n\t\tRegion:DEU:AUT:CHE\r\n"
    "\t\t[Features]\r\n\t\t\t[StringValues]\r\n\t\t\t\tLogo:heizung.png\r\n\t\t\t\tComment:none\r\n"
    "\t\t\t[ENDE_StringValues]\r\n\t\t[ENDE_Features]\r\n\t[ENDE_Heizung23]\r\n"
    "\t[Heizung20]\r\n\t\tDispLang:FR\r\n\t[ENDE_Heizung20]\r\n"
    "\t[Solar]\r\n\t\tDispLang:DE:EN\r\n\t[ENDE_Solar]\r\n"
    "\t[Lueftung]\r\n\t\tRegion:*\r\n\t\t[Features]\r\n\t\t[ENDE_Features]\r\n\t[ENDE_Lueftung]\r\n"
    "[ENDE_Products]\r\n";

class LangFilterTest : public tresk::testing::RegionTest {
protected:
    // The map has to be on disk before init, which reads the region tokens from it. The checks
    // here are EXPECT ones because gtest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    LangFilterTest() {
        WriteSupport("Map_A.Region", RegionMap("DEU:D:x;CHE:S:y"));
        EXPECT_TRUE(CLocalizer::instance().init(Install()));
        Folder().Write("filter.lng", kFilter);
        Edition::ReadFromString(L"V25:Pro25");
    }
    // The edition is set through a static call and so outlives the fixture; it is set anew here to
    // keep V25 from reaching the next test.
    ~LangFilterTest() override { Edition::ReadFromString(L""); }
    CFilePath File() const { return CFilePath(Folder().Path("filter.lng")); }
    // Puts a comma after each entry, so one string comparison covers the content, the order and
    // the length of a list.
    static CString Codes(const CStringList& list) {
        CString joined;
        for (POSITION position = list.GetHeadPosition(); position;) joined += list.GetNext(position) + L",";
        return joined;
    }
    CLangFilter m_filter;
};

TEST_F(LangFilterTest, AMissingProductTakesTheLatestEarlierVersion) {
    // Heizung25 has no entry. Of the earlier versions 23 and 20 the higher one is taken, so the
    // values below come from Heizung23 and not the FR of Heizung20. Its region AUT is dropped
    // because the map has only DEU and CHE.
    ASSERT_TRUE(m_filter.Init(File(), L"Heizung25"));
    // The value is DE::EN, and the empty field ends the list, so EN is not read.
    EXPECT_EQ(Codes(m_filter.GetLangAbbrList(CLangFilter::eDisplay)), L"DE,");
    EXPECT_EQ(Codes(m_filter.GetLangAbbrList(CLangFilter::eBoth)), L"DE,");
    EXPECT_EQ(Codes(m_filter.GetLangAbbrList(CLangFilter::ePrint)), L"de,fr,");
    // Only the regions the localiser knows.
    EXPECT_EQ(Codes(m_filter.GetRegionAbbrList()), L"DEU,CHE,");
    Edition::ReadFromString(L"V17:Pro17");
    // Both Heizung entries are later than 17, so no earlier version exists and the DispLang:IT of
    // the Products node applies.
    ASSERT_TRUE(m_filter.Init(File(), L"Heizung17"));
    EXPECT_EQ(Codes(m_filter.GetLangAbbrList(CLangFilter::eDisplay)), L"IT,");
    EXPECT_EQ(Codes(m_filter.GetRegionAbbrList()), L"");
}

TEST_F(LangFilterTest, AnUnreadableFileChangesNothing) {
    ASSERT_TRUE(m_filter.Init(File(), L"Heizung23"));
    // A failed Init must leave the product loaded before it in place: the list still holds the DE
    // of Heizung23, not the FR of Heizung20.
    EXPECT_FALSE(m_filter.Init(CFilePath(Folder().Path("missing.lng")), L"Heizung20"));
    EXPECT_EQ(Codes(m_filter.GetLangAbbrList(CLangFilter::eDisplay)), L"DE,");
}

TEST_F(LangFilterTest, HugeVersionNumbersCostNoMoreThanSmallOnes) {
    std::unique_ptr<CNode> root(TreeItems::ReadFromString(
        L"[R]\r\n\t[P4294967294]\r\n\t[ENDE_P4294967294]\r\n\t[P18]\r\n\t[ENDE_P18]\r\n[ENDE_R]\r\n", true));
    ASSERT_NE(root, nullptr);
    const unsigned int huge = std::numeric_limits<unsigned int>::max();
    // The search starts just below the largest unsigned value. Work that grew with the version
    // number, or arithmetic that wrapped around, would show here. The tree in root has to stay
    // alive while the found node is read.
    const CNode* found = tresk::regions::FindEarlierVersionEntry(*root, L"P4294967295", huge);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_strName, L"P4294967294");
    EXPECT_EQ(tresk::regions::FindEarlierVersionEntry(*root, L"P19", 19)->m_strName, L"P18");
    // Only strictly earlier versions count, so P18 does not find itself. In the next line Q19
    // finds nothing, because the name before the number has to match as well.
    EXPECT_EQ(tresk::regions::FindEarlierVersionEntry(*root, L"P18", 18), nullptr);
    EXPECT_EQ(tresk::regions::FindEarlierVersionEntry(*root, L"Q19", 19), nullptr);
}

TEST_F(LangFilterTest, CheckLanguage) {
    ASSERT_TRUE(m_filter.Init(File(), L"Solar"));
    CString code = L"en";
    // The code is passed by reference and may be replaced. A match ignores case and keeps the
    // caller's spelling, here "en" against EN in the file.
    EXPECT_TRUE(m_filter.CheckLanguage(code, CLangFilter::eDisplay));
    EXPECT_EQ(code, L"en");
    EXPECT_TRUE(m_filter.ContainsLanguage(L"de", CLangFilter::eDisplay));
    code = L"fr";
    EXPECT_FALSE(m_filter.CheckLanguage(code, CLangFilter::eDisplay));
    EXPECT_EQ(code, L"DE");
    {
        // With a Polish system neither fr nor the system's language is in DE:EN, so the result DE
        // is the first entry of the list.
        tresk::testing::ScopedEnvironment polish("LC_ALL", "pl_PL.UTF-8");
        code = L"fr";
        EXPECT_FALSE(m_filter.CheckLanguage(code, CLangFilter::eDisplay));
        EXPECT_EQ(code, L"DE");
    }
    // Without a list (a product offering every language, or no filter) a
    // code stays as it is.
    CLangFilter empty;
    code = L"FR";
    EXPECT_TRUE(empty.CheckLanguage(code, CLangFilter::ePrint));
    EXPECT_EQ(code, L"FR");
}

TEST_F(LangFilterTest, Features) {
    ASSERT_TRUE(m_filter.Init(File(), L"Heizung23"));
    const CMapStringToString* features = m_filter.LoadFeatures();
    ASSERT_NE(features, nullptr);
    // Heizung23 lists two string values, but Comment has the value none and is not loaded, which
    // leaves Logo alone.
    EXPECT_EQ(features->GetCount(), 1);
    EXPECT_STREQ(m_filter.GetStringFeature(L"Logo", L"-"), L"heizung.png");
    const wchar_t* fallback = L"default";
    // Compares pointers, not text: for a feature that is not loaded the caller's own fallback
    // pointer comes back.
    EXPECT_EQ(m_filter.GetStringFeature(L"Comment", fallback), fallback);
    ASSERT_TRUE(m_filter.Init(File(), L"Lueftung"));
    features = m_filter.LoadFeatures();
    // An empty Features section gives an empty map, while a product without an entry of its own
    // gives null, as the last check shows.
    ASSERT_NE(features, nullptr);
    EXPECT_EQ(features->GetCount(), 0);
    // The version fallback serves Init only.
    ASSERT_TRUE(m_filter.Init(File(), L"Heizung25"));
    EXPECT_EQ(m_filter.LoadFeatures(), nullptr);
}

TEST_F(LangFilterTest, FilterRegions) {
    const CString file = File();
    CStringList regions;
    regions.AddTail(CString(L"DEU:Deutschland:x"));
    regions.AddTail(CString(L"che"));
    regions.AddTail(CString(L"ITA:Italien:y"));
    // An entry is matched by the token before its first colon, ignoring case. So "che" stays and
    // keeps its spelling, and ITA goes because Heizung23 does not list it.
    filterRegions(&regions, file, L"Heizung23");
    EXPECT_EQ(Codes(regions), L"DEU:Deutschland:x,che,");
    // Region:* lets every region through, and a file that cannot be read in the next call filters
    // nothing, so the two remaining entries survive both calls.
    filterRegions(&regions, file, L"Lueftung");
    filterRegions(&regions, Folder().Path("missing"), L"Heizung23");
    EXPECT_EQ(regions.GetCount(), 2);
    // A null list is accepted and has no effect to check; the test only needs the call to return.
    filterRegions(nullptr, file, L"Heizung23");
}

}  // namespace
