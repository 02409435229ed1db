// The data-file scrambler and the descrambled working copy.
#include <tresk/core/files/ScrambledFiles.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <tresk/core/files/TextFileCoding.h>
#include <tresk/platform/system/MessageSink.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

// Builds the expected bytes by scrambling only the first count of them. The minimum is needed
// because a span must not be asked for more elements than it has.
std::string Shifted(std::string bytes, std::size_t count) {
    tresk::textfiles::Scramble(std::span<char>(bytes).first(std::min(count, bytes.size())));
    return bytes;
}

// The factor 7 is odd, so 256 neighbouring bytes all differ before the values repeat, and bytes
// moved to a wrong place are noticed. Byte 37, for example, is 259 wrapped to 3.
std::string Pattern(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 7);
    return bytes;
}

void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(ScrambledFiles, ShortScramblingCoversAtMostTheFirstHundredBytes) {
    ScratchFolder scratch;
    // The lengths cover an empty file, one below the limit, one exactly at it and one beyond. Of
    // the 1000 bytes the last 900 must come through unchanged.
    for (const std::size_t length : {0u, 40u, 100u, 1000u}) {
        scratch.Write("source", Pattern(length));
        ASSERT_EQ(KurzCodieren(scratch.Path("source"), scratch.Path("short")), 1);
        EXPECT_EQ(scratch.Read("short"), Shifted(Pattern(length), 100)) << length;
        ASSERT_EQ(KurzDecodieren(scratch.Path("short"), scratch.Path("back")), 1);
        EXPECT_EQ(scratch.Read("back"), Pattern(length)) << length;
    }
}

TEST(ScrambledFiles, WholeScramblingRoundTrips) {
    ScratchFolder scratch;
    scratch.Write("source", Pattern(1000));
    ASSERT_EQ(Codieren(scratch.Path("source"), scratch.Path("coded")), 1);
    EXPECT_EQ(scratch.Read("coded"), Shifted(Pattern(1000), 1000));
    ASSERT_EQ(Decodieren(scratch.Path("coded"), scratch.Path("plain")), 1);
    EXPECT_EQ(scratch.Read("plain"), Pattern(1000));
    // With 0 as its first argument the three-argument form descrambles.
    ASSERT_EQ(Codieren(0, scratch.Path("coded"), scratch.Path("plain2")), 1);
    EXPECT_EQ(scratch.Read("plain2"), Pattern(1000));
    // Source and target are the same file here, so the content has to be read before the target is
    // emptied.
    ASSERT_EQ(Codieren(scratch.Path("source"), scratch.Path("source")), 1) << "a file scrambled onto itself";
    EXPECT_EQ(scratch.Read("source"), Shifted(Pattern(1000), 1000));
}

TEST(ScrambledFiles, ReadOnlyTargetsAreReplacedExceptByTheThreeArgumentForm) {
    ScratchFolder scratch;
    scratch.Write("source", "abc");
    scratch.Write("target", "old");
    MakeReadOnly(scratch.Native("target"));
    // The three-argument form fails on a read-only target and leaves the old content; the
    // two-argument form below replaces the same file.
    EXPECT_EQ(Codieren(1, scratch.Path("source"), scratch.Path("target")), 0);
    EXPECT_EQ(scratch.Read("target"), "old");
    EXPECT_EQ(Codieren(scratch.Path("source"), scratch.Path("target")), 1);
    EXPECT_EQ(scratch.Read("target"), Shifted("abc", 3));
    // The target was replaced just now, so the flag is set again to test the short form as well.
    MakeReadOnly(scratch.Native("target"));
    EXPECT_EQ(KurzCodieren(scratch.Path("source"), scratch.Path("target")), 1);
}

