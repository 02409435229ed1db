// CFindFiles and the name lists built on it.
#include <tresk/core/files/FindFiles.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <tresk/core/files/FileListing.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

// Runs a search to its end. The name must be empty after the last call, so a leftover from the
// previous hit cannot pass for a result.
std::vector<CString> AllOf(CFindFiles& find) {
    std::vector<CString> names;
    CString name;
    while (find.GetNext(name)) names.push_back(name);
    EXPECT_TRUE(name.IsEmpty());
    return names;
}

std::vector<CString> Items(const CArray<CString>& names) {
    return std::vector<CString>(names.GetData(), names.GetData() + names.GetSize());
}

class FindFilesTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"b.pri", "A.PRI", "c.txt", "sub/x.pri", "Map_de.Region", "noext"}) {
            scratch.Write(name, "x");
        }
        // A folder and a link to a folder both carry the extension of the files, so the tests can
        // tell sorting by kind from sorting by name.
        scratch.MakeFolder("Folder.pri");
        fs::create_directory_symlink(scratch.Native("sub"), scratch.Native("link.pri"));
    }
    ScratchFolder scratch;
};

TEST_F(FindFilesTest, ListsMatchingFilesSortedAndStartsAgainAfterTheEnd) {
    CFindFiles find(scratch.Path(), L"*.pri", true);
    // Folder.pri is left out as a folder and sub/x.pri because the search stays in one folder,
    // while the link to a folder counts as a file.
    const std::vector<CString> expected{L"A.PRI", L"b.pri", L"link.pri"};
    EXPECT_EQ(AllOf(find), expected);
    EXPECT_EQ(AllOf(find), expected) << "a new search after the end";
}

TEST_F(FindFilesTest, ListsSubFoldersWithoutDotsOrLinks) {
    CFindFiles all(scratch.Path(), L"*", false);
    EXPECT_EQ(AllOf(all), (std::vector<CString>{L"Folder.pri", L"sub"}));
    CFindFiles missing(scratch.Path("missing"), L"*", true);
    EXPECT_TRUE(AllOf(missing).empty());
    // The pattern may begin with a folder, matched without case; the names found come back without
    // it.
    CFindFiles nested(scratch.Path(), L"SUB/*.pri", true);
    EXPECT_EQ(AllOf(nested), (std::vector<CString>{L"x.pri"}));
    // A pattern that ends in a dot picks names without an extension.
    CFindFiles extensionless(scratch.Path(), L"*.", true);
    EXPECT_EQ(AllOf(extensionless), (std::vector<CString>{L"noext"}));
}

TEST_F(FindFilesTest, NameListsTellNoMatchFromOnlyTheOtherKind) {
    CArray<CString> names;
    names.Add(CString(L"stale"));
    // True with an empty list means that only the other kind matched; false means that nothing
    // did. The stale entry is dropped either way.
    EXPECT_TRUE(GetFileNames(scratch.Path(), L"Folder.*", names)) << "a folder matched";
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_FALSE(GetFileNames(scratch.Path(), L"*.none", names));
    EXPECT_FALSE(GetFileNames(scratch.Path("missing"), L"*", names));
    ASSERT_TRUE(GetFileNames(scratch.Path(), L"map_*.region", names));
    EXPECT_EQ(Items(names), (std::vector<CString>{L"Map_de.Region"}));
    // The pattern *.* also matches sub, which has no dot.
    ASSERT_TRUE(GetDirNames(scratch.Path(), L"*.*", names));
    EXPECT_EQ(Items(names), (std::vector<CString>{L"Folder.pri", L"sub"}));
    EXPECT_TRUE(GetDirNames(scratch.Path(), L"c.txt", names));
    EXPECT_EQ(names.GetSize(), 0);
}

}  // namespace
