// CCabDecompression on cabinets the tests make with gcab: the file records,
// single files extracted with the cabinet's time, the folders it makes and
// removes, its error codes, refused names and damaged data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/online/archives/CabDecompression.h>
#include <tresk/online/archives/CabinetErrors.h>

#include "ArchiveTestEnvironment.h"
#include "support/ArchiveFixtures.h"

namespace {

using namespace tresk::archives;
using tresk::testing::AccessTime;
using tresk::testing::CentralEuropeanTime;
using tresk::testing::EntriesBelow;
using tresk::testing::WriteTime;

constexpr WORD kUtf8NameAttribute = 0x80;

// Each CCabDecompression is a local of a test body, so it is destroyed before env and its clean-up
// still finds the scratch folder and TMPDIR in place.
class CabDecompression : public testing::Test {
protected:
    // Files below "in/", packed into "cab/data.cab". gcab stores a file's
    // time of day in UTC: a file given the UTC time of the fields wanted gets
    // them, and they are read back as local time.
    struct InputFile {
        std::string path;
        std::string content;
        // Not the real instant: 14:30:10 UTC given here is read back as 14:30:10 Central European
        // time, which in July is 12:30:10 UTC.
        std::int64_t storedFields;
    };
    // Members are handed over in the order of `files`; tests that index GetFileInfos() expect that
    // order.
    CString Cabinet(const std::vector<InputFile>& files) {
        std::vector<std::string> members;
        for (const InputFile& file : files) {
            env.scratch.Write("in/" + file.path, file.content);
            // The time is set after the write, which would otherwise replace it with the current
            // time, and before packing, which reads it.
            tresk::testing::SetWriteTime(env.scratch.Native("in/" + file.path), file.storedFields);
            members.push_back(file.path);
        }
        tresk::testing::MakeCabinet(env.scratch.Native("cab/data.cab"), env.scratch.Native("in"), members);
        return env.scratch.Path("cab/data.cab");
    }
    CString Path(const std::string& relative) const { return env.scratch.Path(relative); }

    tresk::testing::ArchiveTestEnvironment env;
    const std::int64_t july15Fields = tresk::testing::UtcTime(2021, 7, 15, 14, 30, 10);
    const std::int64_t january3Fields = tresk::testing::UtcTime(2020, 1, 3, 9, 15, 0);
    // The instant expected on an extracted file, 7200 seconds before july15Fields.
    const std::int64_t july15 = CentralEuropeanTime(2021, 7, 15, 14, 30, 10);
};

TEST_F(CabDecompression, ListsTheCabinetsFiles) {
    CCabDecompression cabinet;
    ASSERT_TRUE(cabinet.Open(Cabinet({{"Steel.dat", "steel", july15Fields},
                                      {"sub/M\xC3\xBCller.txt", "mueller", january3Fields}}),
                             true));
    const auto& files = cabinet.GetFileInfos();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, CString(L"Steel.dat"));
    // A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day below:
    // 41, 7 and 15 give 21231.
    EXPECT_EQ(files[0].dosDate, (2021 - 1980) << 9 | 7 << 5 | 15);
    // DOS times count in steps of two seconds, so 10 seconds are stored as 5; an odd second could
    // not be compared exactly.
    EXPECT_EQ(files[0].dosTime, 14 << 11 | 30 << 5 | 5);
    EXPECT_EQ(files[0].size, 5u);
    EXPECT_EQ(files[1].name, CString(L"sub/M\u00FCller.txt"));
    EXPECT_EQ(files[1].attributes & kUtf8NameAttribute, kUtf8NameAttribute);
    EXPECT_EQ(files[1].dosDate, (2020 - 1980) << 9 | 1 << 5 | 3);
    EXPECT_TRUE(cabinet.IsFileInCabinet(L"STEEL.DAT"));
    // The lookup takes a backslash for the slash in the listed name and ignores case here too.
    EXPECT_TRUE(cabinet.IsFileInCabinet(L"sub\\m\u00FCller.txt"));
    EXPECT_FALSE(cabinet.IsFileInCabinet(L"copper.dat"));
    EXPECT_EQ(cabinet.GetErrorRecord().code, kNameNotInCabinet);
}

