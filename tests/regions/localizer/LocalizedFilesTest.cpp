// The lookup of localised files and folders: the order of the candidates,
// the second pass in English, version and edition names, and the online
// existence test that looks into the archives beside the data files.
#include <gtest/gtest.h>

#include <string>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/regions/localizer/Localizer.h>

#include "regions/RegionFixtures.h"
#include "support/ArchiveFixtures.h"

namespace {

using tresk::testing::RegionMap;

// Creates empty files under app/Data and checks which of them the localiser picks for a neutral
// path. The current region is DEU throughout, taken from the one map the fixture writes before
// init. UseLanguage pushes a language on the shared translation manager and counts it in m_pushed,
// and the destructor takes back as many, so no language leaks into the next test. Lookup passes an
// absolute path and gets a path back even when no file exists, so an unchanged result means that
// no variant was found.
class LocalizedFilesTest : public tresk::testing::RegionTest {
protected:
    LocalizedFilesTest() {
        WriteSupport("Map_DEU.Region", RegionMap("DEU:Deutschland:x"));
        EXPECT_TRUE(CLocalizer::instance().init(Install()));
    }
    ~LocalizedFilesTest() override {
        while (m_pushed-- > 0) CTranslationManager::GetInstance().ResetLanguage();
    }
    void UseLanguage(const wchar_t* language) {
        CTranslationManager::GetInstance().SetLanguage(language);
        ++m_pushed;
    }
    CString Data(std::string_view relative) const { return Folder().Path("app/Data/" + std::string(relative)); }
    void Create(std::string_view relative) const { Touch("app/Data/" + std::string(relative)); }
    CString Lookup(std::string_view relative, bool display = true) {
        return CLocalizer::instance().GetLocalizedFile(CFilePath(Data(relative)), display);
    }

