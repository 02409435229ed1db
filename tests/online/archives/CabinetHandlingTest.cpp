// CCabinetHandling: data files loose or in "data.zip" or "data.cab" beside
// them, the decision between the two, the extracted copies below "TempCpr"
// and when they are reused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include <tresk/core/files/FilePath.h>
#include <tresk/online/archives/CabinetHandling.h>
#include <tresk/platform/system/FileNames.h>

#include "ArchiveTestEnvironment.h"
#include "support/ArchiveFixtures.h"

namespace {

using tresk::testing::CentralEuropeanTime;
using tresk::testing::SetWriteTime;
using tresk::testing::WriteZip;
using tresk::testing::ZipMember;

using tresk::testing::kJuly15;

class CabinetHandling : public testing::Test {
protected:
    ~CabinetHandling() override { CCabinetHandling::destroy(); }

    CString Path(const std::string& relative) const { return env.scratch.Path(relative); }
    void Loose(const std::string& relative, const std::string& content, std::int64_t time) {
        env.scratch.Write(relative, content);
        SetWriteTime(env.scratch.Native(relative), time);
    }
    void Zip(const std::vector<ZipMember>& members) { WriteZip(env.scratch.Native("lib/data.zip"), members); }
    // gcab stores the files' times of day in UTC: each gets the fields of
    // 15 July 2021, 14:30:10, read back as local time (july15).
    void Cabinet(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            Loose("packed/" + name, "cab " + name, tresk::testing::UtcTime(2021, 7, 15, 14, 30, 10));
        }
        tresk::testing::MakeCabinet(env.scratch.Native("lib/data.cab"), env.scratch.Native("packed"), names);
    }
    // Where the copy of lib/<name> goes below the temporary folder.
    CString CopyPath(const std::string& name) const {
        return Path("tresk-" + std::to_string(geteuid()) + "/TempCpr") + Path("lib/" + name) + L"/" +
               CString(std::wstring(name.begin(), name.end()).c_str());
    }
    std::string Read(const CString& path) const {
        std::ifstream file(tresk::files::ToFileName(path.View()), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    tresk::testing::ArchiveTestEnvironment env;
    const std::int64_t july15 = CentralEuropeanTime(2021, 7, 15, 14, 30, 10);
};

TEST_F(CabinetHandling, WithoutAnArchiveGivesTheLooseFileAndKeepsNothing) {
    Loose("lib/steel.dat", "loose", july15);
    CString out;
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib//./steel.dat"), out), 1);
    EXPECT_EQ(out, Path("lib/steel.dat"));
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/copper.dat"), out), 0);
    EXPECT_EQ(out, Path("lib/copper.dat"));
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(L"steel.dat", out), 0);
    EXPECT_EQ(out, CString(L"steel.dat"));

    Zip({{"copper.dat", "archive"}});
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/copper.dat"), out), 1);
    EXPECT_EQ(out, CopyPath("copper.dat"));
    EXPECT_EQ(Read(out), "archive");
}

TEST_F(CabinetHandling, TakesTheLooseFileWhenItIsAsNewAsTheEntrysDate) {
    // A zip entry counts with its date at midnight, so a loose file of the
    // same day is as new as the entry although it is older than its time.
    Loose("lib/same-day.dat", "loose", CentralEuropeanTime(2021, 7, 15, 8, 0));
    Loose("lib/day-before.dat", "loose", CentralEuropeanTime(2021, 7, 14, 20, 0));
    Zip({{"same-day.dat", "archive", kJuly15}, {"day-before.dat", "archive", kJuly15}});
    CString out;
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/same-day.dat"), out), 1);
    EXPECT_EQ(out, Path("lib/same-day.dat"));
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/day-before.dat"), out), 1);
    EXPECT_EQ(out, CopyPath("day-before.dat"));
    EXPECT_EQ(Read(out), "archive");
    EXPECT_EQ(tresk::testing::WriteTime(tresk::files::ToFileName(out.View())), july15);
}

TEST_F(CabinetHandling, RemembersThatAFileIsNowhere) {
    Zip({{"steel.dat", "archive"}});
    CString out = L"something";
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/copper.dat"), out), 0);
    EXPECT_TRUE(out.IsEmpty());
    Loose("lib/copper.dat", "loose", july15);
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/copper.dat"), out), 0);
    EXPECT_EQ(out, Path("lib/copper.dat"));
    CCabinetHandling::destroy();
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/copper.dat"), out), 1);
}

TEST_F(CabinetHandling, GivesNothingForAZipThatIsNoZipAndKeepsNothing) {
    Loose("lib/steel.dat", "loose", july15);
    env.scratch.Write("lib/data.zip", "no zip at all");
    CString out;
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 0);
    EXPECT_EQ(out, Path("lib/steel.dat"));
    Zip({{"other.dat", "archive"}});
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 1);
    EXPECT_EQ(out, Path("lib/steel.dat"));
}

