// The library files manager online: the online mode, the server list loaded
// from a loopback server the test starts (support/loopback_http_server.py)
// and the local libraries prepared from it.
#include <tresk/online/libraryfiles/OnlineStartUp.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/online/libraryfiles/LibraryFilesManager.h>
#include <tresk/online/libraryfiles/LibraryServers.h>
#include <tresk/treefiles/Node.h>

#include "support/LoopbackHttpServer.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

namespace {

namespace fs = std::filesystem;
using tresk::libraryfiles::KnownServers;

// Runs the library files manager against a loopback HTTP server, with the temporary folder, the
// registry and the common library folder all redirected to scratch places. A test writes a server
// list and the files to be served, sets their times, and then calls reInit or LoadServerList to
// fill KnownServers. prepareLocalLibraries works from those known servers, so it has to come after
// one of these calls. The known servers are shared by the whole program, and unInit clears them
// after each test.
constexpr const wchar_t* kModeKey = L"Software\\Kovena GmbH\\Connectivity\\Downloadman";
// File times in seconds since 1970. Only their order matters: a file stamped kNew counts as newer
// than one stamped kOld.
constexpr std::int64_t kOld = 1'000'000'000;
constexpr std::int64_t kNew = 1'600'000'000;

// One server to be written to a list. The address is a path on the loopback server, which
// WriteServerList turns into a full URL because the port is known only at run time.
struct ServerEntry {
    const wchar_t* name;
    std::string address;
    std::vector<const wchar_t*> infoFiles;
};

class OnlineLibraries : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test goes on without a
    // listening server or with the library folder still pointing elsewhere.
    void SetUp() override {
        ASSERT_NE(m_server.Port(), 0);
        fs::create_directories(m_scratch.Native("server"));
        fs::create_directories(m_scratch.Native("lib"));
        ASSERT_TRUE(CRegUtil::WriteProfileStringLMachine(m_scratch.Path("lib").GetString(),
                                                          CRegUtil::getEnvLMKeyName(false), L"CommonLib"));
        // Keeps the former list address for TearDown, since the replacement applies to the whole
        // program.
        m_address = tresk::libraryfiles::ReplaceServerListAddress(Url("/files/serverlist.inf"));
    }
    // Runs before the members are destroyed, so unInit still sees the scratch registry and
    // temporary folder. Without it the servers of one test would be known in the next.
    void TearDown() override {
        tresk::libraryfiles::ReplaceServerListAddress(m_address);
        kovLibraryFilesManager::unInit();
    }

    CString Url(const std::string& path) const { return CString(m_server.Url(path).c_str()); }

    void WriteServerList(const fs::path& file, const std::vector<ServerEntry>& servers) const {
        CNode root(L"ServerList");
        for (const ServerEntry& entry : servers) {
            CNode* node = root.AddChild(L"Server");
            node->AddLeaf(L"Name", entry.name, false);
            node->AddLeaf(L"ServerAddress", CString(m_server.Url(entry.address).c_str()).GetString(), false);
            // An entry may carry several InfoFile leaves, added in the order given.
            for (const wchar_t* infoFile : entry.infoFiles) node->AddLeaf(L"InfoFile", infoFile, false);
        }
        // The folder of the cached list may not exist yet, as no download has made it.
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(root.WriteToFile(CString(file.wstring().c_str()), false, true, true, 0, L':'));
    }
    static void SetTime(const fs::path& file, std::int64_t seconds) {
        // The file clock may count from another epoch than the system clock, so the seconds are
        // converted rather than used directly.
        fs::last_write_time(file, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds))));
    }
    // Puts a file below the server's root with a chosen time, which makes it newer or older than a
    // local copy.
    void Serve(const std::string& relative, const std::string& content, std::int64_t seconds) const {
        m_scratch.Write("server/" + relative, content);
        SetTime(m_scratch.Native("server/" + relative), seconds);
    }
    // An absent value gives nullopt and so stays distinct from a stored empty text.
    std::optional<CString> StoredMode() const {
        CString value;
        if (!CRegUtil::GetProfileStringCurUser(value, kModeKey, L"ONLINEMODE")) return std::nullopt;
        return value;
    }
    // The place where the manager keeps its downloaded list, below the temporary folder that
    // TMPDIR redirects.
    fs::path CachedList() const {
        return fs::path(std::wstring(GetTempPathW().View())) / "kovLibraryFilesManager" / "serverlist.inf";
    }
    // The server's request log, which can prove that something was not even asked for.
    std::string Requests() const { return m_scratch.Read("requests.log"); }

    // Declared first because the environment and the server take their paths from it. It is also
    // destroyed last, after the server has stopped using the folder.
    tresk::testing::ScratchFolder m_scratch;
    tresk::testing::ScopedEnvironment m_temporary{"TMPDIR", m_scratch.Native().string()};
    tresk::testing::ScratchRegistry m_registry;
    tresk::testing::LoopbackHttpServer m_server{m_scratch.Native("server").string(),
                                                {"--log", m_scratch.Native("requests.log").string()}};
    CString m_address;
};

struct ModeCase {
    const char* name;
    // When null, the test writes no mode before reInit.
    const wchar_t* stored;  // null: absent
    bool listOnServer;
    bool loaded;
    // The mode expected in the registry once reInit has run.
    const wchar_t* afterwards;
};

class OnlineMode : public OnlineLibraries, public testing::WithParamInterface<ModeCase> {};

