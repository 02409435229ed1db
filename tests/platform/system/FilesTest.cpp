// The platform's file functions: reading, replacing, appending and copying
// files, their status, time stamps and the read-only flag.
#include <tresk/platform/system/Files.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <tresk/platform/system/Directory.h>
#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/TemporaryFile.h>

#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"

namespace {

using namespace tresk::files;
using tresk::testing::FileSizeLimit;
using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

// Runs the file functions on real files, in a scratch folder that each test makes for itself, and
// looks at the outcome mostly through the scratch folder and std::filesystem instead of the
// functions under test. Where a call has to be refused, the tests also check that old contents,
// links and flags are unchanged. Counts of folder entries reveal new files that were left behind.
// Times are nanoseconds since 1970, and kSecond scales whole seconds to them.
constexpr std::int64_t kSecond = 1'000'000'000;

// Removes the write bits of owner, group and others and keeps the remaining mode. IsReadOnly then
// reports true for the file.
void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// Counts the direct entries, hidden ones included, without the folder's own "." and "..". An open
// file without a name does not show up here.
std::size_t EntryCount(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Whether the file system of `folder` makes files without a name.
bool MakesUnnamedFiles(const fs::path& folder) {
    // O_TMPFILE takes a folder and opens a file in it that has no entry, so the probe itself adds
    // nothing that a later entry count would see. Where the file system cannot do this, the open
    // fails.
    return FileDescriptor(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)).IsOpen();
}

// Named new files for the life of the object.
class NamedNewFiles {
public:
    // The switch lies outside this object and stays as set, so the earlier value is kept for the
    // destructor.
    NamedNewFiles() : m_before(detail::AllowUnnamedTemporaryFiles(false)) {}
    // Runs also when an ASSERT leaves the test early, so later tests find the setting they expect.
    ~NamedNewFiles() { detail::AllowUnnamedTemporaryFiles(m_before); }
    // A copy would put the old setting back a second time, perhaps while another object still
    // needs named files.
    NamedNewFiles(const NamedNewFiles&) = delete;
    NamedNewFiles& operator=(const NamedNewFiles&) = delete;

private:
    bool m_before;
};

TEST(Files, ReadsWholeFilesAndPrefixes) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "hello world");
    scratch.Write("empty", "");
    EXPECT_EQ(ReadFile(scratch.Path("a.txt").View()), "hello world");
    // The file system here tells cases apart, so the function itself has to find a.txt for this
    // spelling.
    EXPECT_EQ(ReadFile(scratch.Path("A.TXT").View()), "hello world");
    // A limit cuts the result short in ReadFile, whereas ReadWholeFile fails when the file is
    // longer than its limit.
    EXPECT_EQ(ReadFile(scratch.Path("a.txt").View(), 3), "hel");
    EXPECT_EQ(ReadFile(scratch.Path("empty").View()), "");
    // value_or turns a failed read into an empty text, so the one check catches both a failure and
    // a reader that trusts the reported size of 0.
    EXPECT_EQ(ReadFile(L"/proc/self/stat").value_or("").empty(), false) << "files that report no size";
}

TEST(Files, ReadsWholeFilesOnlyUpToALimit) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "abc");
    // The limit is inclusive: 3 bytes pass a limit of 3, while a limit of 2 gives no text at all
    // instead of "ab".
    EXPECT_EQ(ReadWholeFile(scratch.Path("a.txt").View(), 3), "abc");
    // Clears the error first, so that the code read below must come from the refused read.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(ReadWholeFile(scratch.Path("a.txt").View(), 2));
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    // The size says nothing here, so the limit has to be held against the bytes that really
    // arrive.
    EXPECT_FALSE(ReadWholeFile(L"/proc/self/stat", 10)) << "a file that reports no size";
    EXPECT_TRUE(ReadWholeFile(L"/proc/self/stat", 1 << 20));
}