TEST_F(CabinetHandling, UsesTheLooseFileBesideACabinetThatIsNoCabinet) {
    Loose("lib/steel.dat", "loose", july15);
    env.scratch.Write("lib/data.cab", "no cabinet at all");
    CString out;
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 1);
    EXPECT_EQ(out, Path("lib/steel.dat"));
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/copper.dat"), out), 0);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(CabinetHandling, ExtractsFromTheCabinetIntoTheFolderOfItsFirstExtraction) {
    Cabinet({"steel.dat", "copper.dat"});
    Loose("lib/copper.dat", "older loose", july15 - 60);
    CString steel;
    ASSERT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), steel), 1);
    EXPECT_EQ(steel, CopyPath("steel.dat"));
    EXPECT_EQ(Read(steel), "cab steel.dat");
    CString copper;
    ASSERT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/Copper.dat"), copper), 1);
    EXPECT_EQ(copper, CFilePath(steel).GetDirPath() + L"Copper.dat");
    EXPECT_EQ(Read(copper), "cab copper.dat");

    // Closing the cabinets removes what they extracted, and "TempCpr" goes.
    CCabinetHandling::destroy();
    EXPECT_FALSE(env.scratch.Exists("tresk-" + std::to_string(geteuid()) + "/TempCpr"));
}

TEST_F(CabinetHandling, PrefersTheZipToTheCabinet) {
    Cabinet({"steel.dat"});
    Zip({{"other.dat", "archive"}});
    CString out;
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 0);
    EXPECT_EQ(CCabinetHandling::accessFile(Path("lib/steel.dat"), 0), 1);
}

TEST_F(CabinetHandling, FindsOnlyMembersAtTheArchivesRoot) {
    Zip({{"sub/steel.dat", "archive"}});
    CString out;
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 0);
    EXPECT_EQ(CCabinetHandling::accessFile(Path("lib/steel.dat"), 1), 0);
    EXPECT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/sub/steel.dat"), out), 0);
}

TEST_F(CabinetHandling, ReusesACopyOnlyWhileItIsTheEntrysCopy) {
    Zip({{"steel.dat", "archive content"}});
    CString out;
    ASSERT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 1);
    const std::string copy = tresk::files::ToFileName(out.View());

    // Same size and time: taken as the copy, whatever it holds.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << "ARCHIVE CONTENT";
    SetWriteTime(copy, july15);
    ASSERT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 1);
    EXPECT_EQ(Read(out), "ARCHIVE CONTENT");

    // A cut copy, or a copy of an older archive, is extracted again.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << "archive";
    SetWriteTime(copy, july15);
    ASSERT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 1);
    EXPECT_EQ(Read(out), "archive content");
    SetWriteTime(copy, july15 - 86400);
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << "ARCHIVE CONTENT";
    SetWriteTime(copy, july15 - 86400);
    ASSERT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 1);
    EXPECT_EQ(Read(out), "archive content");
}

TEST_F(CabinetHandling, SeesAnArchiveThatChanged) {
    Zip({{"steel.dat", "old content"}});
    CString out;
    ASSERT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 1);
    EXPECT_EQ(Read(out), "old content");
    EXPECT_EQ(CCabinetHandling::accessFile(Path("lib/copper.dat"), 0), 0);

    Zip({{"steel.dat", "the newer content", tresk::testing::DosDateTime(2022, 3, 1, 9, 0, 0)}, {"copper.dat", "copper"}});
    EXPECT_EQ(CCabinetHandling::accessFile(Path("lib/copper.dat"), 0), 1);
    ASSERT_EQ(CCabinetHandling::getUncabedPathName(Path("lib/steel.dat"), out), 1);
    EXPECT_EQ(Read(out), "the newer content");
}

TEST_F(CabinetHandling, AnswersWhetherAFileCanBeHad) {
    Loose("lib/loose.dat", "loose", july15);
    Zip({{"Zipped.dat", "archive"}});
    Loose("other/loose.dat", "loose", july15);
    Cabinet({"packed.dat"});
    std::filesystem::rename(env.scratch.Native("lib/data.cab"), env.scratch.Native("other/data.cab"));
    EXPECT_EQ(CCabinetHandling::accessFile(Path("lib/loose.dat"), 1), 1);
    EXPECT_EQ(CCabinetHandling::accessFile(Path("lib/loose.dat"), 0), 0);
    EXPECT_EQ(CCabinetHandling::accessFile(Path("lib/zipped.DAT"), 0), 1);
    EXPECT_EQ(CCabinetHandling::accessFile(Path("other/PACKED.dat"), 0), 1);
    EXPECT_EQ(CCabinetHandling::accessFile(Path("other/missing.dat"), 1), 0);
    EXPECT_EQ(CCabinetHandling::accessFile(L"loose.dat", 1), 0);
}

TEST_F(CabinetHandling, ScansExtensions) {
    EXPECT_EQ(CCabinetHandling::scanExtension(L"/lib/plan.DWG"), CString());
    EXPECT_EQ(CCabinetHandling::scanExtension(L"C:\\lib\\steel.dat"), CString(L"/dat"));
    EXPECT_EQ(CCabinetHandling::scanExtension(L"/lib.d/steel"), CString(L"/"));
}

TEST_F(CabinetHandling, ThreadsLookingUpTakeTurns) {
    std::vector<ZipMember> members;
    for (int i = 0; i < 8; ++i) members.push_back({"file" + std::to_string(i) + ".dat", "content " + std::to_string(i)});
    Zip(members);
    std::vector<std::string> read(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            CString out;
            for (int round = 0; round < 3; ++round) {
                if (CCabinetHandling::getUncabedPathName(Path("lib/file" + std::to_string(i) + ".dat"), out)) {
                    read[i] = Read(out);
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(read[i], "content " + std::to_string(i));
}

}  // namespace
