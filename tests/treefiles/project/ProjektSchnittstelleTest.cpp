// The project interface: the active project from the registry, the project
// folder above a document, and its address data.
#include <tresk/treefiles/project/ProjektSchnittstelle.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include <tresk/core/registry/RegUtil.h>
#include <tresk/platform/system/MessageSink.h>

#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

namespace {

// The reader puts this key into its message, so the expected text below repeats it.
constexpr const wchar_t* kKey = L"Software\\Kovena GmbH\\ENV";

TEST(ProjektSchnittstelle, TheActiveProjectEndsInASeparator) {
    tresk::testing::ScratchRegistry registry;
    {
        tresk::messages::CapturedMessages messages;
        // The second argument decides about messages: 1 keeps a missing entry silent, 0 shows it.
        // The result is empty in both cases.
        EXPECT_EQ(CProjektSchnittstelle::getActProjPath(1), CString());
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(CProjektSchnittstelle::getActProjPath(0), CString());
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text,
                  CString(L"Der Registry - Eintrag \n\"Software\\Kovena GmbH\\ENV -> AKT_PROJECT\"\nfehlt! "));
    }
    // An entry that exists but is empty is a case of its own and gets a different message from the
    // missing one.
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"", kKey, L"AKT_PROJECT"));
    {
        // A new capture for this block starts with an empty list, so the message of the first
        // block is not counted again.
        tresk::messages::CapturedMessages messages;
        EXPECT_EQ(CProjektSchnittstelle::getActProjPath(0), CString());
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_NE(messages.Messages()[0].text.Find(L"ist leer! "), -1);
    }
    // The backslash at the end is added only where it is missing, so callers can append a file
    // name to either form.
    for (const wchar_t* value : {L"D:\\Projekte\\P1", L"D:\\Projekte\\P1\\"}) {
        ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(value, kKey, L"AKT_PROJECT"));
        EXPECT_EQ(CProjektSchnittstelle::getActProjPath(0), CString(L"D:\\Projekte\\P1\\"));
    }
    // An empty document path is the active project.
    EXPECT_EQ(CProjektSchnittstelle::getProjPath(CString(), 0), CString(L"D:\\Projekte\\P1\\"));
}

TEST(ProjektSchnittstelle, TheProjectIsTheNearestFolderWithAPriFile) {
    tresk::testing::ScratchFolder folder;
    folder.Write("P1/P1.pri", "[Adresse]\r\n[ENDE_Adresse]\r\n");
    folder.MakeFolder("P1/Plaene/Teil");
    // The search starts in the document's folder and climbs: Teil and Plaene hold no .pri file, P1
    // does. Neither the document nor a matching name of the .pri file is needed.
    EXPECT_EQ(CProjektSchnittstelle::getProjPath(folder.Path("P1/Plaene/Teil/a.dwg"), 1), folder.Path("P1/"));
    EXPECT_EQ(CProjektSchnittstelle::getProjPath(folder.Path("P1/a.dwg"), 1), folder.Path("P1/"));
    // A bare file name has no folder to climb from. The result is empty and does not fall back to
    // the active project.
    EXPECT_EQ(CProjektSchnittstelle::getProjPath(CString(L"a.dwg"), 0), CString());
}

TEST(ProjektSchnittstelle, WithoutAProjectTheDocumentGetsTheMessage) {
    tresk::testing::ScratchFolder folder;
    folder.MakeFolder("plain");
    tresk::messages::CapturedMessages messages;
    // The search climbs past the scratch folder as well, so this test needs the folders above it
    // to be without a usable .pri file.
    EXPECT_EQ(CProjektSchnittstelle::getProjPath(folder.Path("plain/a.dwg"), 1), CString());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(CProjektSchnittstelle::getProjPath(folder.Path("plain/a.dwg"), 0), CString());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.Find(L"nicht gefunden"), -1);
}

// A folder name with wildcard characters names only itself, and a folder
// other users may write to is passed over.
TEST(ProjektSchnittstelle, FoldersAreSearchedLiterallyAndOnlyWhenTrusted) {
    tresk::testing::ScratchFolder folder;
    folder.Write("x1/other.pri", "[A]\r\n[ENDE_A]\r\n");
    // Taken as a pattern, x* would also match the neighbour x1 and find its other.pri. The
    // asterisk is an ordinary character of a folder name here.
    folder.MakeFolder("x*/doc");
    EXPECT_EQ(CProjektSchnittstelle::getProjPath(folder.Path("x*/doc/a.dwg"), 1), CString());

    folder.Write("shared/planted.pri", "[A]\r\n[ENDE_A]\r\n");
    folder.MakeFolder("shared/doc");
    // Mode 01777 lets everyone write, and the sticky bit does not make the folder acceptable. The
    // .pri file in it is ignored, and the search goes on above.
    ASSERT_EQ(chmod(folder.Native("shared").c_str(), 01777), 0);
    EXPECT_EQ(CProjektSchnittstelle::getProjPath(folder.Path("shared/doc/a.dwg"), 1), CString());
    ASSERT_EQ(chmod(folder.Native("shared").c_str(), 0755), 0);
    // The same folder counts once only its owner may write, which shows that the mode alone made
    // the difference.
    EXPECT_EQ(CProjektSchnittstelle::getProjPath(folder.Path("shared/doc/a.dwg"), 1), folder.Path("shared/"));
}

TEST(ProjektSchnittstelle, PriFilesOfOtherUsersArePassedOver) {
    tresk::testing::ScratchFolder folder;
    folder.Write("P/foreign.pri", "[A]\r\n[ENDE_A]\r\n");
    // Giving a file to another user needs special rights, so the test is skipped where the call is
    // refused.
    if (chown(folder.Native("P/foreign.pri").c_str(), 12345, 12345) != 0) GTEST_SKIP() << "cannot give files away";
    EXPECT_EQ(CProjektSchnittstelle::getProjPath(folder.Path("P/a.dwg"), 1), CString());
}

TEST(ProjektSchnittstelle, TheAddressDataReadsWithPipes) {
    tresk::testing::ScratchFolder folder;
    // Names and values are parted by '|' in this file, so the ':' in 1:2 is ordinary content.
    folder.Write("P1/P1.pri", "\xEF\xBB\xBF[Adresse]\r\nName|Planungsbuero Muster\r\nNr|1:2\r\n[ENDE_Adresse]\r\n");
    folder.MakeFolder("P1/Plaene");
    tresk::messages::CapturedMessages messages;
    // The caller owns the tree returned.
    const std::unique_ptr<CProNodeBase> data(CProjektSchnittstelle::getAdressDaten(folder.Path("P1/Plaene/a.dwg")));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->NrOfAttrs(), 2);
    EXPECT_EQ(data->findAttr(0)->m_strName, CString(L"Name"));
    EXPECT_EQ(data->findAttr(0)->m_strValue, CString(L"Planungsbuero Muster"));
    EXPECT_EQ(data->findAttr(1)->m_strValue, CString(L"1:2"));
    // The separator is ':' again afterwards.
    const std::unique_ptr<CProNodeBase> plain(CProNodeBase::ReadFromString(L"[A]\r\nk:v\r\n[ENDE_A]", 0, false));
    ASSERT_NE(plain, nullptr);
    // The separator is a setting that all reads share. Had '|' stayed in force, k:v would count as
    // a line without separator and the name would be empty.
    EXPECT_EQ(plain->findAttr(0)->m_strName, CString(L"k"));

    // No project above the document gives null without a message.
    EXPECT_EQ(CProjektSchnittstelle::getAdressDaten(folder.Path("nowhere/a.dwg")), nullptr);
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
