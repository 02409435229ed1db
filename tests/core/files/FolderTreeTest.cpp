// Creating, copying and removing folder trees.
#include <tresk/core/files/FolderTree.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include <tresk/core/files/FileInfo.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

// Takes the write permission from owner, group and others alike, so no write bit is left.
void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(CreateDirectoryRecursive, CreatesEveryMissingFolder) {
    ScratchFolder scratch;
    scratch.MakeFolder("a");
    // A folder that is already there counts as success.
    EXPECT_TRUE(CreateDirectoryRecursive(scratch.Path("a"), nullptr));
    EXPECT_TRUE(CreateDirectoryRecursive(scratch.Path("a/b/c"), nullptr));
    EXPECT_TRUE(fs::is_directory(scratch.Native("a/b/c")));
    // Backslashes and a closing separator are accepted, and several missing levels are made in one
    // call.
    EXPECT_TRUE(CreateDirectoryRecursive(scratch.Path("a\\d\\e\\"), nullptr));
    EXPECT_TRUE(fs::is_directory(scratch.Native("a/d/e")));
    // A/B has to resolve to the existing a/b, so that only f is new; the check below looks for it
    // under the lower-case path.
    EXPECT_TRUE(CreateDirectoryRecursive(scratch.Path("A/B/f/"), nullptr)) << "existing folders in another case";
    EXPECT_TRUE(fs::is_directory(scratch.Native("a/b/f")));
    scratch.Write("file", "x");
    // A file in the way is a failure both as a parent and as the target itself: "already exists"
    // is good enough only for a folder.
    EXPECT_FALSE(CreateDirectoryRecursive(scratch.Path("file/sub"), nullptr));
    EXPECT_FALSE(CreateDirectoryRecursive(scratch.Path("file"), nullptr));
    EXPECT_FALSE(CreateDirectoryRecursive(L"", nullptr));
}

// A thread can find a folder missing and then lose the race to create it. That must still count as
// success, since the folder is there in the end.
TEST(CreateDirectoryRecursive, SucceedsWhenAnotherThreadCreatesTheSameFolders) {
    ScratchFolder scratch;
    for (int round = 0; round < 20; ++round) {
        CDirPath target;
        // Each round has a root of its own, such as r0 and then r1, so the threads start without
        // any of the folders.
        target.Format(L"%sr%d/x/y/z", scratch.Path(), round);
        // The elements are char and not bool because std::vector<bool> packs its values into
        // shared words, where threads writing neighbouring results would race.
        std::vector<char> results(8, 0);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < results.size(); ++i) {
            // The index is captured by value because the loop goes on changing it. The rest is
            // captured by reference, which holds because the threads are joined before those
            // variables go away.
            threads.emplace_back([&, i] { results[i] = CreateDirectoryRecursive(target, nullptr); });
        }
        for (auto& thread : threads) thread.join();
        for (const char result : results) EXPECT_TRUE(result) << round;
    }
}

class FolderTreeTest : public testing::Test {
protected:
    void SetUp() override {
        scratch.Write("source/a.txt", "a");
        scratch.Write("source/sub/b.txt", "b");
        scratch.Write("source/sub/deeper/c.txt", "c");
        scratch.Write("outside/keep.txt", "keep");
        // One link leads out of the tree and the other back to its root, so following either would
        // touch foreign files or never come to an end.
        fs::create_directory_symlink(scratch.Native("outside"), scratch.Native("source/sub/link"));
        fs::create_directory_symlink(scratch.Native("source"), scratch.Native("source/loop"));
    }
    ScratchFolder scratch;
};

TEST_F(FolderTreeTest, CopiesTreesWithLinksAsLinks) {
    // The parent folder "copy" does not exist yet and is created along the way.
    ASSERT_TRUE(CopyDirectoryRecursive(scratch.Path("source"), scratch.Path("copy/of")));
    EXPECT_EQ(scratch.Read("copy/of/a.txt"), "a");
    EXPECT_EQ(scratch.Read("copy/of/sub/deeper/c.txt"), "c");
    EXPECT_TRUE(fs::is_symlink(scratch.Native("copy/of/sub/link")));
    // The link keeps its target path as it was and is not redirected into the copy.
    EXPECT_EQ(fs::read_symlink(scratch.Native("copy/of/sub/link")), scratch.Native("outside"));
    EXPECT_TRUE(fs::is_symlink(scratch.Native("copy/of/loop")));
    EXPECT_EQ(CompareFileTime(scratch.Path("copy/of/a.txt"), scratch.Path("source/a.txt")), 0);
}

