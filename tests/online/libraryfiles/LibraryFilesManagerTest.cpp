// kovLibraryFilesManager's look-ups of local and archived files and the
// one-time start-up they run (replaced here by none).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <tresk/online/archives/CabinetHandling.h>
#include <tresk/online/libraryfiles/LibraryFilesManager.h>
#include <tresk/online/libraryfiles/OnlineStartUp.h>
#include <tresk/platform/system/Files.h>

#include "support/ArchiveFixtures.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchRegistry.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Exercises the static look-ups on a scratch folder that stands in for the library and temporary
// folders. Each test writes loose files, zips or cabinets there and then checks what the manager
// finds, extracts, lists or creates. The manager's calls are static, so state outlives a test. The
// fixture therefore installs an empty start-up during construction, and on destruction it releases
// the cabinet handling and puts the former start-up back.
class LibraryFilesManager : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the cabinet handling is released while
    // the scratch folder and the redirected TMPDIR still exist.
    ~LibraryFilesManager() override {
        CCabinetHandling::destroy();
        tresk::libraryfiles::ReplaceOnlineStartUp(m_startUp);
    }

    tresk::testing::ScratchFolder scratch;
    // Must stay below scratch, because its initialiser reads that folder's path. Reverse
    // destruction also restores TMPDIR before the folder goes.
    tresk::testing::ScopedEnvironment temporary{"TMPDIR", scratch.Native().string()};
    tresk::testing::ScratchRegistry registry;
    // The initialiser does the swap: it installs the empty start-up before the test body runs and
    // keeps the replaced one for the destructor.
    tresk::libraryfiles::OnlineStartUp m_startUp = tresk::libraryfiles::ReplaceOnlineStartUp({});
};

using FileList = CList<kovLibraryFileInfo, const kovLibraryFileInfo&>;

// Reduces the list to pairs of path and folder flag in list order, so one comparison checks
// content, flags and sorting together. GetNext advances the position, which becomes null after the
// last entry.
std::vector<std::pair<std::wstring, bool>> Entries(const FileList& list) {
    std::vector<std::pair<std::wstring, bool>> entries;
    for (POSITION position = list.GetHeadPosition(); position;) {
        const kovLibraryFileInfo& info = list.GetNext(position);
        entries.emplace_back(std::wstring(info.m_sPath.View()), info.m_bFolder);
    }
    return entries;
}

// First in this program: the start-up has not run before it.
TEST_F(LibraryFilesManager, RunsTheOnlineStartUpOnceAtTheFirstCall) {
    int startUps = 0;
    // Replaces the fixture's empty start-up, so that empty one is what before holds.
    const auto before = tresk::libraryfiles::ReplaceOnlineStartUp([&startUps] { ++startUps; });
    scratch.Write("lib/steel.dat", "loose");
    EXPECT_TRUE(kovLibraryFilesManager::accessFile(scratch.Path("lib/steel.dat")));
    EXPECT_FALSE(kovLibraryFilesManager::accessFile(L""));
    EXPECT_FALSE(kovLibraryFilesManager::accessFile(scratch.Path("lib/copper.dat")));
    // Three calls, one found, one empty and one missing, but one start-up.
    EXPECT_EQ(startUps, 1);
    // The counting lambda refers to the local startUps, so it is taken out before that variable
    // ends.
    tresk::libraryfiles::ReplaceOnlineStartUp(before);
}

TEST_F(LibraryFilesManager, FindsFilesLooseOrInTheArchivesBesideThem) {
    scratch.Write("lib/loose.dat", "loose");
    tresk::testing::WriteZip(scratch.Native("lib/data.zip"), {{"Zipped.dat", "archive"}});
    scratch.Write("packed/packed.dat", "packed");
    tresk::testing::MakeCabinet(scratch.Native("cab/data.cab"), scratch.Native("packed"), {"packed.dat"});
    // The archive entry is spelled Zipped.dat, so this path matches only if case is ignored, "."
    // is dropped and backslashes count as separators.
    CString backslashed = scratch.Path("lib/./zipped.dat");
    backslashed.Replace(L'/', L'\\');

    EXPECT_TRUE(kovLibraryFilesManager::accessFile(scratch.Path("lib/loose.dat")));
    EXPECT_TRUE(kovLibraryFilesManager::accessFile(backslashed));
    // The cab folder holds only data.cab. The loose packed.dat lies in another folder, so a hit
    // must come from the cabinet.
    EXPECT_TRUE(kovLibraryFilesManager::accessFile(scratch.Path("cab/PACKED.DAT")));
    EXPECT_FALSE(kovLibraryFilesManager::accessFile(scratch.Path("lib/missing.dat")));
    // A bare name has no folder to search, so it is not found although lib holds a file of that
    // name.
    EXPECT_FALSE(kovLibraryFilesManager::accessFile(L"loose.dat"));
}

