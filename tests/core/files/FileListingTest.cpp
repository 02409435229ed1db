// Recursive collection of files and the space a tree takes.
#include <tresk/core/files/FileListing.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

class FileListingTest : public testing::Test {
protected:
    void SetUp() override {
        // Each size is twice the one before and the outside file is far larger, so a wrong sum
        // shows which file was missed or wrongly counted.
        scratch.Write("tree/a.log", std::string(10, 'a'));
        scratch.Write("tree/b.txt", std::string(20, 'b'));
        scratch.Write("tree/x.log/inner.log", std::string(40, 'c'));
        scratch.Write("tree/y/deep.log", std::string(80, 'd'));
        scratch.Write("outside/big.log", std::string(1000, 'e'));
        fs::create_directory_symlink(scratch.Native("outside"), scratch.Native("tree/y/outside.log"));
        // This link leads back to the folder above it, so a walk that entered links would go round
        // in circles.
        fs::create_directory_symlink(scratch.Native("tree"), scratch.Native("tree/y/loop"));
    }
    ScratchFolder scratch;
};

TEST_F(FileListingTest, CollectsDepthFirstWithoutEnteringLinks) {
    CArray<CFilePath> files;
    // An entry put in beforehand must stay at the front, because results are appended to the
    // array.
    files.Add(CFilePath(L"kept"));
    CollectFilesRecursive(scratch.Path("tree"), L"*.log", files);
    std::vector<CString> paths(files.GetData(), files.GetData() + files.GetSize());
    const CString tree = scratch.Path("tree/");
    // The folder x.log is searched but not listed itself, and y is entered although it does not
    // match the pattern. The link outside.log is listed like a file, while big.log behind it is
    // not.
    EXPECT_EQ(paths, (std::vector<CString>{L"kept", tree + L"a.log", tree + L"x.log/inner.log", tree + L"y/deep.log",
                                           tree + L"y/outside.log"}));
}

TEST_F(FileListingTest, SumsSizesOfMatchingEntries) {
    const CString tree = scratch.Path("tree");
    // A link counts with the length of its target path, which varies with the scratch folder and
    // so is read here.
    const auto linkSize = fs::symlink_status(scratch.Native("tree/y/outside.log")).type() == fs::file_type::symlink
                              ? fs::read_symlink(scratch.Native("tree/y/outside.log")).native().size()
                              : 0;
    const auto loopSize = fs::read_symlink(scratch.Native("tree/y/loop")).native().size();
    EXPECT_EQ(GetSpaceUsageLong(tree, L"*", true), 10u + 20 + 40 + 80 + linkSize + loopSize);
    EXPECT_EQ(GetSpaceUsageLong(tree, nullptr, true), GetSpaceUsageLong(tree, L"*", true));
    EXPECT_EQ(GetSpaceUsageLong(tree, L"*", false), 30u) << "folders add their size field, 0";
    // Unlike the collecting walk, this one skips y, whose name does not match, and the 80 bytes in
    // it.
    EXPECT_EQ(GetSpaceUsageLong(tree, L"*.log", true), 10u + 40) << "only matching folders are entered";
    EXPECT_EQ(GetSpaceUsageLong(scratch.Path("missing"), L"*", true), 0u);
}

TEST(FileListing, SpaceUsageKeepsTheLow32BitsInItsShortForm) {
    ScratchFolder scratch;
    scratch.Write("sparse", "");
    // Resizing sets the length without writing 4 GiB of data. The length is 2^32 + 10, so its low
    // 32 bits are 10.
    fs::resize_file(scratch.Native("sparse"), (1ULL << 32) + 10);
    EXPECT_EQ(GetSpaceUsageLong(scratch.Path(), L"*", false), (1ULL << 32) + 10);
    EXPECT_EQ(GetSpaceUsage(scratch.Path(), L"*", false), 10u);
}

}  // namespace
