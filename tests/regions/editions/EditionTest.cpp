// Choosing the edition at start-up, the tests on its name and the version texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/core/registry/RegUtil.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/regions/editions/Edition.h>
#include <tresk/regions/editions/EditionServices.h>

#include "regions/RegionFixtures.h"

namespace {

// Two of the four nodes can be chosen: "Other" has the wrong node name and the second Edition has
// no Name. The list shown is therefore Basis, Pro25, and index 1 means Pro25.
constexpr const char* kEditions =
    "[Root]\r\n"
    "\t[Edition]\r\n\t\tName:Basis\r\n\t\tVersionName:V1\r\n\t[ENDE_Edition]\r\n"
    "\t[Other]\r\n\t\tName:Ignored\r\n\t[ENDE_Other]\r\n"
    "\t[Edition]\r\n\t\tVersionName:NoName\r\n\t[ENDE_Edition]\r\n"
    "\t[Edition]\r\n\t\tName:Pro25\r\n\t\tVersionName:V25\r\n\t[ENDE_Edition]\r\n"
    "[ENDE_Root]\r\n";

// Replaces the dialog and the keyboard query with functions that tests steer through m_answer and
// m_control. Each call of the dialog is recorded in m_shown, so a test can check both what was
// offered and that nothing was asked.
class EditionTest : public tresk::testing::RegionTest {
protected:
    EditionTest() {
        m_previousChoice = tresk::regions::SetStringChoice(
            [this](const CStringArray& items, const CString& title, const wchar_t* preselect, int skipSingle, CWnd*) {
                // A null preselection is recorded as "(none)", which keeps it apart from an empty
                // text.
                Shown shown{{}, title, preselect ? preselect : L"(none)", skipSingle};
                for (INT_PTR i = 0; i < items.GetSize(); ++i) shown.items.push_back(items[i]);
                m_shown.push_back(shown);
                return m_answer;
            });
        m_previousKeys = tresk::regions::SetKeyHeldQuery([this](int key) { return key == VK_CONTROL && m_control; });
    }
    ~EditionTest() override {
        // Both functions hold a pointer to this fixture, so the previous ones must be back in
        // place before it is gone.
        tresk::regions::SetStringChoice(m_previousChoice);
        tresk::regions::SetKeyHeldQuery(m_previousKeys);
        // The edition is reached through static calls and outlives a test, so it is reset here for
        // the next one.
        Edition::ReadFromString(L"");
    }
    CFilePath Write(std::string_view name, std::string_view text) const {
        Folder().Write(name, text);
        return CFilePath(Folder().Path(name));
    }
    // The result of the query is not looked at: when nothing is stored, the text stays empty, and
    // the tests compare with that.
    CString Stored() const {
        CString value;
        RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, CRegUtil::getEnvKeyName(false), L"Edition", value);
        return value;
    }

    struct Shown {
        std::vector<CString> items;
        CString title;
        CString preselect;
        int skipSingle;
    };
    std::vector<Shown> m_shown;
    // Index of the chosen item, counted from 0; -1 stands for a cancelled dialog.
    int m_answer = 1;
    bool m_control = false;
    tresk::regions::StringChoice m_previousChoice;
    tresk::regions::KeyHeldQuery m_previousKeys;
};

// The edition may be the top node itself or the one Edition node below it. In both forms it is
// taken without a dialog, and nothing is written to the registry. A missing VersionName gives an
// empty version and no failure.
TEST_F(EditionTest, ASingleEditionFileNeedsNoChoice) {
    const CFilePath file = Write("data.ppd", "[Edition]\r\n\tName:Pro25\r\n\tVersionName:V25\r\n[ENDE_Edition]\r\n");
    ASSERT_TRUE(Edition::LoadData(file, L"Edition", nullptr));
    EXPECT_EQ(Edition::GetEditionName(), L"Pro25");
    EXPECT_EQ(Edition::GetVersionName(), L"V25");
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(Stored(), L"");
    const CFilePath one = Write("one.ppd", "[Root]\r\n\t[Edition]\r\n\t\tName:Solo\r\n\t[ENDE_Edition]\r\n"
                                           "\t[X]\r\n\t\tName:Y\r\n\t[ENDE_X]\r\n[ENDE_Root]\r\n");
    ASSERT_TRUE(Edition::LoadData(one, L"Edition", nullptr));
    EXPECT_EQ(Edition::GetEditionName(), L"Solo");
    EXPECT_EQ(Edition::GetVersionName(), L"");
}

