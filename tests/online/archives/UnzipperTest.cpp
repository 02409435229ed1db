// CUnzipper on archives the tests write with minizip's zip writer: entry
// headers, moving between entries, extraction with its filters, check mode
// and only-if-newer rule, refused names, and failures that must leave no
// partial file behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <tresk/online/archives/Unzipper.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/FileDescriptor.h>

#include "ArchiveTestEnvironment.h"
#include "support/ArchiveFixtures.h"
#include "support/ParameterNames.h"

namespace {

using tresk::testing::CentralEuropeanTime;
using tresk::testing::EntriesBelow;
using tresk::testing::WriteTime;
using tresk::testing::WriteZip;
using tresk::testing::ZipMember;

constexpr unsigned long kUtf8Name = 1u << 11;
using tresk::testing::kJuly15;

std::vector<CString> ListOf(const CStringList& list) {
    std::vector<CString> items;
    for (POSITION position = list.GetHeadPosition(); position;) items.push_back(list.GetNext(position));
    return items;
}

// Holds a lock on a file as another program would.
class LockedFile {
public:
    explicit LockedFile(const std::filesystem::path& file) : m_file(::open(file.c_str(), O_RDWR | O_CLOEXEC)) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (!m_file.IsOpen() || ::fcntl(m_file.Get(), F_OFD_SETLK, &lock) != 0) std::abort();
    }

private:
    tresk::files::FileDescriptor m_file;
};

class Unzipper : public testing::Test {
protected:
    std::filesystem::path Archive(const std::vector<ZipMember>& members, const std::string& name = "archive.zip") {
        WriteZip(env.scratch.Native(name), members);
        return env.scratch.Native(name);
    }
    CString Path(const std::string& relative) const { return env.scratch.Path(relative); }
    bool Open(const std::vector<ZipMember>& members) { return unzipper.OpenZip(Path(Archive(members).filename())); }

    tresk::testing::ArchiveTestEnvironment env;
    CUnzipper unzipper;
};

TEST_F(Unzipper, ExtractsEveryEntryWithItsContentAndTime) {
    ASSERT_TRUE(Open({{"steel.dat", std::string(50000, 's')},
                      {"sub/", ""},
                      {"sub/deeper/copper.dat", "copper", tresk::testing::DosDateTime(2021, 1, 15, 8, 0, 0)},
                      {"windows\\style.dat", "stored", kJuly15, 0, 0}}));
    EXPECT_EQ(unzipper.GetFileCount(), 4);
    ASSERT_EQ(unzipper.UnzipTo(Path("out"), 0, nullptr, nullptr, 0, 0, nullptr), 1);

    EXPECT_EQ(env.scratch.Read("out/steel.dat"), std::string(50000, 's'));
    EXPECT_EQ(env.scratch.Read("out/sub/deeper/copper.dat"), "copper");
    EXPECT_EQ(env.scratch.Read("out/windows/style.dat"), "stored");
    EXPECT_EQ(WriteTime(env.scratch.Native("out/steel.dat")), CentralEuropeanTime(2021, 7, 15, 14, 30, 10));
    EXPECT_EQ(WriteTime(env.scratch.Native("out/sub/deeper/copper.dat")), CentralEuropeanTime(2021, 1, 15, 8));
    EXPECT_EQ(EntriesBelow(env.scratch.Native("out")),
              (std::vector<std::string>{"steel.dat", "sub", "sub/deeper", "sub/deeper/copper.dat", "windows",
                                        "windows/style.dat"}));
}