TEST_F(CabDecompression, ExtractsIntoTheGivenFolderWithTheCabinetsTime) {
    CCabDecompression cabinet;
    ASSERT_TRUE(cabinet.Open(Cabinet({{"Steel.dat", "steel", july15Fields}}), true));
    const wchar_t* extracted = cabinet.ExtractFile(L"Steel.dat", Path("given/folder"));
    ASSERT_NE(extracted, nullptr);
    EXPECT_EQ(CString(extracted), Path("given/folder/Steel.dat"));
    // The output folder is reported with a closing slash, although it was given without one.
    EXPECT_EQ(cabinet.GetOutputFolder(), Path("given/folder/"));
    EXPECT_EQ(WriteTime(env.scratch.Native("given/folder/Steel.dat")), july15);
    EXPECT_EQ(AccessTime(env.scratch.Native("given/folder/Steel.dat")), july15);
    EXPECT_EQ(env.scratch.Read("given/folder/Steel.dat"), "steel");

    // The name matches without regard to case, the time only from an exact match.
    ASSERT_NE(cabinet.ExtractFile(L"STEEL.DAT", Path("given/other")), nullptr);
    // The file on disk takes the caller's spelling, not the cabinet's.
    EXPECT_EQ(env.scratch.Read("given/other/STEEL.DAT"), "steel");
    EXPECT_NE(WriteTime(env.scratch.Native("given/other/STEEL.DAT")), july15);

    // Closing removes the extracted files and leaves the given folders.
    EXPECT_TRUE(cabinet.Close());
    // The listing is recursive, so a file left in either folder would show up as a further entry.
    EXPECT_EQ(EntriesBelow(env.scratch.Native("given")), (std::vector<std::string>{"folder", "other"}));
}

TEST_F(CabDecompression, MakesFoldersBelowTheTemporaryFolderAndRemovesThemAtClose) {
    CCabDecompression cabinet;
    ASSERT_TRUE(cabinet.Open(Cabinet({{"sub/deeper/copper.dat", "copper", july15Fields}}), true));
    // A null folder selects the temporary one, here the scratch folder, with a subfolder named
    // after the effective user id.
    const wchar_t* extracted = cabinet.ExtractFile(L"sub/deeper/copper.dat", nullptr);
    ASSERT_NE(extracted, nullptr);
    EXPECT_EQ(CString(extracted), Path("tresk-" + std::to_string(geteuid()) + "/sub/deeper/copper.dat"));
    EXPECT_EQ(env.scratch.Read("tresk-" + std::to_string(geteuid()) + "/sub/deeper/copper.dat"), "copper");
    EXPECT_TRUE(cabinet.Close());
    // Both "sub" and "deeper" must be gone, but the user's folder itself must remain, since
    // listing a missing folder throws.
    EXPECT_TRUE(EntriesBelow(env.scratch.Native("tresk-" + std::to_string(geteuid()))).empty());
}

TEST_F(CabDecompression, KeepsWhatItExtractedWithoutDeleteOnClose) {
    CCabDecompression cabinet;
    ASSERT_TRUE(cabinet.Open(Cabinet({{"Steel.dat", "steel", july15Fields}}), false));
    ASSERT_NE(cabinet.ExtractFile(L"Steel.dat", Path("out")), nullptr);
    EXPECT_TRUE(cabinet.Close());
    EXPECT_EQ(env.scratch.Read("out/Steel.dat"), "steel");
}

TEST_F(CabDecompression, NeedsExactlyOneFileOfTheName) {
    // gcab refuses to store a name twice: the second name is changed afterwards.
    Cabinet({{"twice1.dat", "first", july15Fields}, {"twice2.dat", "second", july15Fields}});
    // Both names have ten characters, so the offsets stored in the cabinet stay valid.
    tresk::testing::ReplaceBytes(env.scratch.Native("cab/data.cab"), "twice2.dat", "twice1.dat");
    CCabDecompression cabinet;
    ASSERT_TRUE(cabinet.Open(Path("cab/data.cab"), true));
    EXPECT_EQ(cabinet.ExtractFile(L"twice1.dat", Path("out")), nullptr);
    EXPECT_EQ(cabinet.GetErrorRecord().code, kNotExactlyOneFile);
    // No match gives the same code as two matches.
    EXPECT_EQ(cabinet.ExtractFile(L"missing.dat", Path("out")), nullptr);
    EXPECT_EQ(cabinet.GetErrorRecord().code, kNotExactlyOneFile);
    // Listing throws if "out" is missing, so the folder must exist even though both extractions
    // failed.
    EXPECT_TRUE(EntriesBelow(env.scratch.Native("out")).empty());
}

TEST_F(CabDecompression, RefusesWhatIsNoCabinet) {
    // This text starts with a cabinet's signature, so it gets past the check that stops plain.cab;
    // the test asks only for some error code.
    env.scratch.Write("text.cab", "MSCF but nothing else of a cabinet");
    env.scratch.Write("plain.cab", "plain text");
    CCabDecompression cabinet;
    EXPECT_FALSE(cabinet.Open(Path("missing.cab"), true));
    EXPECT_EQ(cabinet.GetErrorRecord().code, kCabinetNotFound);
    EXPECT_FALSE(cabinet.Open(Path("plain.cab"), true));
    EXPECT_EQ(cabinet.GetErrorRecord().code, kNotACabinet);
    EXPECT_FALSE(cabinet.Open(Path("text.cab"), true));
    EXPECT_NE(cabinet.GetErrorRecord().code, kCabinetOk);
    // After the failed opens there is no cabinet to extract from, and the call must return null.
    EXPECT_EQ(cabinet.ExtractFile(L"x", Path("out")), nullptr);
}

