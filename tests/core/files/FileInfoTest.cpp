// Sizes, times, find records, the read-only flag and versions of files.
#include <tresk/core/files/FileInfo.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <tresk/core/files/FileUtils.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/platform/system/Module.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

// The file is written as Data.TXT but asked for as data.txt, so each successful call also shows
// that a path is matched without regard to case.
TEST(FileInfo, SizesAndFindRecords) {
    ScratchFolder scratch;
    scratch.Write("Data.TXT", "12345");
    unsigned int size32 = 0;
    __int64 size64 = 0;
    // The type of the second argument picks the overload, unsigned int here and __int64 in the
    // next call, so changing a variable's type changes which function is tested.
    ASSERT_TRUE(GetFileSize(scratch.Path("data.txt"), size32));
    ASSERT_TRUE(GetFileSize(scratch.Path("data.txt"), size64));
    EXPECT_EQ(size32, 5u);
    EXPECT_EQ(size64, 5);
    EXPECT_FALSE(GetFileSize(scratch.Path("missing"), size32));

    WIN32_FIND_DATAW data;
    ASSERT_TRUE(GetFileData(scratch.Path("data.txt"), data));
    EXPECT_EQ(CString(data.cFileName), L"Data.TXT") << "the name as stored";
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    // The record still holds the 5 bytes of the earlier hit, so the 0 checked next can only come
    // from a call that clears its output before it fails.
    EXPECT_FALSE(GetFileData(scratch.Path("missing"), data));
    EXPECT_EQ(data.nFileSizeLow, 0u) << "zeroed first";
}