TEST_F(Unzipper, ReadsTheEntryHeader) {
    const std::string umlautUtf8 = "M\xC3\xBCller.txt";
    ASSERT_TRUE(Open({{"data\\steel.dat", "steel", kJuly15, 0, Z_DEFLATED, 0x21, "Stahl"},
                      {umlautUtf8, "u", kJuly15, kUtf8Name},
                      {umlautUtf8, "o"},
                      {"sub/", ""}}));
    UZ_FileInfo info;
    ASSERT_TRUE(unzipper.GetFileInfo(0, info));
    EXPECT_STREQ(info.fileName, L"data/steel.dat");
    EXPECT_STREQ(info.comment, L"Stahl");
    EXPECT_EQ(info.compressionMethod, static_cast<DWORD>(Z_DEFLATED));
    EXPECT_EQ(info.dosDateTime, kJuly15);
    EXPECT_EQ(info.uncompressedSize, 5u);
    EXPECT_EQ(info.crc32, crc32(0, reinterpret_cast<const Bytef*>("steel"), 5));
    EXPECT_EQ(info.externalAttributes, 0x21u);
    EXPECT_FALSE(info.isFolder);
    // The date at midnight, standard time (UTC+1) although it is summer.
    EXPECT_EQ(info.modificationTime.GetTime(), tresk::testing::UtcTime(2021, 7, 14, 23));

    ASSERT_TRUE(unzipper.GetFileInfo(1, info));
    EXPECT_STREQ(info.fileName, L"M\u00FCller.txt");
    ASSERT_TRUE(unzipper.GetFileInfo(2, info));
    EXPECT_EQ(CString(info.fileName), CString(std::wstring_view(tresk::codepage::ToWide(umlautUtf8, 850))));
    ASSERT_TRUE(unzipper.GetFileInfo(3, info));
    EXPECT_TRUE(info.isFolder);
    EXPECT_FALSE(unzipper.GetFileInfo(4, info));
}

TEST_F(Unzipper, MovesBetweenEntriesByIndexNameAndExtension) {
    ASSERT_TRUE(Open({{"README", "r"}, {"notes.txt.bak", "b"}, {"sub/Notes.TXT", "n"}, {"z.txt", "z"}}));
    UZ_FileInfo info;
    ASSERT_TRUE(unzipper.GotoFirstFile(L"txt"));
    unzipper.GetFileInfo(info);
    EXPECT_STREQ(info.fileName, L"sub/Notes.TXT");
    ASSERT_TRUE(unzipper.GotoNextFile(L"txt"));
    unzipper.GetFileInfo(info);
    EXPECT_STREQ(info.fileName, L"z.txt");
    EXPECT_FALSE(unzipper.GotoNextFile(L"txt"));

    EXPECT_TRUE(unzipper.GotoFile(L"SUB\\notes.txt", 0));
    unzipper.GetFileInfo(info);
    EXPECT_STREQ(info.fileName, L"sub/Notes.TXT");
    EXPECT_FALSE(unzipper.GotoFile(L"notes.txt", 0));
    EXPECT_TRUE(unzipper.GotoFile(L"notes.txt", 1));
    EXPECT_FALSE(unzipper.GotoFile(L"readme.txt", 1));
    EXPECT_TRUE(unzipper.GotoFile(1));
    unzipper.GetFileInfo(info);
    EXPECT_STREQ(info.fileName, L"notes.txt.bak");
    EXPECT_FALSE(unzipper.GotoFile(4));
    EXPECT_FALSE(unzipper.GotoFile(-1));
}

TEST_F(Unzipper, FiltersByPrefixAndSuffixAndIgnoresPaths) {
    ASSERT_TRUE(Open({{"Data/steel.dat", "steel"}, {"data/sub/copper.DAT", "copper"}, {"other/tin.txt", "tin"}}));
    ASSERT_EQ(unzipper.UnzipTo(Path("prefixed"), 0, L"data/", nullptr, 0, 0, nullptr), 1);
    EXPECT_EQ(EntriesBelow(env.scratch.Native("prefixed")),
              (std::vector<std::string>{"steel.dat", "sub", "sub/copper.DAT"}));
    ASSERT_EQ(unzipper.UnzipTo(Path("flat"), 0, nullptr, L".dat", 1, 0, nullptr), 1);
    EXPECT_EQ(EntriesBelow(env.scratch.Native("flat")), (std::vector<std::string>{"copper.DAT", "steel.dat"}));
}

struct HostileName {
    std::string name;
};

class UnzipperHostileNames : public Unzipper, public testing::WithParamInterface<HostileName> {};

TEST_P(UnzipperHostileNames, AreRefusedAsFailedEntriesAndWriteNothingOutside) {
    env.scratch.MakeFolder("a/b/out");
    ASSERT_TRUE(Open({{"first.dat", "first"}, {GetParam().name, "evil"}, {"last.dat", "last"}}));
    CStringList problems;
    EXPECT_EQ(unzipper.UnzipTo(Path("a/b/out"), 0, nullptr, nullptr, 0, 0, &problems), 0);
    // The name as the entry's header gives it, with '/' separators.
    CString name(tresk::codepage::ToWide(GetParam().name, 850).c_str());
    name.Replace(L'\\', L'/');
    EXPECT_EQ(ListOf(problems), std::vector<CString>{name});
    EXPECT_EQ(EntriesBelow(env.scratch.Native("a")), (std::vector<std::string>{"b", "b/out", "b/out/first.dat"}));
    EXPECT_FALSE(std::filesystem::exists("/tmp/tresk-evil.dat"));
}

