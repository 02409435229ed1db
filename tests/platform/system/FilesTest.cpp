// The platform's file functions: reading, replacing, appending and copying
// files, their status, time stamps and the read-only flag.
#include <tresk/platform/system/Files.h>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <tresk/platform/system/LastError.h>

#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"

namespace {

using namespace tresk::files;
using tresk::testing::FileSizeLimit;
using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

constexpr std::int64_t kSecond = 1'000'000'000;

void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(Files, ReadsWholeFilesAndPrefixes) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "hello world");
    scratch.Write("empty", "");
    EXPECT_EQ(ReadFile(scratch.Path("a.txt").View()), "hello world");
    EXPECT_EQ(ReadFile(scratch.Path("A.TXT").View()), "hello world");
    EXPECT_EQ(ReadFile(scratch.Path("a.txt").View(), 3), "hel");
    EXPECT_EQ(ReadFile(scratch.Path("empty").View()), "");
    EXPECT_EQ(ReadFile(L"/proc/self/stat").value_or("").empty(), false) << "files that report no size";
}

TEST(Files, ReadFailsForMissingFilesFoldersAndPipes) {
    ScratchFolder scratch;
    scratch.MakeFolder("folder");
    ASSERT_EQ(::mkfifo(scratch.Native("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(ReadFile(scratch.Path("missing").View()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(ReadFile(scratch.Path("folder").View()));
    EXPECT_FALSE(ReadFile(scratch.Path("pipe").View())) << "must not wait for a writer";
}

TEST(Files, ReplacingWriteKeepsPermissionsAndLeavesNoTemporaryFile) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "old");
    fs::permissions(scratch.Native("a.txt"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileReplacing(scratch.Path("a.txt").View(), "new content"));
    EXPECT_EQ(scratch.Read("a.txt"), "new content");
    EXPECT_EQ(fs::status(scratch.Native("a.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileReplacing(scratch.Path("b.txt").View(), ""));
    EXPECT_TRUE(scratch.Exists("b.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Native()), fs::directory_iterator()), 2);
}

TEST(Files, ReplacingWriteRefusesReadOnlyFilesLinksAndFolders) {
    ScratchFolder scratch;
    scratch.Write("readonly.txt", "keep");
    MakeReadOnly(scratch.Native("readonly.txt"));
    scratch.Write("outside.txt", "outside");
    fs::create_symlink(scratch.Native("outside.txt"), scratch.Native("link.txt"));
    scratch.MakeFolder("folder");

    EXPECT_FALSE(WriteFileReplacing(scratch.Path("readonly.txt").View(), "x"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(scratch.Read("readonly.txt"), "keep");
    EXPECT_FALSE(WriteFileReplacing(scratch.Path("link.txt").View(), "x"));
    EXPECT_EQ(scratch.Read("outside.txt"), "outside");
    EXPECT_TRUE(fs::is_symlink(scratch.Native("link.txt")));
    EXPECT_FALSE(WriteFileReplacing(scratch.Path("folder").View(), "x"));
    EXPECT_FALSE(WriteFileReplacing(scratch.Path("missing/a.txt").View(), "x"));

    ASSERT_TRUE(WriteFileReplacing(scratch.Path("readonly.txt").View(), "x", ReadOnlyTarget::Replace));
    EXPECT_EQ(scratch.Read("readonly.txt"), "x");
    EXPECT_FALSE(GetStatus(scratch.Path("readonly.txt").View())->IsReadOnly());
}

TEST(Files, ReplacingWriterPutsItsPiecesInPlaceOnlyOnCommit) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "old");
    {
        ReplacingFileWriter file(scratch.Path("a.txt").View());
        ASSERT_TRUE(file.Write("new "));
        ASSERT_TRUE(file.Write("content"));
        EXPECT_EQ(scratch.Read("a.txt"), "old");
        ASSERT_TRUE(file.Commit());
        EXPECT_FALSE(file.Write("more")) << "a committed writer takes nothing more";
    }
    EXPECT_EQ(scratch.Read("a.txt"), "new content");
    {
        ReplacingFileWriter abandoned(scratch.Path("a.txt").View());
        ASSERT_TRUE(abandoned.Write("lost"));
    }
    EXPECT_EQ(scratch.Read("a.txt"), "new content");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Native()), fs::directory_iterator()), 1);

    ReplacingFileWriter refused(scratch.Path("missing/a.txt").View());
    const DWORD error = GetLastError();
    EXPECT_NE(error, 0u);
    EXPECT_FALSE(refused.IsOpen());
    EXPECT_FALSE(refused.Write("x"));
    EXPECT_FALSE(refused.Commit());
    EXPECT_EQ(GetLastError(), error) << "the first failure's error is kept";
}

// A write that fails halfway (here at the process's file size limit) keeps
// the old file and leaves no new one behind.
TEST(Files, ReplacingWriterThatFailsHalfwayKeepsTheOldFile) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "old");
    FileSizeLimit limit(1000);
    ReplacingFileWriter file(scratch.Path("a.txt").View());
    ASSERT_TRUE(file.Write(std::string(600, 'x')));
    EXPECT_FALSE(file.Write(std::string(600, 'y')));
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(scratch.Read("a.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Native()), fs::directory_iterator()), 1);
}

TEST(Files, AppendsCreatingMissingFiles) {
    ScratchFolder scratch;
    ASSERT_TRUE(AppendToFile(scratch.Path("log.txt").View(), "one\n"));
    ASSERT_TRUE(AppendToFile(scratch.Path("LOG.txt").View(), "two\n"));
    EXPECT_EQ(scratch.Read("log.txt"), "one\ntwo\n");
    scratch.Write("outside.txt", "outside");
    fs::create_symlink(scratch.Native("outside.txt"), scratch.Native("link.txt"));
    EXPECT_FALSE(AppendToFile(scratch.Path("link.txt").View(), "x"));
    EXPECT_EQ(scratch.Read("outside.txt"), "outside");
    MakeReadOnly(scratch.Native("log.txt"));
    EXPECT_FALSE(AppendToFile(scratch.Path("log.txt").View(), "three\n"));
    EXPECT_EQ(scratch.Read("log.txt"), "one\ntwo\n");
}

TEST(Files, CopyKeepsContentPermissionsAndWriteTime) {
    ScratchFolder scratch;
    scratch.Write("source.bin", std::string(200000, 'x') + "end");
    ASSERT_TRUE(SetTimeStamp(scratch.Path("source.bin").View(), TimeStamp::LastWrite, 1'500'000'000 * kSecond));
    MakeReadOnly(scratch.Native("source.bin"));
    ASSERT_TRUE(CopyFileReplacing(scratch.Path("source.bin").View(), scratch.Path("target.bin").View()));
    EXPECT_EQ(scratch.Read("target.bin"), scratch.Read("source.bin"));
    const auto target = GetStatus(scratch.Path("target.bin").View());
    ASSERT_TRUE(target);
    EXPECT_EQ(target->writeTime, 1'500'000'000 * kSecond);
    EXPECT_TRUE(target->IsReadOnly());
    EXPECT_FALSE(CopyFileReplacing(scratch.Path("source.bin").View(), scratch.Path("target.bin").View()))
        << "a read-only target is not replaced";
    EXPECT_FALSE(CopyFileReplacing(scratch.Path("missing").View(), scratch.Path("other").View()));
    EXPECT_FALSE(scratch.Exists("other"));
}

TEST(Files, CopiesLinksAsLinks) {
    ScratchFolder scratch;
    fs::create_symlink("../elsewhere", scratch.Native("link"));
    ASSERT_TRUE(CopyLinkReplacing(scratch.Path("link").View(), scratch.Path("copy").View()));
    EXPECT_EQ(fs::read_symlink(scratch.Native("copy")), "../elsewhere");
}

TEST(Files, ReportsStatusAndAttributes) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "12345");
    scratch.MakeFolder("sub");
    const auto file = GetStatus(scratch.Path("a.txt").View());
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isRegular);
    EXPECT_EQ(file->size, 5u);
    EXPECT_EQ(file->Attributes(), FILE_ATTRIBUTE_NORMAL);
    const auto folder = GetStatus(scratch.Path("sub").View());
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->size, 0u);
    EXPECT_EQ(folder->Attributes(), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(IsFolder(scratch.Path("SUB").View()));
    EXPECT_FALSE(IsFolder(scratch.Path("a.txt").View()));
    EXPECT_TRUE(Exists(scratch.Path("a.txt").View()));
    EXPECT_FALSE(Exists(scratch.Path("b.txt").View()));
    const FILETIME epoch = ToFileTime(0);
    EXPECT_EQ((static_cast<std::uint64_t>(epoch.dwHighDateTime) << 32) | epoch.dwLowDateTime,
              116444736000000000ULL);
}

TEST(Files, SetsAccessAndWriteTimesButNoCreationTime) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "x");
    const CString path = scratch.Path("a.txt");
    ASSERT_TRUE(SetTimeStamp(path.View(), TimeStamp::LastAccess, 1'000'000'000 * kSecond));
    ASSERT_TRUE(SetTimeStamp(path.View(), TimeStamp::LastWrite, 1'200'000'000 * kSecond + 5));
    const auto status = GetStatus(path.View());
    EXPECT_EQ(status->accessTime, 1'000'000'000 * kSecond);
    EXPECT_EQ(status->writeTime, 1'200'000'000 * kSecond + 5);
    EXPECT_FALSE(SetTimeStamp(path.View(), TimeStamp::Creation, 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_FALSE(SetTimeStamp(scratch.Path("missing").View(), TimeStamp::LastWrite, 0));
}

TEST(Files, CreatesFoldersAndClearsTheReadOnlyFlag) {
    ScratchFolder scratch;
    ASSERT_TRUE(CreateFolder(scratch.Path("new/").View()));
    EXPECT_FALSE(CreateFolder(scratch.Path("new").View()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    scratch.Write("a.txt", "x");
    MakeReadOnly(scratch.Native("a.txt"));
    ASSERT_TRUE(ClearReadOnly(scratch.Path("a.txt").View()));
    EXPECT_FALSE(GetStatus(scratch.Path("a.txt").View())->IsReadOnly());
    EXPECT_TRUE(CanCreateFilesIn(scratch.Path().View()));
    EXPECT_FALSE(CanCreateFilesIn(scratch.Path("missing").View()));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Native()), fs::directory_iterator()), 2);
}

}  // namespace