TEST_P(OnlineMode, DecidesWhetherTheServerListIsLoadedAndStoresOnlyAnAbsentMode) {
    const ModeCase& mode = GetParam();
    if (mode.stored) {
        ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(mode.stored, kModeKey, L"ONLINEMODE"));
    }
    // Without this file the server has no list to give, and the fresh temporary folder holds no
    // cached one either.
    if (mode.listOnServer) WriteServerList(m_scratch.Native("server/serverlist.inf"), {{L"Maker", "/files/maker/", {}}});

    kovLibraryFilesManager::reInit();

    EXPECT_EQ(KnownServers().size(), mode.loaded ? 1u : 0u);
    // An absent mode is stored as 1 if a list was loaded and as 0 if not. A stored mode stays as
    // it was, even the text 5.
    EXPECT_EQ(StoredMode(), std::optional<CString>(mode.afterwards));
    // Offline must mean no traffic at all, not merely an ignored answer, so the log has to be
    // empty.
    if (mode.stored && CString(mode.stored) == L"0") {
        EXPECT_EQ(Requests(), "");
    }
}

const ModeCase kModes[] = {
    {"AbsentAndListFound", nullptr, true, true, L"1"},
    {"AbsentAndNoList", nullptr, false, false, L"0"},
    {"Offline", L"0", true, false, L"0"},
    {"OnlineAsNumberText", L"5", true, true, L"5"},
    {"OnlineWithoutList", L"1", false, false, L"1"},
};
// Takes the row's name as the test name, so a failure shows the case rather than an index.
INSTANTIATE_TEST_SUITE_P(Modes, OnlineMode, testing::ValuesIn(kModes),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(OnlineLibraries, TheCachedServerListServesWhenTheServerHasNone) {
    // Only the cache has a list here, so the server Cached can't have come from a download.
    WriteServerList(CachedList(), {{L"Cached", "/files/cached/", {}}});
    ASSERT_TRUE(tresk::libraryfiles::LoadServerList());
    ASSERT_EQ(KnownServers().size(), 1u);
    EXPECT_EQ(KnownServers().begin()->second.name, CString(L"Cached"));

    // A newer list on the server replaces the cached one; its servers join the known ones.
    WriteServerList(m_scratch.Native("server/serverlist.inf"), {{L"Fresh", "/files/fresh/", {}}});
    // The list on the server was written just now, so dating the cached one back makes the
    // server's copy the newer.
    SetTime(CachedList(), kOld);
    ASSERT_TRUE(tresk::libraryfiles::LoadServerList());
    // Loading adds to the known servers: Cached from the first call and Fresh from the second.
    EXPECT_EQ(KnownServers().size(), 2u);
    kovLibraryFilesManager::unInit();
    EXPECT_TRUE(KnownServers().empty());
    // With the memory cleared, only Fresh returns, so the cached file no longer names Cached.
    ASSERT_TRUE(tresk::libraryfiles::LoadServerList());
    ASSERT_EQ(KnownServers().size(), 1u);
    EXPECT_EQ(KnownServers().begin()->second.name, CString(L"Fresh"));
}

TEST_F(OnlineLibraries, PrepareLocalLibrariesFetchesInfoFilesByTheirRules) {
    // The four files cover the rules. An .info file is fetched only to renew an installed copy,
    // and a .lst file also when there is no local copy. In both cases an older server copy leaves
    // the local file alone.
    Serve("maker/installed.info", "new installed", kNew);
    Serve("maker/missing.info", "never fetched", kNew);
    Serve("maker/parts/list.lst", "parts", kNew);
    Serve("maker/current.lst", "server copy", kOld);
    m_scratch.Write("lib/Maker/installed.info", "old installed");
    SetTime(m_scratch.Native("lib/Maker/installed.info"), kOld);
    m_scratch.Write("lib/Maker/current.lst", "local copy");
    SetTime(m_scratch.Native("lib/Maker/current.lst"), kNew);
    WriteServerList(m_scratch.Native("server/serverlist.inf"),
                    {{L"Maker", "/files/maker/", {L"installed.info", L"missing.info", L"parts\\list.lst", L"current.lst"}},
                     {L"Absent", "/files/absent/", {L"absent.info"}}});
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"1", kModeKey, L"ONLINEMODE"));
    kovLibraryFilesManager::reInit();
    // prepareLocalLibraries goes through these servers. With none known, the checks for absent
    // files below would pass without proving anything.
    ASSERT_EQ(KnownServers().size(), 2u);

    kovLibraryFilesManager::prepareLocalLibraries();

    EXPECT_EQ(m_scratch.Read("lib/Maker/installed.info"), "new installed");
    EXPECT_FALSE(fs::exists(m_scratch.Native("lib/Maker/missing.info")));
    // The list names parts\list.lst, so the backslash must become a folder level, and that folder
    // is created.
    EXPECT_EQ(m_scratch.Read("lib/Maker/parts/list.lst"), "parts");
    EXPECT_EQ(m_scratch.Read("lib/Maker/current.lst"), "local copy");
    EXPECT_TRUE(fs::is_directory(m_scratch.Native("lib/Maker/MMD")));
    // Nothing is served for this one, and no empty library folder may be left behind.
    EXPECT_FALSE(fs::exists(m_scratch.Native("lib/Absent")));
    EXPECT_EQ(Requests().find("missing.info"), std::string::npos);
}

}  // namespace