TEST(FileInfo, TimesRoundTripInWholeSeconds) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "x");
    const CFilePath file = scratch.Path("a.txt");
    ASSERT_TRUE(SetFileTime(file, eLastWriteTime, CTime(1'600'000'000)));
    // The two times differ and both are set before either is read back, so a setter that also
    // overwrote the other time would be noticed.
    ASSERT_TRUE(SetFileTime(file, eLastAccessTime, CTime(1'500'000'000)));
    CTime time;
    ASSERT_TRUE(GetFileTime(file, eLastWriteTime, time));
    EXPECT_EQ(time.GetTime(), 1'600'000'000);
    ASSERT_TRUE(GetFileTime(file, eLastAccessTime, time));
    EXPECT_EQ(time.GetTime(), 1'500'000'000);
    // The creation time can be read but not set. Its value goes unchecked because it depends on
    // when the test runs.
    EXPECT_TRUE(GetFileTime(file, eCreationTime, time));
    EXPECT_FALSE(SetFileTime(file, eCreationTime, CTime(0)));
    EXPECT_FALSE(GetFileTime(scratch.Path("missing"), eLastWriteTime, time));
    EXPECT_FALSE(SetFileTime(scratch.Path("missing"), eLastWriteTime, CTime(0)));
}

// The result is -1 when the first file is older, 1 when it is newer and 0 when the times are
// equal, for example 1000 against 2000 gives -1.
TEST(FileInfo, ComparesLastWriteTimes) {
    ScratchFolder scratch;
    scratch.Write("old", "x");
    scratch.Write("new", "x");
    scratch.Write("same", "x");
    // Files written one after the other can end up with nearly equal times, so the order is fixed
    // by explicit values.
    SetFileTime(scratch.Path("old"), eLastWriteTime, CTime(1000));
    SetFileTime(scratch.Path("new"), eLastWriteTime, CTime(2000));
    SetFileTime(scratch.Path("same"), eLastWriteTime, CTime(1000));
    EXPECT_EQ(CompareFileTime(scratch.Path("old"), scratch.Path("new")), -1);
    EXPECT_EQ(CompareFileTime(scratch.Path("new"), scratch.Path("old")), 1);
    EXPECT_EQ(FileUtils::CompareFileTime(scratch.Path("old"), scratch.Path("same")), 0);
    // A file that cannot be read gives -2, so a caller that tests for less than zero would take a
    // missing file for a newer one.
    EXPECT_EQ(CompareFileTime(scratch.Path("old"), scratch.Path("missing")), -2);
}

TEST(FileInfo, ClearsTheReadOnlyFlag) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "x");
    fs::permissions(scratch.Native("a.txt"), fs::perms::owner_write, fs::perm_options::remove);
    RemoveReadOnlyFlag(scratch.Path("a.txt"));
    EXPECT_NE(fs::status(scratch.Native("a.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
    // The function returns nothing to check; the call only has to come back quietly when there is
    // no file.
    RemoveReadOnlyFlag(scratch.Path("missing"));
}

TEST(FileInfo, VersionOfAModuleThatRegisteredOne) {
    // The third and fourth fields hold the file version as pairs of 16-bit halves: 0x00020001 is 2
    // and 1, 0x0000000F is 0 and 15, which gives the text 2.1.0.15.
    const VS_FIXEDFILEINFO version = {VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, 0x00020001, 0x0000000F, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0};
    // The object needs a name: a temporary would be destroyed at the end of this statement, before
    // the queries below.
    const tresk::resources::VersionInfoRegistration registration(TRESK_THIS_MODULE(), version);
    CString text;
    ASSERT_TRUE(GetFileVersion(GetModuleFilePath(nullptr), text));
    EXPECT_EQ(text, L"2.1.0.15");
    VS_FIXEDFILEINFO info{};
    ASSERT_TRUE(GetFileVersion(GetModuleFilePath(nullptr), info));
    EXPECT_EQ(info.dwSignature, VS_FFI_SIGNATURE);
    ScratchFolder scratch;
    scratch.Write("plain.dll", "x");
    EXPECT_FALSE(GetFileVersion(scratch.Path("plain.dll"), text));
}

TEST(FileUtils, CopiesOnlyWhenTheTargetIsMissingOrOlder) {
    ScratchFolder scratch;
    scratch.Write("source", "new content");
    SetFileTime(scratch.Path("source"), eLastWriteTime, CTime(2000));
    scratch.Write("newer", "keep");
    SetFileTime(scratch.Path("newer"), eLastWriteTime, CTime(3000));
    // True means that the target is up to date, not that something was copied: the target at 3000
    // is newer than the source at 2000 and keeps its content.
    EXPECT_TRUE(FileUtils::CopyFileWithTimeCompare(scratch.Path("source"), scratch.Path("newer")));
    EXPECT_EQ(scratch.Read("newer"), "keep");
    scratch.Write("older", "old");
    SetFileTime(scratch.Path("older"), eLastWriteTime, CTime(1000));
    EXPECT_TRUE(FileUtils::CopyFileWithTimeCompare(scratch.Path("source"), scratch.Path("older")));
    EXPECT_EQ(scratch.Read("older"), "new content");
    EXPECT_TRUE(FileUtils::CopyFileWithTimeCompare(scratch.Path("source"), scratch.Path("fresh")));
    // The copy takes over the source's time, so a later comparison finds the two equal instead of
    // seeing a target that is newer.
    EXPECT_EQ(CompareFileTime(scratch.Path("fresh"), scratch.Path("source")), 0);
    EXPECT_FALSE(FileUtils::CopyFileWithTimeCompare(scratch.Path("missing"), scratch.Path("other")));
}

TEST(FileUtils, RetriesABoundedNumberOfTimes) {
    ScratchFolder scratch;
    scratch.Write("source", "x");
    EXPECT_FALSE(FileUtils::CopyFileWithRetries(scratch.Path("source"), scratch.Path("target"), 0, 0));
    EXPECT_FALSE(scratch.Exists("target")) << "no try with 0 attempts";
    EXPECT_TRUE(FileUtils::CopyFileWithRetries(scratch.Path("source"), scratch.Path("target"), 0, 2));
    EXPECT_FALSE(FileUtils::CopyFileWithRetries(scratch.Path("missing"), scratch.Path("t2"), 1, 3));
    // The source never appears, so a negative count taken as "no limit" would keep this call
    // running for good.
    EXPECT_FALSE(FileUtils::CopyFileWithRetries(scratch.Path("missing"), scratch.Path("t3"), 0, -1))
        << "a copy that can never succeed ends";
}

}  // namespace