TEST(Files, ReadFailsForMissingFilesFoldersAndPipes) {
    ScratchFolder scratch;
    scratch.MakeFolder("folder");
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(scratch.Native("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(ReadFile(scratch.Path("missing").View()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(ReadFile(scratch.Path("folder").View()));
    EXPECT_FALSE(ReadFile(scratch.Path("pipe").View())) << "must not wait for a writer";
}

TEST(Files, ReplacingWriteKeepsPermissionsAndLeavesNoTemporaryFile) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "old");
    // The write puts a new file in the place of the old one, so this mode survives only if it is
    // carried over.
    fs::permissions(scratch.Native("a.txt"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileReplacing(scratch.Path("a.txt").View(), "new content"));
    EXPECT_EQ(scratch.Read("a.txt"), "new content");
    EXPECT_EQ(fs::status(scratch.Native("a.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Empty content still has to create the file.
    ASSERT_TRUE(WriteFileReplacing(scratch.Path("b.txt").View(), ""));
    EXPECT_TRUE(scratch.Exists("b.txt"));
    // Just a.txt and b.txt: a third entry would be a new file left under its temporary name.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Native()), fs::directory_iterator()), 2);
}

TEST(Files, ReplacingWriteRefusesReadOnlyFilesLinksAndFolders) {
    ScratchFolder scratch;
    scratch.Write("readonly.txt", "keep");
    MakeReadOnly(scratch.Native("readonly.txt"));
    scratch.Write("outside.txt", "outside");
    // Writing through the link would change outside.txt, and replacing the link would lose it. The
    // checks below rule out both.
    fs::create_symlink(scratch.Native("outside.txt"), scratch.Native("link.txt"));
    scratch.MakeFolder("folder");

    EXPECT_FALSE(WriteFileReplacing(scratch.Path("readonly.txt").View(), "x"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(scratch.Read("readonly.txt"), "keep");
    EXPECT_FALSE(WriteFileReplacing(scratch.Path("link.txt").View(), "x"));
    EXPECT_EQ(scratch.Read("outside.txt"), "outside");
    EXPECT_TRUE(fs::is_symlink(scratch.Native("link.txt")));
    EXPECT_FALSE(WriteFileReplacing(scratch.Path("folder").View(), "x"));
    // A missing parent folder is an error and is not created on the way.
    EXPECT_FALSE(WriteFileReplacing(scratch.Path("missing/a.txt").View(), "x"));

    // With Replace the flag no longer stops the write, and it is not carried over either: the file
    // in place afterwards is writable.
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
        // The pieces written so far are held apart, so a reader sees the complete old text until
        // the commit.
        EXPECT_EQ(scratch.Read("a.txt"), "old");
        ASSERT_TRUE(file.Commit());
        EXPECT_FALSE(file.Write("more")) << "a committed writer takes nothing more";
    }
    EXPECT_EQ(scratch.Read("a.txt"), "new content");
    {
        // The block ends the writer's life before the checks below. Without a Commit its pieces
        // are dropped and its new file goes with it.
        ReplacingFileWriter abandoned(scratch.Path("a.txt").View());
        ASSERT_TRUE(abandoned.Write("lost"));
    }
    EXPECT_EQ(scratch.Read("a.txt"), "new content");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Native()), fs::directory_iterator()), 1);

    ReplacingFileWriter refused(scratch.Path("missing/a.txt").View());
    // Read at once, before another call can change it. The failed Write and Commit below have to
    // leave this same code behind.
    const DWORD error = GetLastError();
    EXPECT_NE(error, 0u);
    EXPECT_FALSE(refused.IsOpen());
    EXPECT_FALSE(refused.Write("x"));
    EXPECT_FALSE(refused.Commit());
    EXPECT_EQ(GetLastError(), error) << "the first failure's error is kept";
}

// GetStatus accepts a name in another case, GetStatusAsWritten only the exact spelling. Code that
// must tell two such entries apart depends on this difference.
TEST(Files, StatusAsWrittenTakesNoOtherSpelling) {
    ScratchFolder scratch;
    scratch.Write("Mixed.txt", "content");
    EXPECT_TRUE(GetStatus(scratch.Path("MIXED.TXT").View()));
    EXPECT_FALSE(GetStatusAsWritten(scratch.Path("MIXED.TXT").View()));
    const auto status = GetStatusAsWritten(scratch.Path("Mixed.txt").View());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->size, 7u);
    // The length 10 is given because a view made from the pointer alone would end at the NUL and
    // hold just "Mixed".
    EXPECT_FALSE(GetStatusAsWritten(std::wstring_view(L"Mixed\0.txt", 10)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

TEST(Files, ReplacingWriterPutsTheFileInPlaceWithItsTimes) {
    ScratchFolder scratch;
    ReplacingFileWriter file(scratch.Path("a.txt").View(), ReadOnlyTarget::Refuse, Durability::Unflushed);
    ASSERT_TRUE(file.Write("content"));
    // The times are set on the new file before the commit, so a.txt never appears under its name
    // with other ones.
    ASSERT_TRUE(file.SetTimeStamp(TimeStamp::LastWrite, 1'600'000'000 * kSecond));
    // Comes after the write time on purpose: setting one stamp must not disturb the other, as both
    // checks at the end show.
    ASSERT_TRUE(file.SetTimeStamp(TimeStamp::LastAccess, 1'500'000'000 * kSecond));
    // The refusal concerns this one call only. The writer stays usable, and the Commit below
    // succeeds.
    EXPECT_FALSE(file.SetTimeStamp(TimeStamp::Creation, 1'400'000'000 * kSecond));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    ASSERT_TRUE(file.Commit());
    const auto status = GetStatus(scratch.Path("a.txt").View());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->writeTime, 1'600'000'000 * kSecond);
    EXPECT_EQ(status->accessTime, 1'500'000'000 * kSecond);
    EXPECT_FALSE(file.SetTimeStamp(TimeStamp::LastWrite, 0)) << "a committed writer takes nothing more";
}

// A write that fails halfway (here at the process's file size limit) keeps
// the old file and leaves no new one behind.
TEST(Files, ReplacingWriterThatFailsHalfwayKeepsTheOldFile) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "old");
    // The first piece of 600 bytes fits below 1000, while the second would bring the file to 1200
    // and fails on the way.
    FileSizeLimit limit(1000);
    ReplacingFileWriter file(scratch.Path("a.txt").View());
    ASSERT_TRUE(file.Write(std::string(600, 'x')));
    EXPECT_FALSE(file.Write(std::string(600, 'y')));
    EXPECT_NE(GetLastError(), 0u);
    // A commit after a failed write would put a cut-off file in place of the old one, so the
    // writer has to remember the failure.
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(scratch.Read("a.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Native()), fs::directory_iterator()), 1);
}

TEST(Files, AppendsCreatingMissingFiles) {
    ScratchFolder scratch;
    ASSERT_TRUE(AppendToFile(scratch.Path("log.txt").View(), "one\n"));
    // The other spelling has to find log.txt. If it made a file of its own, "two" would be missing
    // from the text read below.
    ASSERT_TRUE(AppendToFile(scratch.Path("LOG.txt").View(), "two\n"));
    EXPECT_EQ(scratch.Read("log.txt"), "one\ntwo\n");
    scratch.Write("outside.txt", "outside");
    fs::create_symlink(scratch.Native("outside.txt"), scratch.Native("link.txt"));
    // Appending through the link would lengthen outside.txt, so links are refused as in the
    // replacing write.
    EXPECT_FALSE(AppendToFile(scratch.Path("link.txt").View(), "x"));
    EXPECT_EQ(scratch.Read("outside.txt"), "outside");
    MakeReadOnly(scratch.Native("log.txt"));
    // A read-only file is refused for appending too, and nothing of the new text gets in.
    EXPECT_FALSE(AppendToFile(scratch.Path("log.txt").View(), "three\n"));
    EXPECT_EQ(scratch.Read("log.txt"), "one\ntwo\n");
}

TEST(Files, CopyKeepsContentPermissionsAndWriteTime) {
    ScratchFolder scratch;
    // The distinct tail after 200000 equal bytes shows up a copy that stops early.
    scratch.Write("source.bin", std::string(200000, 'x') + "end");
    ASSERT_TRUE(SetTimeStamp(scratch.Path("source.bin").View(), TimeStamp::LastWrite, 1'500'000'000 * kSecond));
    // Changing the mode does not touch the write time, so the source now has both properties that
    // the target must take over.
    MakeReadOnly(scratch.Native("source.bin"));
    ASSERT_TRUE(CopyFileReplacing(scratch.Path("source.bin").View(), scratch.Path("target.bin").View()));
    EXPECT_EQ(scratch.Read("target.bin"), scratch.Read("source.bin"));
    const auto target = GetStatus(scratch.Path("target.bin").View());
    ASSERT_TRUE(target);
    EXPECT_EQ(target->writeTime, 1'500'000'000 * kSecond);
    EXPECT_TRUE(target->IsReadOnly());
    // The first copy made the target read-only along with its content, so the same call fails the
    // second time.
    EXPECT_FALSE(CopyFileReplacing(scratch.Path("source.bin").View(), scratch.Path("target.bin").View()))
        << "a read-only target is not replaced";
    EXPECT_FALSE(CopyFileReplacing(scratch.Path("missing").View(), scratch.Path("other").View()));
    // A source that cannot be read must not leave an empty target behind.
    EXPECT_FALSE(scratch.Exists("other"));
}

TEST(Files, CopiesLinksAsLinks) {
    ScratchFolder scratch;
    // The link is relative and need not lead anywhere: the copy takes over its text and does not
    // open what it names.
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
    // FILE_ATTRIBUTE_NORMAL is used alone, for a file that has no other attribute.
    EXPECT_EQ(file->Attributes(), FILE_ATTRIBUTE_NORMAL);
    const auto folder = GetStatus(scratch.Path("sub").View());
    ASSERT_TRUE(folder);
    // The system gives a folder a size of its own, which is not passed on.
    EXPECT_EQ(folder->size, 0u);
    EXPECT_EQ(folder->Attributes(), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(IsFolder(scratch.Path("SUB").View()));
    EXPECT_FALSE(IsFolder(scratch.Path("a.txt").View()));
    EXPECT_TRUE(Exists(scratch.Path("a.txt").View()));
    EXPECT_FALSE(Exists(scratch.Path("b.txt").View()));
    // A FILETIME counts steps of 100 ns from 1601. The 11,644,473,600 seconds up to 1970 times
    // 10,000,000 steps give the expected number.
    const FILETIME epoch = ToFileTime(0);
    // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32.
    EXPECT_EQ((static_cast<std::uint64_t>(epoch.dwHighDateTime) << 32) | epoch.dwLowDateTime,
              116444736000000000ULL);
}

TEST(Files, SetsAccessAndWriteTimesButNoCreationTime) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "x");
    const CString path = scratch.Path("a.txt");
    ASSERT_TRUE(SetTimeStamp(path.View(), TimeStamp::LastAccess, 1'000'000'000 * kSecond));
    // The extra 5 ns would be lost if the time went through whole seconds or through the 100 ns
    // steps of a FILETIME.
    ASSERT_TRUE(SetTimeStamp(path.View(), TimeStamp::LastWrite, 1'200'000'000 * kSecond + 5));
    const auto status = GetStatus(path.View());
    // The access time was set first and has to survive the setting of the write time.
    EXPECT_EQ(status->accessTime, 1'000'000'000 * kSecond);
    EXPECT_EQ(status->writeTime, 1'200'000'000 * kSecond + 5);
    EXPECT_FALSE(SetTimeStamp(path.View(), TimeStamp::Creation, 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_FALSE(SetTimeStamp(scratch.Path("missing").View(), TimeStamp::LastWrite, 0));
}

TEST(Files, CreatesFoldersAndClearsTheReadOnlyFlag) {
    ScratchFolder scratch;
    // A slash at the end is accepted, and the second call without it finds the same folder.
    ASSERT_TRUE(CreateFolder(scratch.Path("new/").View()));
    EXPECT_FALSE(CreateFolder(scratch.Path("new").View()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    scratch.Write("a.txt", "x");
    MakeReadOnly(scratch.Native("a.txt"));
    ASSERT_TRUE(ClearReadOnly(scratch.Path("a.txt").View()));
    EXPECT_FALSE(GetStatus(scratch.Path("a.txt").View())->IsReadOnly());
    EXPECT_TRUE(CanCreateFilesIn(scratch.Path().View()));
    EXPECT_FALSE(CanCreateFilesIn(scratch.Path("missing").View()));
    // Only "new" and a.txt may be there: the question whether files can be created must not leave
    // a trial file.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Native()), fs::directory_iterator()), 2);
}

// A killed writer leaves nothing behind where the file system makes files
// without a name: until the commit the new file has none.
TEST(Files, NewFileHasNoNameUntilItIsCommitted) {
    ScratchFolder scratch;
    // Elsewhere the new file has a name from the start, and the count before the commit would be
    // 2.
    if (!MakesUnnamedFiles(scratch.Native())) GTEST_SKIP() << "the file system has no unnamed files";
    scratch.Write("a.txt", "old");
    ReplacingFileWriter file(scratch.Path("a.txt").View());
    ASSERT_TRUE(file.Write("new"));
    // Only a.txt is counted, although the writer already holds "new".
    EXPECT_EQ(EntryCount(scratch.Native()), 1u);
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(scratch.Read("a.txt"), "new");
    EXPECT_EQ(EntryCount(scratch.Native()), 1u);
}

// New files that a killed writer left behind are removed by the next write
// in their folder; nothing else is.
TEST(Files, ReplacingWriteSweepsStaleNewFilesOnly) {
    ScratchFolder scratch;
    // The names swept have a fixed form: ".tresk-", twelve lower-case letters or digits, ".tmp".
    const std::vector<std::string> stale = {".tresk-abcdefghijkl.tmp", ".tresk-0123456789ab.tmp"};
    // Each name misses that form in one respect: too short, upper case, more text at the end, no
    // prefix, no leading dot.
    const std::vector<std::string> kept = {".tresk-abc.tmp", ".tresk-ABCDEFGHIJKL.tmp", ".tresk-abcdefghijkl.tmp.bak",
                                           "x.tmp", "tresk-abcdefghijkl.tmp"};
    for (const std::string& name : stale) scratch.Write(name, "stale");
    for (const std::string& name : kept) scratch.Write(name, "other");
    scratch.Write("outside.txt", "outside");
    // This name and the folder's fit the form, so they may stay only because they are not regular
    // files. Reading outside.txt later shows that the link was not followed.
    fs::create_symlink(scratch.Native("outside.txt"), scratch.Native(".tresk-linklinklink.tmp"));
    scratch.MakeFolder(".tresk-folderfolder.tmp");
    // A writer that still lives holds a lock on its file.
    scratch.Write(".tresk-livelivelive.tmp", "live");
    // Has to stay open until the end of the test, since the lock goes away when the last
    // descriptor of this open file is closed.
    const FileDescriptor live(::open(scratch.Native(".tresk-livelivelive.tmp").c_str(), O_WRONLY | O_CLOEXEC));
    // The braces zero the rest: a start and length of 0 lock the whole file however long it grows,
    // and F_OFD_SETLK requires l_pid to be 0.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // This kind of lock belongs to the open file and not to the process. An ordinary process lock
    // would not hold off the sweep, which runs in the same process here.
    ASSERT_EQ(::fcntl(live.Get(), F_OFD_SETLK, &lock), 0);

    // A single write to another name in the folder sets off the sweep.
    ASSERT_TRUE(WriteFileReplacing(scratch.Path("target.txt").View(), "new"));
    for (const std::string& name : stale) EXPECT_FALSE(scratch.Exists(name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(scratch.Read(name), "other") << name;
    EXPECT_TRUE(fs::is_symlink(scratch.Native(".tresk-linklinklink.tmp")));
    EXPECT_EQ(scratch.Read("outside.txt"), "outside");
    EXPECT_TRUE(fs::is_directory(scratch.Native(".tresk-folderfolder.tmp")));
    EXPECT_EQ(scratch.Read(".tresk-livelivelive.tmp"), "live");
    EXPECT_EQ(scratch.Read("target.txt"), "new");
}

// The sweep of one write never takes the named new file of another that is
// still being written.
TEST(Files, SweepLeavesTheNewFileOfALivingWriterAlone) {
    ScratchFolder scratch;
    // Without this the first writer's file might have no name and the sweep would have nothing to
    // find. Declared before the writer, so the setting is put back only after the writer has gone.
    const NamedNewFiles named;
    ReplacingFileWriter first(scratch.Path("first.txt").View());
    ASSERT_TRUE(first.Write("first"));
    EXPECT_EQ(EntryCount(scratch.Native()), 1u) << "the named new file";
    // Sweeps the folder while the first new file is still open. If it were taken, the first commit
    // would have nothing to put in place.
    ASSERT_TRUE(WriteFileReplacing(scratch.Path("second.txt").View(), "second"));
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(scratch.Read("first.txt"), "first");
    EXPECT_EQ(scratch.Read("second.txt"), "second");
    // Both targets and no third entry: neither writer left its temporary name behind.
    EXPECT_EQ(EntryCount(scratch.Native()), 2u);
}

// Following the link would change file.txt, so the test gives that file a known time and the flag,
// tries both changes through the link, and looks at the file itself afterwards.
TEST(Files, TimeStampsAndTheReadOnlyFlagLeaveLinksAlone) {
    ScratchFolder scratch;
    scratch.Write("file.txt", "x");
    ASSERT_TRUE(SetTimeStamp(scratch.Path("file.txt").View(), TimeStamp::LastWrite, 1'000'000'000 * kSecond));
    MakeReadOnly(scratch.Native("file.txt"));
    fs::create_symlink(scratch.Native("file.txt"), scratch.Native("link.txt"));
    const CString link = scratch.Path("link.txt");

    EXPECT_FALSE(SetTimeStamp(link.View(), TimeStamp::LastWrite, 1'500'000'000 * kSecond));
    // Saved here because the failing ClearReadOnly sets the error anew.
    const DWORD timeError = GetLastError();
    EXPECT_FALSE(ClearReadOnly(link.View()));
    EXPECT_EQ(GetLastError(), timeError) << "both refuse a link the same way";
    EXPECT_NE(timeError, ERROR_SUCCESS);
    const auto file = GetStatus(scratch.Path("file.txt").View());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->writeTime, 1'000'000'000 * kSecond);
    EXPECT_TRUE(file->IsReadOnly());
}

// The system ends a path at its first NUL: "a.txt\0.cfg" would name
// "a.txt". Every function refuses such a path instead.
TEST(Files, RefusesPathsWithANul) {
    ScratchFolder scratch;
    scratch.Write("a.txt", "old");
    MakeReadOnly(scratch.Native("a.txt"));
    scratch.Write("source.txt", "source");
    scratch.MakeFolder("sub");
    fs::create_symlink("elsewhere", scratch.Native("link"));
    const auto withNul = [&](const char* name, const wchar_t* tail) {
        // The explicit length 1 keeps the NUL. Appending the literal L"\0" alone would add
        // nothing, since it is read as an empty text.
        return scratch.Path(name).Str() + std::wstring(L"\0", 1) + tail;
    };
    // Up to the NUL each of these paths is usable: a.txt exists, new.txt could be created and sub
    // is a folder. A function that let the system cut the path would therefore succeed and fail
    // the check.
    const std::wstring existing = withNul("a.txt", L".cfg");
    const std::wstring fresh = withNul("new.txt", L".cfg");
    const std::wstring folder = withNul("sub", L"/x");
    const std::wstring source = scratch.Path("source.txt").Str();

    struct Case {
        const char* name;
        std::function<bool()> call;
    };
    const Case cases[] = {
        {"ReadFile", [&] { return ReadFile(existing).has_value(); }},
        {"ReadWholeFile", [&] { return ReadWholeFile(existing, 100).has_value(); }},
        {"GetStatus", [&] { return GetStatus(existing).has_value(); }},
        {"GetEntryStatus", [&] { return GetEntryStatus(existing).has_value(); }},
        {"WriteFileReplacing", [&] { return WriteFileReplacing(fresh, "x"); }},
        {"ReplacingFileWriter", [&] { return ReplacingFileWriter(fresh).IsOpen(); }},
        {"AppendToFile", [&] { return AppendToFile(fresh, "x"); }},
        {"CopyFileReplacing to", [&] { return CopyFileReplacing(source, fresh); }},
        {"CopyFileReplacing from", [&] { return CopyFileReplacing(withNul("source.txt", L"x"), scratch.Path("new.txt").Str()); }},
        {"CopyLinkReplacing", [&] { return CopyLinkReplacing(scratch.Path("link").Str(), fresh); }},
        {"CreateFolder", [&] { return CreateFolder(withNul("new.txt", L"/")); }},
        {"ClearReadOnly", [&] { return ClearReadOnly(existing); }},
        {"SetTimeStamp", [&] { return SetTimeStamp(existing, TimeStamp::LastWrite, 0); }},
        {"CanCreateFilesIn", [&] { return CanCreateFilesIn(folder); }},
        {"Directory::Open", [&] { return Directory::Open(folder).has_value(); }},
        {"Directory::OpenParentOf", [&] {
             DirectoryEntry entry;
             return Directory::OpenParentOf(existing, entry).has_value();
         }},
    };
    for (const Case& test : cases) {
        // Otherwise the ERROR_INVALID_NAME of the previous case could pass for that of this one.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(test.call()) << test.name;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME) << test.name;
    }
    // These two only answer yes or no, so they stand apart from the table and its error check.
    EXPECT_FALSE(Exists(existing));
    EXPECT_FALSE(IsFolder(folder));
    // The writing cases would have made this file had the path been cut at the NUL.
    EXPECT_FALSE(scratch.Exists("new.txt"));
    EXPECT_EQ(scratch.Read("a.txt"), "old");
    // Still set, so ClearReadOnly did not reach a.txt by way of the cut path.
    EXPECT_TRUE(GetStatus(scratch.Path("a.txt").View())->IsReadOnly());
    EXPECT_EQ(EntryCount(scratch.Native("sub")), 0u);
}

}  // namespace