TEST(ScrambledFiles, FailuresLeaveTargetsAndLinkedFilesAlone) {
    ScratchFolder scratch;
    scratch.Write("source", "abc");
    scratch.Write("victim", "precious");
    fs::create_symlink(scratch.Native("victim"), scratch.Native("link"));
    EXPECT_EQ(Codieren(scratch.Path("missing"), scratch.Path("target")), 0);
    // A missing source must not leave an empty target behind.
    EXPECT_FALSE(scratch.Exists("target"));
    // A target that is a link is refused. Writing through it would overwrite the file it points
    // to.
    EXPECT_EQ(Codieren(scratch.Path("source"), scratch.Path("link")), 0);
    EXPECT_EQ(KurzDecodieren(scratch.Path("source"), scratch.Path("link")), 0);
    EXPECT_EQ(scratch.Read("victim"), "precious");
    EXPECT_EQ(Codieren(nullptr, scratch.Path("target")), 0);
    EXPECT_EQ(Decodieren(scratch.Path("source"), nullptr), 0);
}

TEST(ScrambledFiles, WorkingCopyIsWrittenIntoTheTargetFolder) {
    ScratchFolder scratch;
    scratch.Write("data/Region.datx", Shifted("clear text", 100));
    scratch.MakeFolder("work");
    // The extension of the path is exchanged twice: Region.dat leads to the data file Region.datx,
    // and the copy is named Region.tmp in the work folder.
    const CString copy = getDeCodedFile(scratch.Path("data/Region.dat"), 0, L"dat", L"datx", L"tmp",
                                        scratch.Path("work"));
    EXPECT_EQ(copy, scratch.Path("work/Region.tmp"));
    EXPECT_EQ(scratch.Read("work/Region.tmp"), "clear text");

    scratch.Write("data/Whole.datx", Shifted(Pattern(500), 500));
    // An empty target folder puts the copy beside the data file. With 1 the whole file is
    // descrambled, which the 500 scrambled bytes need.
    const CString beside = getDeCodedFile(scratch.Path("data\\Whole.dat"), 1, L"", L"datx", L"txt", L"");
    EXPECT_EQ(beside, scratch.Path("data/Whole.txt"));
    EXPECT_EQ(scratch.Read("data/Whole.txt"), Pattern(500));
}

TEST(ScrambledFiles, MissingDataFileIsReportedAndGivesNoPath) {
    ScratchFolder scratch;
    // This file lies just where the working copy would go, so a function that only looked for an
    // existing copy would return outdated data.
    scratch.Write("work/Gone.tmp", "stale copy of an earlier run");
    // The capture has to exist before the call so that it receives the message.
    const tresk::messages::CapturedMessages messages;
    const CString copy = getDeCodedFile(scratch.Path("Gone.dat"), 1, L"dat", L"datx", L"tmp", scratch.Path("work/"));
    EXPECT_TRUE(copy.IsEmpty());
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The message names the file that was looked for, with datx, and not the path passed in.
    EXPECT_EQ(messages.Messages()[0].text, L"Die Datei " + scratch.Path("Gone.datx") + L" wurde nicht gefunden");
}

TEST(ScrambledFiles, FailedDescramblingGivesNoPath) {
    ScratchFolder scratch;
    scratch.Write("Data.datx", "x");
    // The data file exists this time; the failure comes from the target folder, which does not.
    EXPECT_TRUE(getDeCodedFile(scratch.Path("Data.dat"), 1, L"", L"datx", L"tmp", scratch.Path("missing")).IsEmpty());
}

// A target folder that holds a NUL is refused whole, never cut at the NUL
// (which would write the copy into "work").
TEST(ScrambledFiles, WorkingCopyIntoAFolderWithANulIsRefused) {
    ScratchFolder scratch;
    scratch.Write("Data.datx", Shifted("clear text", 100));
    scratch.MakeFolder("work");
    // The length 3 is given because a literal without it would end at its leading NUL and add
    // nothing to the path.
    const CString folder(std::wstring_view(scratch.Path("work").Str() + std::wstring(L"\0/x", 3)));
    EXPECT_TRUE(getDeCodedFile(scratch.Path("Data.dat"), 1, L"", L"datx", L"tmp", folder).IsEmpty());
    // The empty result alone would not show a copy written to the shortened path, so the folder is
    // checked too.
    EXPECT_TRUE(fs::is_empty(scratch.Native("work")));
}

}  // namespace