INSTANTIATE_TEST_SUITE_P(Table, UnzipperHostileNames,
                         testing::Values(HostileName{"../evil.dat"}, HostileName{"..\\..\\evil.dat"},
                                         HostileName{"sub/../../../evil.dat"}, HostileName{"/tmp/tresk-evil.dat"},
                                         HostileName{"\\tmp\\tresk-evil.dat"}, HostileName{"C:evil.dat"},
                                         HostileName{"C:\\evil.dat"}, HostileName{"sub/.."}),
                         [](const testing::TestParamInfo<HostileName>& example) {
                             return tresk::testing::ParameterName(example.index,
                                                                  tresk::codepage::ToWide(example.param.name, 850));
                         });

TEST_F(Unzipper, RefusesAnEntryWhoseNameHoldsANul) {
    const auto archive = Archive({{"evilXname.dat", "evil"}});
    tresk::testing::ReplaceBytes(archive, "evilXname", std::string("evil\0name", 9));
    ASSERT_TRUE(unzipper.OpenZip(Path("archive.zip")));
    CStringList problems;
    EXPECT_EQ(unzipper.UnzipTo(Path("out"), 0, nullptr, nullptr, 0, 0, &problems), 0);
    EXPECT_EQ(problems.GetCount(), 1);
    EXPECT_TRUE(EntriesBelow(env.scratch.Native("out")).empty());
}

TEST_F(Unzipper, KeepsFilesAtLeastAsNewAsTheEntryWhenOnlyNewerAreWanted) {
    ASSERT_TRUE(Open({{"newer.dat", "archive"}, {"older.dat", "archive"}, {"missing.dat", "archive"}}));
    env.scratch.Write("out/newer.dat", "loose");
    env.scratch.Write("out/older.dat", "loose");
    tresk::testing::SetWriteTime(env.scratch.Native("out/newer.dat"), CentralEuropeanTime(2021, 7, 15, 14, 30, 10));
    tresk::testing::SetWriteTime(env.scratch.Native("out/older.dat"), CentralEuropeanTime(2021, 7, 15, 14, 30, 8));
    ASSERT_EQ(unzipper.UnzipTo(Path("out"), 1, nullptr, nullptr, 0, 0, nullptr), 1);
    EXPECT_EQ(env.scratch.Read("out/newer.dat"), "loose");
    EXPECT_EQ(env.scratch.Read("out/older.dat"), "archive");
    EXPECT_EQ(env.scratch.Read("out/missing.dat"), "archive");
}

TEST_F(Unzipper, ChecksWithoutWritingWhichFilesAreInUse) {
    ASSERT_TRUE(Open({{"free.dat", "archive"}, {"locked.dat", "archive"}, {"missing.dat", "archive"}}));
    env.scratch.Write("out/free.dat", "loose");
    env.scratch.Write("out/locked.dat", "loose");
    const LockedFile lock(env.scratch.Native("out/locked.dat"));
    CStringList problems;
    ASSERT_EQ(unzipper.UnzipTo(Path("out"), 0, nullptr, nullptr, 0, 1, &problems), 1);
    EXPECT_EQ(ListOf(problems), std::vector<CString>{Path("out/locked.dat")});
    EXPECT_EQ(EntriesBelow(env.scratch.Native("out")), (std::vector<std::string>{"free.dat", "locked.dat"}));
    EXPECT_EQ(env.scratch.Read("out/free.dat"), "loose");
}

TEST_F(Unzipper, ReplacesAReadOnlyFile) {
    ASSERT_TRUE(Open({{"steel.dat", "archive"}}));
    env.scratch.Write("out/steel.dat", "loose");
    std::filesystem::permissions(env.scratch.Native("out/steel.dat"), std::filesystem::perms::owner_read);
    ASSERT_EQ(unzipper.UnzipTo(Path("out"), 0, nullptr, nullptr, 0, 0, nullptr), 1);
    EXPECT_EQ(env.scratch.Read("out/steel.dat"), "archive");
}