// The first call finds nothing stored, shows the dialog and writes the chosen name to the
// registry. Later calls take it from there.
TEST_F(EditionTest, TheUserChoosesAndTheChoiceIsKept) {
    const CFilePath file = Write("data.ppd", kEditions);
    ASSERT_TRUE(Edition::LoadData(file, L"Edition", nullptr));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].items, (std::vector<CString>{L"Basis", L"Pro25"}));
    EXPECT_EQ(m_shown[0].title, L"Eine Edition w\u00E4hlen");
    EXPECT_EQ(m_shown[0].preselect, L"(none)");
    EXPECT_EQ(m_shown[0].skipSingle, 1);
    EXPECT_EQ(Edition::GetEditionName(), L"Pro25");
    EXPECT_EQ(Stored(), L"Pro25");
    // Stored: no dialog, unless Ctrl is held or the choice was asked for.
    m_answer = 0;
    // With m_answer now 0, a dialog would have led to Basis; the count staying at 1 shows that the
    // stored name was used.
    ASSERT_TRUE(Edition::LoadData(file, L"Edition", nullptr));
    EXPECT_EQ(m_shown.size(), 1u);
    m_control = true;
    ASSERT_TRUE(Edition::LoadData(file, L"Edition", nullptr));
    ASSERT_EQ(m_shown.size(), 2u);
    // Holding Ctrl brings the dialog back with the stored name preselected, and the answer 0 then
    // replaces Pro25 by Basis.
    EXPECT_EQ(m_shown[1].preselect, L"Pro25");
    EXPECT_EQ(Edition::GetEditionName(), L"Basis");
    EXPECT_EQ(Edition::GetVersionName(), L"V1");
}

TEST_F(EditionTest, CancellingLeavesNoEdition) {
    const CFilePath file = Write("data.ppd", kEditions);
    // A stored name that the file does not offer neither prevents the dialog nor is preselected in
    // it.
    RegistryUtils::SetStringValue(HKEY_CURRENT_USER, CRegUtil::getEnvKeyName(false), L"Edition", L"Gone");
    // Sets an edition beforehand, so that the empty names below show that cancelling cleared it.
    Edition::ReadFromString(L"V9:Old");
    m_answer = -1;
    EXPECT_FALSE(Edition::LoadData(file, L"Edition", nullptr));
    EXPECT_EQ(m_shown.at(0).preselect, L"(none)");
    EXPECT_EQ(Edition::GetEditionName(), L"");
    EXPECT_EQ(Edition::GetVersionName(), L"");
    // Three more files fail to load: one whose root is not closed, one without any edition, and
    // one whose single edition has no Name.
    EXPECT_FALSE(Edition::LoadData(Write("bad.ppd", "[Root]\r\n"), L"Edition", nullptr));
    EXPECT_FALSE(Edition::LoadData(Write("none.ppd", "[Root]\r\n[ENDE_Root]\r\n"), L"Edition", nullptr));
    EXPECT_FALSE(Edition::LoadData(Write("noname.ppd", "[E]\r\n\tVersionName:V\r\n[ENDE_E]\r\n"), L"Edition", nullptr));
}

// The text has the form version:name. The version number is read from the name and not from the
// part before the colon: "V:Pro 25a7" gives 25, the first run of digits, and a name without digits
// gives 0.
TEST_F(EditionTest, NamesAndVersions) {
    Edition::ReadFromString(L"V25:Pro25");
    EXPECT_EQ(Edition::GetVersionNr(), 25u);
    // A family matches whatever its case and may leave off digits at the end, but not letters:
    // "Pro2" fits Pro25, "Pr" does not.
    for (const wchar_t* family : {L"pro", L"Pro2", L"Pro25"}) EXPECT_TRUE(Edition::Is(family)) << family;
    EXPECT_FALSE(Edition::Is(L"Pr"));
    EXPECT_FALSE(Edition::Is(L""));
    // Without a colon the call fails and yet changes the state: the text becomes the version name,
    // and the edition name is empty, which is why Is(L"") holds afterwards.
    EXPECT_FALSE(Edition::ReadFromString(L"V25"));
    EXPECT_EQ(Edition::GetVersionName(), L"V25");
    EXPECT_TRUE(Edition::Is(L""));
    Edition::ReadFromString(L"V:Pro");
    EXPECT_EQ(Edition::GetVersionNr(), 0u);
    Edition::ReadFromString(L"V:Pro 25a7");
    EXPECT_EQ(Edition::GetVersionNr(), 25u);
    // A run of digits longer than the number holds saturates.
    Edition::ReadFromString(L"V:Pro123456789012345");
    EXPECT_EQ(Edition::GetVersionNr(), 4294967295u);
    // The first number may equal the second or be one above it. At the largest unsigned value,
    // adding one to the second would wrap round to 0, so the equal pair is tested there too.
    EXPECT_TRUE(Edition::IsValidVersionNr(25, 24));
    EXPECT_TRUE(Edition::IsValidVersionNr(24, 24));
    EXPECT_FALSE(Edition::IsValidVersionNr(26, 24));
    EXPECT_FALSE(Edition::IsValidVersionNr(23, 24));
    EXPECT_TRUE(Edition::IsValidVersionNr(4294967295u, 4294967295u));
    // Version 0 counts as no version and leaves the name alone, without a trailing space.
    EXPECT_EQ(FmtVerStr(L"Heizung", 25), L"Heizung 25");
    EXPECT_EQ(FmtVerStr(L"Heizung", 0), L"Heizung");
    EXPECT_EQ(FmtVerStr(L"Heizung", 7, L"%s V%u"), L"Heizung V7");
}

