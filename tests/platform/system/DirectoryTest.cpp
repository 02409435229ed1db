// Walking folders relative to an open folder.
#include <tresk/platform/system/Directory.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScratchFolder.h"

namespace {

using tresk::files::Directory;
using tresk::files::DirectoryEntry;
using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

// Checks listing, entering and removing through an open Directory: Open gives the folder, Entries
// lists it, and a listed entry goes back to the same folder for OpenSubfolder or Remove. Each test
// builds its own ScratchFolder. This helper keeps only the names, in listing order, so that the
// sorting can be compared.
std::vector<std::wstring> NamesOf(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::wstring> names;
    for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
    return names;
}

TEST(Directory, ListsEntriesSortedWithoutCase) {
    ScratchFolder scratch;
    for (const char* name : {"b.txt", "A.txt", "a.txt", "C", "\xFF"}) scratch.Write(name, "x");
    scratch.MakeFolder("sub");
    const auto folder = Directory::Open(scratch.Path().View());
    ASSERT_TRUE(folder);
    const auto entries = folder->Entries();
    ASSERT_TRUE(entries);
    // Names differing only in case stay side by side, with A.txt before a.txt. The byte 0xFF is
    // not valid UTF-8 and appears as \xDCFF, that is 0xDC00 plus the byte, which sorts last.
    EXPECT_EQ(NamesOf(*entries), (std::vector<std::wstring>{L"A.txt", L"a.txt", L"b.txt", L"C", L"sub", L"\xDCFF"}));
    EXPECT_TRUE(entries->at(4).status.isDirectory);
}

TEST(Directory, NeverEntersLinks) {
    ScratchFolder scratch;
    scratch.Write("outside/keep.txt", "x");
    scratch.MakeFolder("tree");
    fs::create_directory_symlink(scratch.Native("outside"), scratch.Native("tree/link"));
    const auto tree = Directory::Open(scratch.Path("tree").View());
    ASSERT_TRUE(tree);
    const auto entries = tree->Entries();
    ASSERT_EQ(entries->size(), 1u);
    // The status describes the link itself, so it is no directory although its target is one.
    EXPECT_TRUE(entries->front().status.isLink);
    EXPECT_FALSE(entries->front().status.isDirectory);
    EXPECT_FALSE(tree->OpenSubfolder(entries->front()));
    // Removing the entry deletes the link alone; the file in the target folder must survive.
    EXPECT_TRUE(tree->Remove(entries->front()));
    EXPECT_TRUE(scratch.Exists("outside/keep.txt"));
    EXPECT_FALSE(scratch.Exists("tree/link"));
}

TEST(Directory, RemovesFilesAndEmptySubfolders) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "x");
    scratch.MakeFolder("empty");
    scratch.Write("full/b.txt", "x");
    const auto folder = Directory::Open(scratch.Path().View());
    const auto entries = folder->Entries();
    ASSERT_TRUE(entries);
    for (const DirectoryEntry& entry : *entries) {
        // Only the folder named full still has a file in it, so its removal must fail while the
        // others succeed.
        EXPECT_EQ(folder->Remove(entry), entry.name != L"full") << entry.name;
    }
    EXPECT_FALSE(Directory::Open(scratch.Path("missing").View()));
}

}  // namespace