TEST_F(FolderTreeTest, CopyKeepsNewerTargetFilesAndStopsAtTheFirstFailure) {
    scratch.Write("target/a.txt", "newer");
    // The source file is dated far back, so the target file written a moment ago is the newer one.
    ASSERT_TRUE(SetFileTime(scratch.Path("source/a.txt"), eLastWriteTime, CTime(1'000'000'000)));
    EXPECT_TRUE(CopyDirectoryRecursive(scratch.Path("source"), scratch.Path("target")));
    EXPECT_EQ(scratch.Read("target/a.txt"), "newer");
    EXPECT_FALSE(CopyDirectoryRecursive(scratch.Path("missing"), scratch.Path("target2")));
    scratch.Write("blocked/sub", "a file where a folder belongs");
    EXPECT_FALSE(CopyDirectoryRecursive(scratch.Path("source"), scratch.Path("blocked")));
}

// A link in the target is treated as the walk treats one in the source:
// never followed, so nothing is copied out of the target through it.
TEST_F(FolderTreeTest, CopyNeverFollowsALinkInTheTarget) {
    scratch.MakeFolder("elsewhere");
    scratch.MakeFolder("target");
    fs::create_directory_symlink(scratch.Native("elsewhere"), scratch.Native("target/sub"));
    // The source has a real folder "sub" where the target has a link, so the copy fails and leaves
    // the link as it is.
    EXPECT_FALSE(CopyDirectoryRecursive(scratch.Path("source"), scratch.Path("target")));
    EXPECT_TRUE(fs::is_empty(scratch.Native("elsewhere")));
    EXPECT_TRUE(fs::is_symlink(scratch.Native("target/sub")));

    scratch.MakeFolder("target2");
    // This link points to nothing. Creating a folder through it would bring "missing" into being,
    // which the last check rules out.
    fs::create_directory_symlink(scratch.Native("missing"), scratch.Native("target2/sub"));
    EXPECT_FALSE(CopyDirectoryRecursive(scratch.Path("source"), scratch.Path("target2")));
    EXPECT_FALSE(scratch.Exists("missing"));
}

// The target lies inside the tree being walked. A walk that took in its own output would nest
// sub/inner in itself again and again.
TEST_F(FolderTreeTest, CopyIntoItsOwnSubFolderEnds) {
    EXPECT_TRUE(CopyDirectoryRecursive(scratch.Path("source"), scratch.Path("source/sub/inner")));
    EXPECT_EQ(scratch.Read("source/sub/inner/a.txt"), "a");
    EXPECT_FALSE(scratch.Exists("source/sub/inner/sub/inner"));
}

TEST_F(FolderTreeTest, RemovesTreesWithoutFollowingLinks) {
    scratch.Write("source/sub/readonly.txt", "r");
    MakeReadOnly(scratch.Native("source/sub/readonly.txt"));
    ASSERT_TRUE(RemoveDirectoryRecursive(scratch.Path("source")));
    EXPECT_FALSE(scratch.Exists("source"));
    EXPECT_EQ(scratch.Read("outside/keep.txt"), "keep");
    // The folder is already gone, and removing a missing folder is reported as a failure.
    EXPECT_FALSE(RemoveDirectoryRecursive(scratch.Path("source")));
}

TEST_F(FolderTreeTest, RemovingALinkedFolderRemovesOnlyTheLink) {
    fs::create_directory_symlink(scratch.Native("outside"), scratch.Native("link"));
    // Here the path handed in is itself a link, not just an entry met during the walk.
    EXPECT_TRUE(RemoveDirectoryRecursive(scratch.Path("link")));
    EXPECT_FALSE(scratch.Exists("link"));
    EXPECT_EQ(scratch.Read("outside/keep.txt"), "keep");
    EXPECT_FALSE(RemoveDirectoryRecursive(scratch.Path("outside/keep.txt"))) << "a file is no folder";
}

TEST_F(FolderTreeTest, CommandRemovalChecksThePathFirst) {
    const CString source = scratch.Path("source");
    // These paths are refused before anything is removed: empty, ending in a separator, relative,
    // on a network share, or missing. The check after them shows the tree untouched.
    EXPECT_FALSE(RemoveDirectoryRecursiveCmd(CDirPath()));
    EXPECT_FALSE(RemoveDirectoryRecursiveCmd(source + L"/"));
    EXPECT_FALSE(RemoveDirectoryRecursiveCmd(source + L"\\"));
    EXPECT_FALSE(RemoveDirectoryRecursiveCmd(L"relative/folder"));
    EXPECT_FALSE(RemoveDirectoryRecursiveCmd(L"//server/share/folder"));
    EXPECT_FALSE(RemoveDirectoryRecursiveCmd(scratch.Path("missing/folder")));
    EXPECT_TRUE(scratch.Exists("source/a.txt"));
    // The path is accepted because it leads to source/sub; the steps through ".." must not widen
    // the removal to the parent.
    EXPECT_TRUE(RemoveDirectoryRecursiveCmd(source + L"/sub/../sub"));
    EXPECT_FALSE(scratch.Exists("source/sub"));
    EXPECT_TRUE(scratch.Exists("source/a.txt"));
    EXPECT_EQ(scratch.Read("outside/keep.txt"), "keep");
}

}  // namespace