TEST_F(Unzipper, ListsTargetsItCannotWrite) {
    ASSERT_TRUE(Open({{"folder.dat", "archive"}, {"locked.dat", "archive"}}));
    env.scratch.MakeFolder("out/folder.dat");
    env.scratch.Write("out/locked.dat", "loose");
    const LockedFile lock(env.scratch.Native("out/locked.dat"));
    CStringList problems;
    EXPECT_EQ(unzipper.UnzipFile(0, 0, Path("out"), 0), 0);
    ASSERT_TRUE(unzipper.GotoFile(1));
    EXPECT_EQ(unzipper.UnzipFile(Path("out"), 0, nullptr, nullptr, 0, 0, &problems), 0);
    EXPECT_EQ(ListOf(problems), std::vector<CString>{Path("out/locked.dat")});
    EXPECT_EQ(env.scratch.Read("out/locked.dat"), "loose");
}

TEST_F(Unzipper, LeavesNoPartialFileWhenTheCrcIsWrongOrTheDataBroken) {
    std::string content;
    for (unsigned value = 1; content.size() < 100000; value = value * 1103515245u + 12345u) {
        content += static_cast<char>('a' + (value >> 16) % 26);
    }
    auto archive = Archive({{"crc.dat", "stored content", kJuly15, 0, 0, 0, "", true}, {"broken.dat", content}});
    // A damaged byte inside the deflated letters.
    std::ifstream in(archive, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t header = bytes.find("broken.dat");
    ASSERT_NE(header, std::string::npos);
    bytes[header + 10 + 2000] ^= 0x55;
    std::ofstream(archive, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    env.scratch.Write("out/crc.dat", "old copy");
    ASSERT_TRUE(unzipper.OpenZip(Path("archive.zip")));
    EXPECT_EQ(unzipper.UnzipFile(0, 0, Path("out"), 0), 0);
    EXPECT_EQ(unzipper.UnzipFile(1, 0, Path("out"), 0), 0);
    EXPECT_EQ(env.scratch.Read("out/crc.dat"), "old copy");
    EXPECT_EQ(EntriesBelow(env.scratch.Native("out")), std::vector<std::string>{"crc.dat"});
}

TEST_F(Unzipper, StopsAfterTheEntryInProgressWhenAborted) {
    ASSERT_TRUE(Open({{"one.dat", "1"}, {"two.dat", "2"}}));
    unzipper.m_abort = 1;
    EXPECT_EQ(unzipper.UnzipTo(Path("out"), 0, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(EntriesBelow(env.scratch.Native("out")), std::vector<std::string>{"one.dat"});
}

TEST_F(Unzipper, OpensArchivesIntoAFolderOfTheirName) {
    env.scratch.Write("not-a-zip.zip", "PK\x03\x04 but nothing else");
    EXPECT_FALSE(unzipper.OpenZip(Path("not-a-zip.zip")));
    EXPECT_FALSE(unzipper.OpenZip(Path("missing.zip")));
    EXPECT_EQ(unzipper.GetFileCount(), 0);
    EXPECT_EQ(unzipper.Unzip(0, 0), 0);

    Archive({{"steel.dat", "steel"}}, "v1.2/archive.zip");
    ASSERT_EQ(unzipper.Unzip(Path("v1.2/archive.zip"), 0, nullptr, 0), 1);
    EXPECT_EQ(env.scratch.Read("v1.2/archive/steel.dat"), "steel");
    EXPECT_EQ(unzipper.CloseZip(), 1);
    EXPECT_EQ(unzipper.CloseZip(), 0);
}

TEST_F(Unzipper, ExtractsASingleEntryByItsWholeName) {
    ASSERT_TRUE(Open({{"sub/steel.dat", "sub"}, {"Steel.dat", "root"}}));
    ASSERT_EQ(unzipper.SetOutputFolder(Path("out/new")), 1);
    EXPECT_EQ(unzipper.UnzipSingleFile(L"SUB\\STEEL.DAT", nullptr, 0), 1);
    EXPECT_EQ(unzipper.UnzipSingleFile(L"steel.dat", Path("root"), 0), 1);
    EXPECT_EQ(unzipper.UnzipSingleFile(L"copper.dat", nullptr, 0), 0);
    EXPECT_EQ(env.scratch.Read("out/new/sub/steel.dat"), "sub");
    EXPECT_EQ(env.scratch.Read("root/Steel.dat"), "root");
}

TEST_F(Unzipper, RefusesAnOutputFolderThatIsAFile) {
    env.scratch.Write("file", "x");
    EXPECT_EQ(unzipper.SetOutputFolder(Path("file")), 0);
    EXPECT_EQ(unzipper.SetOutputFolder(L""), 0);
}

}  // namespace