TEST_F(CabDecompression, RefusesNamesThatLeaveTheFolder) {
    CString path = Cabinet({{"aaaaaaaaaaaaaaaa.dat", "evil", july15Fields}});
    // Old and new name are both 20 characters long, which keeps the rest of the cabinet in place.
    tresk::testing::ReplaceBytes(env.scratch.Native("cab/data.cab"), "aaaaaaaaaaaaaaaa.dat", "..\\..\\..\\evil000.dat");
    CCabDecompression cabinet;
    ASSERT_TRUE(cabinet.Open(path, true));
    ASSERT_EQ(cabinet.GetFileInfos().size(), 1u);
    // Listing still shows the name, with its backslashes turned into slashes; the refusal comes at
    // extraction.
    EXPECT_EQ(cabinet.GetFileInfos()[0].name, CString(L"../../../evil000.dat"));
    // Three levels up from a/b/out is the scratch folder itself, so an escaping file would land
    // there as evil000.dat.
    EXPECT_EQ(cabinet.ExtractFile(L"../../../evil000.dat", Path("a/b/out")), nullptr);
    EXPECT_EQ(cabinet.GetErrorRecord().code, kTargetFileFailed);
    EXPECT_FALSE(env.scratch.Exists("evil000.dat"));
    EXPECT_FALSE(env.scratch.Exists("a/evil000.dat"));
}

TEST_F(CabDecompression, LeavesNoFileWhenTheDataIsDamaged) {
    const std::string content = "damaged data, damaged data, damaged data " + std::string(2000, 'd');
    CString path = Cabinet({{"steel.dat", content, july15Fields}});
    // The end of the compressed block: its checksum no longer matches.
    std::string bytes = env.scratch.Read("cab/data.cab");
    // XOR with a nonzero value changes the byte whatever it was.
    bytes[bytes.size() - 3] ^= 0x5A;
    env.scratch.Write("cab/data.cab", bytes);
    // An earlier file at the target shows whether a failed extraction overwrites or deletes it.
    env.scratch.Write("out/steel.dat", "old copy");
    CCabDecompression cabinet;
    ASSERT_TRUE(cabinet.Open(path, true));
    EXPECT_EQ(cabinet.ExtractFile(L"steel.dat", Path("out")), nullptr);
    const int code = cabinet.GetErrorRecord().code;
    // Either code is accepted, as the damage may be noticed as a corrupt cabinet or as failed
    // decompression.
    EXPECT_TRUE(code == kCorruptCabinet || code == kDecompressionFailed) << code;
    EXPECT_EQ(env.scratch.Read("out/steel.dat"), "old copy");
    // No partly written file may stay beside the old copy.
    EXPECT_EQ(EntriesBelow(env.scratch.Native("out")), std::vector<std::string>{"steel.dat"});
}

// A damaged cabinet found by fuzzing: libmspack lists its two files but
// cannot open the data of their folder, and reads from the file it failed
// to open.
TEST_F(CabDecompression, SurvivesACabinetWhoseDataCannotBeOpened) {
    // The length is passed explicitly because the bytes contain zeros, at which a plain C string
    // would end.
    const std::string bytes(
        "\x4d\x53\x43\x46\x00\x00\x00\x00\x87\x00\x00\x00\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x00\x00\x00"
        "\x03\x01\x01\x00\x02\x00\x00\x00\x00\x00\x00\x00\x65\x00\x00\x00\x01\x01\x00\x00\x18\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x9b\xa9\x6e\x5d\xdf\x00\x73\x74\x65\x65\x6c\x2e\x64\x61\x74\x00\x07\x00"
        "\x00\x00\x18\x00\x00\x00\x00\x00\x9b\x5d\x91\xa2\x20\x00\x73\x75\x62\x7c\x63\x6f\x70\x70\x65\x72"
        "\x0b\x0a\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x52\x8b\xb8\x00",
        138);
    env.scratch.Write("cab/data.cab", bytes);
    CCabDecompression cabinet;
    // Opening and listing must succeed; only the extraction reaches the data that cannot be
    // opened.
    ASSERT_TRUE(cabinet.Open(Path("cab/data.cab"), true));
    ASSERT_EQ(cabinet.GetFileInfos().size(), 2u);
    EXPECT_EQ(cabinet.ExtractFile(L"steel.dat", Path("out")), nullptr);
    EXPECT_NE(cabinet.GetErrorRecord().code, kCabinetOk);
    EXPECT_TRUE(EntriesBelow(env.scratch.Native("out")).empty());
}

}  // namespace