    int m_pushed = 0;
};

TEST_F(LocalizedFilesTest, CandidatesComeInTheirOrder) {
    UseLanguage(L"FR");
    // Each existing variant hides the ones after it.
    const char* const variants[] = {"FR/Pumpen.dat",     "FR/Pumpen_DEU.dat", "DEU/Pumpen.dat", "DEU/Pumpen_FR.dat",
                                    "Pumpen_FR.dat",     "Pumpen_DEU.dat",    "Pumpen_DEU_FR.dat"};
    // Nothing exists yet, not even Pumpen.dat itself; the neutral path is returned without an
    // existence test of its own.
    EXPECT_EQ(Lookup("Pumpen.dat"), Data("Pumpen.dat"));
    Create("EN/Pumpen.dat");
    // No French or regional variant exists, so the pass in English supplies the file.
    EXPECT_EQ(Lookup("Pumpen.dat"), Data("EN/Pumpen.dat"));
    // The files are created from the weakest to the strongest candidate and all of them stay on
    // disk. Each new one therefore has to win over those made before it, from FR/Pumpen.dat up to
    // Pumpen_DEU_FR.dat, which beats all the others.
    for (const char* variant : variants) {
        Create(variant);
        EXPECT_EQ(Lookup("Pumpen.dat"), Data(variant)) << variant;
    }
}

TEST_F(LocalizedFilesTest, GermanSkipsTheEnglishFolderUntilTheSecondPass) {
    UseLanguage(L"DE");
    Create("EN/Pumpen.dat");
    EXPECT_EQ(Lookup("Pumpen.dat"), Data("EN/Pumpen.dat"));
    Create("Pumpen.dat");
    // The neutral file counts as a find in the German pass, so the English folder is no longer
    // reached. Before it existed, the same lookup ended in EN/Pumpen.dat.
    EXPECT_EQ(Lookup("Pumpen.dat"), Data("Pumpen.dat"));
}

TEST_F(LocalizedFilesTest, EnglishOrNoLanguageMakesOnePass) {
    UseLanguage(L"EN");
    EXPECT_EQ(Lookup("Pumpen.dat"), Data("Pumpen.dat"));
    Create("DEU/Pumpen.dat");
    Create("Pumpen_EN.dat");
    // The two calls differ only in their second argument. With true the file in the region's
    // folder is found; with false the given path comes back. Pumpen_EN.dat exists in both cases
    // and is passed over.
    EXPECT_EQ(CLocalizer::instance().GetLocalizedFileEx(CFilePath(Data("Pumpen.dat")), true, false, false, false,
                                                        nullptr),
              Data("DEU/Pumpen.dat"));
    EXPECT_EQ(CLocalizer::instance().GetLocalizedFileEx(CFilePath(Data("Pumpen.dat")), false, false, false, false,
                                                        nullptr),
              Data("Pumpen.dat"));
}

TEST_F(LocalizedFilesTest, PrintLanguageAndFolders) {
    UseLanguage(L"FR");
    CTranslationManager::GetInstance().SetPrintLanguage(L"IT");
    Create("Help/IT/index.html");
    // The flag chooses the language: false uses the print language IT, true the display language
    // FR. There is no FR folder, so the second call returns the folder unchanged. The slash at the
    // end is kept in each result.
    EXPECT_EQ(CLocalizer::instance().GetLocalizedDirPath(CDirPath(Data("Help/")), false), Data("Help/IT/"));
    EXPECT_EQ(CLocalizer::instance().GetLocalizedDirPath(CDirPath(Data("Help/")), true), Data("Help/"));
    Create("Help/DEU/index.html");
    EXPECT_EQ(CLocalizer::instance().GetLocalizedDirPath(CDirPath(Data("Help/")), true), Data("Help/DEU/"));
    // The destructor only takes back languages pushed by UseLanguage, so the print language has to
    // be set back by hand. The checks above are EXPECT ones, so a failure does not skip this line.
    CTranslationManager::GetInstance().SetPrintLanguage(L"DE");
}

TEST_F(LocalizedFilesTest, VersionNamesComeBeforeTheUnversionedNames) {
    UseLanguage(L"EN");
    CLocalizer& localizer = CLocalizer::instance();
    const CFilePath file(Data("Pumpen.dat"));
    Create("Pumpen_DEU.dat");
    // With no V2_ file on disk the search goes on to the unversioned names and finds the regional
    // variant.
    EXPECT_EQ(localizer.GetLocalizedFileEx(file, true, true, false, false, L"V2"), Data("Pumpen_DEU.dat"));
    // Only versioned names: none exists, so the neutral path comes back.
    EXPECT_EQ(localizer.GetLocalizedFileEx(file, true, true, false, true, L"V2"), Data("Pumpen.dat"));
    Create("V2_Pumpen.dat");
    // The version prefix outweighs the region: V2_Pumpen.dat wins although Pumpen_DEU.dat still
    // exists.
    EXPECT_EQ(localizer.GetLocalizedFileEx(file, true, true, false, false, L"V2"), Data("V2_Pumpen.dat"));
    // An edition name comes first; the version name after it.
    CLocalizer::SetEditionData(L"Pro", L"V2");
    // No file starts with Pro_ yet, so the search moves on from the edition name to the version
    // name.
    EXPECT_EQ(localizer.GetLocalizedFileEx(file, true, true, false, false, L"V2"), Data("V2_Pumpen.dat"));
    Create("Pro_Pumpen_DEU.dat");
    EXPECT_EQ(localizer.GetLocalizedFileEx(file, true, true, false, false, L"V2"), Data("Pro_Pumpen_DEU.dat"));
}

TEST_F(LocalizedFilesTest, KovenaDTSearchesUnderTheCompanyWord) {
    UseLanguage(L"EN");
    CLocalizer::SetEditionData(L"", L"KovenaDT");
    Create("KOVENA_Pumpen.dat");
    Create("KovenaDT_Pumpen.dat");
    const CFilePath file(Data("Pumpen.dat"));
    // Both files exist, so the result depends only on the last argument: true searches under the
    // company word in capitals, false under the version name as it was set.
    EXPECT_EQ(CLocalizer::instance().GetLocalizedFileWithVersionName(file, false, true, false, true),
              Data("KOVENA_Pumpen.dat"));
    EXPECT_EQ(CLocalizer::instance().GetLocalizedFileWithVersionName(file, false, true, false, false),
              Data("KovenaDT_Pumpen.dat"));
}

TEST_F(LocalizedFilesTest, PatternCharactersInPathsAreTakenLiterally) {
    UseLanguage(L"FR");
    Create("x*/Pumpen.dat");
    Create("xy/Pumpen_FR.dat");
    EXPECT_EQ(CLocalizer::instance().GetLocalizedFile(CFilePath(Data("x*/Pumpen.dat")), true), Data("x*/Pumpen.dat"));
    EXPECT_EQ(CLocalizer::instance().GetLocalizedFile(CFilePath(Data("x?/Pumpen.dat")), true), Data("x?/Pumpen.dat"));
}

TEST_F(LocalizedFilesTest, OnlineUseFindsVariantsInTheArchiveBesideTheFiles) {
    UseLanguage(L"FR");
    tresk::testing::WriteZip(Folder().Native("app/Data/data.zip"), {{"Pumpen_FR.dat", "archived"}});
    // The variant exists only inside data.zip, so the plain file test does not see it until online
    // use is switched on.
    EXPECT_EQ(Lookup("Pumpen.dat"), Data("Pumpen.dat"));
    setEnableLocalizerOnlineUsage();
    EXPECT_EQ(Lookup("Pumpen.dat"), Data("Pumpen_FR.dat"));
    // A path without a folder never passes the online test.
    EXPECT_EQ(CLocalizer::instance().GetLocalizedFile(CFilePath(L"Pumpen.dat"), true), L"Pumpen.dat");
}

TEST_F(LocalizedFilesTest, AFolderNamedWithATrailingDotFindsItsVariants) {
    // Help folders are looked up as "<folder>." so that a dotted version name
    // stays part of the name; the dots at the end name no other file.
    UseLanguage(L"FR");
    Create("Help_7.1_FR/index.html");
    // The language goes before the last dot. With the dot at the end, that is after "7.1"; without
    // it, ".1" would be taken for the extension. The folder on disk has no such dot, yet the
    // candidate "Help_7.1_FR." has to count as existing.
    EXPECT_EQ(Lookup("Help_7.1."), Data("Help_7.1_FR."));
    Create("FR/Help_7.3/index.html");
    EXPECT_EQ(Lookup("Help_7.3."), Data("FR/Help_7.3."));
}

TEST_F(LocalizedFilesTest, AnEmptyPathStaysEmpty) {
    // No folder or language suffix may be added to an empty path, or the caller would get a name
    // it never asked for.
    EXPECT_EQ(CLocalizer::instance().GetLocalizedFile(CFilePath(), true), L"");
}

}  // namespace
