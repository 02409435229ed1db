// Native paths: separators and the case-insensitive fallback for existing entries.
#include <tresk/platform/system/NativePath.h>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::files::NativePath;
using tresk::files::ResolvedNativePath;
using tresk::testing::ScratchFolder;

TEST(NativePath, TurnsBackslashesIntoSlashes) {
    EXPECT_EQ(NativePath(L"Support\\x64\\libcurl.dll"), "Support/x64/libcurl.dll");
    // Characters outside ASCII come out as UTF-8: U+00E4 becomes the two bytes C3 A4.
    EXPECT_EQ(NativePath(L"/a/\u00E4"), "/a/\xC3\xA4");
}

TEST(NativePath, FallsBackToTheOneEntryThatMatchesWithoutCase) {
    ScratchFolder scratch;
    scratch.Write("Data/Sub/File.TXT", "x");
    const std::string root = scratch.Native().string();
    // Each part of the path is matched on its own, so "data", "sub" and "file.txt" all take their
    // stored spelling.
    EXPECT_EQ(ResolvedNativePath(scratch.Path("data\\sub\\file.txt").View()), root + "/Data/Sub/File.TXT");
    // A new name keeps its spelling inside the resolved folder.
    EXPECT_EQ(ResolvedNativePath(scratch.Path("DATA/new.txt").View()), root + "/Data/new.txt");
    // Once "missing" matches nothing, the rest of the path is kept as written below the folder
    // already found.
    EXPECT_EQ(ResolvedNativePath(scratch.Path("data/missing/x").View()), root + "/Data/missing/x");
}

TEST(NativePath, KeepsTheSpellingWhenSeveralEntriesMatch) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "1");
    scratch.Write("A.txt", "2");
    const std::string root = scratch.Native().string();
    // Both files match "a.TXT" without case and neither matches exactly, so no choice is made
    // between them.
    EXPECT_EQ(ResolvedNativePath(scratch.Path("a.TXT").View()), root + "/a.TXT");
    // An exact match wins even though a second entry differs only in case.
    EXPECT_EQ(ResolvedNativePath(scratch.Path("A.txt").View()), root + "/A.txt");
}

}  // namespace