TEST_F(LibraryFilesManager, GetFileGivesTheReadablePathOrCreatesAFolder) {
    scratch.Write("lib/loose.dat", "loose");
    tresk::testing::WriteZip(scratch.Native("lib/data.zip"), {{"zipped.dat", "archive"}});

    EXPECT_EQ(kovLibraryFilesManager::getFile(scratch.Path("lib/loose.dat")), scratch.Path("lib/loose.dat"));
    const CString extracted = kovLibraryFilesManager::getFile(scratch.Path("lib/zipped.dat"));
    ASSERT_FALSE(extracted.IsEmpty());
    // An archived file has no path of its own on disk, so the result must be a different, readable
    // path with the entry's content.
    EXPECT_NE(extracted, scratch.Path("lib/zipped.dat"));
    EXPECT_EQ(tresk::files::ReadFile(extracted.View()).value_or(""), "archive");

    // The trailing slash makes this a request for a folder, and the missing parent "new" is
    // created along with it.
    CString folder = scratch.Path("lib/new/deeper/");
    EXPECT_EQ(kovLibraryFilesManager::getFile(folder), folder);
    EXPECT_TRUE(fs::is_directory(scratch.Native("lib/new/deeper")));
    folder.Replace(L'/', L'\\');
    // The folder exists by now, and the backslashed request comes back with forward slashes.
    EXPECT_EQ(kovLibraryFilesManager::getFile(folder), scratch.Path("lib/new/deeper/"));

    EXPECT_TRUE(kovLibraryFilesManager::getFile(scratch.Path("lib/missing.dat")).IsEmpty());
    EXPECT_TRUE(kovLibraryFilesManager::getFile(L"").IsEmpty());
    EXPECT_TRUE(kovLibraryFilesManager::getFile(L"loose.dat").IsEmpty());
    // A folder that cannot be made (its parent is a file) gives nothing.
    EXPECT_TRUE(kovLibraryFilesManager::getFile(scratch.Path("lib/loose.dat/inner/")).IsEmpty());
}

TEST_F(LibraryFilesManager, GetFileListListsTheFolderByItsMask) {
    scratch.Write("lib/b.dat", "b");
    scratch.Write("lib/a.dat", "a");
    scratch.Write("lib/notes.txt", "n");
    // A folder whose name fits *.dat shows that the mask applies to folders as well as files.
    fs::create_directories(scratch.Native("lib/sub.dat"));
    const std::wstring lib(scratch.Path("lib/").View());

    FileList list;
    ASSERT_TRUE(kovLibraryFilesManager::getFileList(list, scratch.Path("lib/")));
    // Folders come first, then files by name, although b.dat was written before a.dat.
    EXPECT_EQ(Entries(list), (std::vector<std::pair<std::wstring, bool>>{
                                 {lib + L"sub.dat", true}, {lib + L"a.dat", false},
                                 {lib + L"b.dat", false}, {lib + L"notes.txt", false}}));

    // The same list is passed again, so its four earlier entries must be dropped before the three
    // matches go in.
    ASSERT_TRUE(kovLibraryFilesManager::getFileList(list, scratch.Path("lib/*.dat")));
    EXPECT_EQ(Entries(list), (std::vector<std::pair<std::wstring, bool>>{
                                 {lib + L"sub.dat", true}, {lib + L"a.dat", false}, {lib + L"b.dat", false}}));

    // An empty path succeeds and leaves the list empty, as does a missing folder below. Callers
    // can't tell either from an empty folder by the return value.
    EXPECT_TRUE(kovLibraryFilesManager::getFileList(list, L""));
    EXPECT_EQ(list.GetCount(), 0);
    ASSERT_TRUE(kovLibraryFilesManager::getFileList(list, scratch.Path("missing/")));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(LibraryFilesManager, RecurseCreateDirTreatsADottedLastPartAsAFileName) {
    EXPECT_TRUE(lfmRecurseCreateDir(scratch.Path("a/b/c")));
    EXPECT_TRUE(fs::is_directory(scratch.Native("a/b/c")));

    CString dotted = scratch.Path("d/e/file.txt");
    dotted.Replace(L'/', L'\\');
    EXPECT_TRUE(lfmRecurseCreateDir(dotted));
    EXPECT_TRUE(fs::is_directory(scratch.Native("d/e")));
    // Only d/e is made: the dot in file.txt marks it as a file name, while the undotted c above
    // became a folder.
    EXPECT_FALSE(fs::exists(scratch.Native("d/e/file.txt")));

    scratch.Write("plain", "a file");
    EXPECT_FALSE(lfmRecurseCreateDir(scratch.Path("plain/below")));
}

}  // namespace
