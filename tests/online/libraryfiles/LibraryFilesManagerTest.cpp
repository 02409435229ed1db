// kovLibraryFilesManager::accessFile and the one-time start-up it runs.
#include <gtest/gtest.h>

#include <string>

#include <tresk/online/archives/CabinetHandling.h>
#include <tresk/online/libraryfiles/LibraryFilesManager.h>
#include <tresk/online/libraryfiles/OnlineStartUp.h>

#include "support/ArchiveFixtures.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

class LibraryFilesManager : public testing::Test {
protected:
    ~LibraryFilesManager() override { CCabinetHandling::destroy(); }

    tresk::testing::ScratchFolder scratch;
    tresk::testing::ScopedEnvironment temporary{"TMPDIR", scratch.Native().string()};
};

// First in this program: the start-up has not run before it.
TEST_F(LibraryFilesManager, RunsTheOnlineStartUpOnceAtTheFirstCall) {
    int startUps = 0;
    const auto before = tresk::libraryfiles::ReplaceOnlineStartUp([&startUps] { ++startUps; });
    scratch.Write("lib/steel.dat", "loose");
    EXPECT_TRUE(kovLibraryFilesManager::accessFile(scratch.Path("lib/steel.dat")));
    EXPECT_FALSE(kovLibraryFilesManager::accessFile(L""));
    EXPECT_FALSE(kovLibraryFilesManager::accessFile(scratch.Path("lib/copper.dat")));
    EXPECT_EQ(startUps, 1);
    tresk::libraryfiles::ReplaceOnlineStartUp(before);
}

TEST_F(LibraryFilesManager, FindsFilesLooseOrInTheArchivesBesideThem) {
    scratch.Write("lib/loose.dat", "loose");
    tresk::testing::WriteZip(scratch.Native("lib/data.zip"), {{"Zipped.dat", "archive"}});
    scratch.Write("packed/packed.dat", "packed");
    tresk::testing::MakeCabinet(scratch.Native("cab/data.cab"), scratch.Native("packed"), {"packed.dat"});
    CString backslashed = scratch.Path("lib/./zipped.dat");
    backslashed.Replace(L'/', L'\\');

    EXPECT_TRUE(kovLibraryFilesManager::accessFile(scratch.Path("lib/loose.dat")));
    EXPECT_TRUE(kovLibraryFilesManager::accessFile(backslashed));
    EXPECT_TRUE(kovLibraryFilesManager::accessFile(scratch.Path("cab/PACKED.DAT")));
    EXPECT_FALSE(kovLibraryFilesManager::accessFile(scratch.Path("lib/missing.dat")));
    EXPECT_FALSE(kovLibraryFilesManager::accessFile(L"loose.dat"));
}

}  // namespace