// The registry value has the same version:name form that ReadFromString takes.
TEST_F(EditionTest, FromTheRegistry) {
    EXPECT_FALSE(Edition::LoadFromRegistry(L"Missing"));
    RegistryUtils::SetStringValue(HKEY_CURRENT_USER, CRegUtil::getEnvKeyName(false), L"Pair", L"V3:Plus3");
    EXPECT_TRUE(Edition::LoadFromRegistry(L"Pair"));
    EXPECT_EQ(Edition::GetEditionName(), L"Plus3");
    EXPECT_EQ(Edition::GetVersionName(), L"V3");
}

// Both folders hold data_intern.ppd, so its presence alone does not decide. It is chosen below a
// BIN folder and with the flag set; otherwise the name is data.ppx, which is returned though no
// such file was written.
TEST_F(EditionTest, TheEditionFileOfAFolder) {
    Folder().Write("App/Support/data_intern.ppd", "x");
    Folder().Write("Dev/BIN/Support/data_intern.ppd", "x");
    const CDirPath app(Folder().Path("App/Support/"));
    EXPECT_EQ(Edition::GetEditionFileName(app, true), app + L"data.ppx");
    const CDirPath dev(Folder().Path("Dev/BIN/Support/"));
    EXPECT_EQ(Edition::GetEditionFileName(dev, true), dev + L"data_intern.ppd");
    EXPECT_EQ(Edition::GetEditionFileName(dev, false), dev + L"data.ppx");
}

TEST_F(EditionTest, CheckVersionInEditionFile) {
    Edition::ReadFromString(L"V25:Pro25");
    EXPECT_TRUE(Edition::CheckVersionInEditionFile(Write("data.ppd", kEditions)));
    // This file does exist but is empty, so it holds no edition to compare with.
    EXPECT_FALSE(Edition::CheckVersionInEditionFile(Write("missing.ppd", "")));
    const CFilePath family = Write("family.ppd", "[E]\r\n\tName:kovenaPlus\r\n\tVersionName:KovenaDT\r\n[ENDE_E]\r\n");
    EXPECT_FALSE(Edition::CheckVersionInEditionFile(family));
    // The edition's name still differs from the one in the file; the version name is now the same,
    // and the check succeeds.
    Edition::ReadFromString(L"KovenaDT:KovenaBasic");
    EXPECT_TRUE(Edition::CheckVersionInEditionFile(family));
}

// The folder above "bin" is the name, with either kind of slash and whatever the case of "bin".
// Without such a folder the call fails and leaves the caller's text untouched.
TEST(Workspace, TheFolderBeforeBinNamesIt) {
    CString name = L"unchanged";
    EXPECT_FALSE(tresk::regions::WorkspaceNameOf(L"/opt/app/lib/", name));
    EXPECT_EQ(name, L"unchanged");
    EXPECT_TRUE(tresk::regions::WorkspaceNameOf(L"D:\\Dev\\Heizung\\BIN\\Release\\", name));
    EXPECT_EQ(name, L"Heizung");
    EXPECT_TRUE(tresk::regions::WorkspaceNameOf(L"/home/dev/Lueftung/bin/debug/", name));
    EXPECT_EQ(name, L"Lueftung");
}

}  // namespace
