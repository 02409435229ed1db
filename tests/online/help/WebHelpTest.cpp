// Web help: the index downloaded from a loopback knowledge-base server, the
// conditions under which web help is tried, the addresses of the topics,
// and the registration on the worker thread with its local fallback.
#include <filesystem>
#include <fstream>

#include <tresk/core/registry/RegUtil.h>
#include <tresk/online/help/HelpManager.h>
#include <tresk/online/help/HelpServers.h>
#include <tresk/online/help/HelpWorker.h>

#include "online/help/HelpFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

// Id 100 names a page below the topics, id 200 one that climbs out of them, so a single index
// covers a topic that opens and one that is refused.
constexpr const char* kIndex = "100;pumps/pump.htm\r\n200;../../escape.htm\r\n";

class WebHelp : public tresk::testing::HelpTest {
protected:
    void SetUp() override {
        ASSERT_NE(m_server.Port(), 0);
        // Both replace calls hand back the address that was set before. TearDown puts it back,
        // since the addresses outlive the fixture and would otherwise leak into later tests.
        m_knowledgeBase = tresk::help::ReplaceKnowledgeBaseAddress(Url("/files/kb"));
        m_webPages = tresk::help::ReplaceWebPagesAddress(L"https://pages.example");
    }
    void TearDown() override {
        tresk::help::ReplaceKnowledgeBaseAddress(m_knowledgeBase);
        tresk::help::ReplaceWebPagesAddress(m_webPages);
    }
    CString Url(const std::string& path) const { return CString(m_server.Url(path).c_str()); }
    void Serve(const std::string& relative, const std::string& content) const {
        m_scratch.Write("server/" + relative, content);
    }
    // The files the downloads left in the private temporary folder.
    int LeftInTemporaryFolder() const {
        int count = 0;
        const std::filesystem::path temporary(std::wstring(Temporary().View()));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temporary)) {
            // The comparison accepts a name that merely starts with index.csv, so a download
            // stored with something appended to that name is counted too.
            if (entry.path().filename().string().rfind("index.csv", 0) == 0) ++count;
        }
        return count;
    }

    // The base class, and with it m_scratch, is constructed first, so its path can be used here. A
    // file written by Serve as kb/x is fetched from the address /files/kb/x.
    tresk::testing::LoopbackHttpServer m_server{m_scratch.Native("server").string()};
    CString m_knowledgeBase;
    CString m_webPages;
};

TEST_F(WebHelp, DownloadsTheIndexAndOpensTopicsOnTheServer) {
    Serve("kb/Prod/V1/DE/index.csv", kIndex);
    ASSERT_TRUE(Manager().RegisterWebHelp(L"Prod", 1, L""));
    EXPECT_EQ(Manager().OpenHelpTopic(100, false), 1);
    EXPECT_EQ(Manager().OpenHelpTopic(200, false), 0);
    EXPECT_EQ(Manager().OpenMainHelpTopic(), 1);
    EXPECT_EQ(Opened(), (std::vector<CString>{Url("/files/kb/Prod/V1/DE/de/topics/pumps/pump.htm"),
                                              Url("/files/kb/Prod/V1/DE/index.html")}));
    EXPECT_EQ(LeftInTemporaryFolder(), 0);
}

TEST_F(WebHelp, TriedOnlyForTheCompanyEditionsFromVersionTwoOn) {
    // Both versions are on the server, so a false result comes from the edition and version check
    // and not from a failed download. Partner is refused with version 7 but accepted with version
    // 1.
    Serve("kb/Prod/V1/DE/index.csv", kIndex);
    Serve("kb/Prod/V7/DE/index.csv", kIndex);
    struct Case {
        const wchar_t* edition;
        unsigned version;
        bool tried;
    };
    for (const Case& test : {Case{L"KOVENA Pro", 7, true}, Case{L"kovena", 7, true}, Case{L"Partner", 7, false},
                             Case{L"", 7, false}, Case{L"Partner", 1, true}}) {
        CLocalizer::SetEditionData(test.edition, L"");
        EXPECT_EQ(Manager().RegisterWebHelp(L"Prod", test.version, L""), test.tried) << test.edition;
        // Dropping the manager makes the next case start without the topics registered by this
        // one.
        CHelpManager::Release();
    }
}

TEST_F(WebHelp, SwitchedOffForTheUser) {
    Serve("kb/Prod/V1/DE/index.csv", kIndex);
    // The value comes first: 0 switches web help off although its index is being served. The
    // switch is read again at each registration, so writing 1 is enough for the same manager to
    // succeed afterwards.
    ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(0, CRegUtil::getEnvKeyName(false), L"EnableWebHelp"));
    EXPECT_FALSE(Manager().RegisterWebHelp(L"Prod", 1, L""));
    ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(1, CRegUtil::getEnvKeyName(false), L"EnableWebHelp"));
    EXPECT_TRUE(Manager().RegisterWebHelp(L"Prod", 1, L""));
}

TEST_F(WebHelp, TestingIndexReplacesTheVersion) {
    // No V1 folder is served, so the registration can succeed only if testing takes the place of
    // the version in the address.
    Serve("kb/Prod/testing/DE/index.csv", kIndex);
    BetaCode::SetList(L"WebHelpTesting");
    ASSERT_TRUE(Manager().RegisterWebHelp(L"Prod", 1, L""));
    EXPECT_EQ(Manager().OpenHelpTopic(100, false), 1);
    EXPECT_EQ(Opened(), std::vector<CString>{Url("/files/kb/Prod/testing/DE/de/topics/pumps/pump.htm")});
}

TEST_F(WebHelp, CadApplicationsOpenTopicsOnTheWebPagesServer) {
    Serve("kb/Prod/V1/DE/AC/index.csv", kIndex);
    Serve("kb/Prod/V1/DE/RV/index.csv", kIndex);
    ASSERT_TRUE(Manager().RegisterWebHelp(L"Prod", 1, L"AC"));
    EXPECT_EQ(Manager().OpenHelpTopic(100, false), 1);
    CHelpManager::Release();
    ASSERT_TRUE(Manager().RegisterWebHelp(L"Prod", 1, L"RV"));
    EXPECT_EQ(Manager().OpenHelpTopic(100, false), 1);
    // The index comes from the knowledge-base server, but the topics open on the web pages server.
    // The third argument is a folder below the language and also selects the path: AC gives
    // knowledge-base-autocad, RV gives knowledge-base-revit. The opened addresses survive the
    // Release in between, so both are found here.
    EXPECT_EQ(Opened(),
              (std::vector<CString>{
                  L"https://pages.example/de/services/knowledge-base-autocad/Prod/V1/DE/AC/de/topics/pumps/pump.htm",
                  L"https://pages.example/de/services/knowledge-base-revit/Prod/V1/DE/RV/de/topics/pumps/pump.htm"}));
}

TEST_F(WebHelp, AFailedDownloadLeavesTheManagerAsItWas) {
    // A file planted under the name of an earlier download is never taken for the index.
    std::ofstream(std::filesystem::path(std::wstring(Temporary().View())) / "index.csv") << kIndex;
    // Nothing is served, so the download fails. Had the planted file been read instead, id 100
    // would be known below.
    EXPECT_FALSE(Manager().RegisterWebHelp(L"Prod", 1, L""));
    CString path;
    EXPECT_EQ(Manager().GetHelpTopicFile(100, path), 0);
    EXPECT_EQ(Manager().OpenHelpTopic(100, false), 0);
}

TEST_F(WebHelp, WorkerThreadRegistersWhileHelpIsAskedFor) {
    Serve("kb/Prod/V1/DE/index.csv", kIndex);
    Manager().RegisterWebHelpAsync(L"Prod", 1, L"", CDirPath(m_scratch.Path("local")));
    // Help asked for while the worker fills the topics.
    CString path;
    // The results are not checked, because the worker may be at any point of its registration. The
    // loop ends with the first hit or after 200 rounds, so it does not prove that the worker is
    // done; the wait below does.
    for (int i = 0; i < 200 && !Manager().GetHelpTopicFile(100, path); ++i) Manager().OpenHelpTopic(100, false);
    tresk::help::WaitForWebHelpWorker();
    ASSERT_EQ(Manager().GetHelpTopicFile(100, path), 1);
    EXPECT_EQ(path, Url("/files/kb/Prod/V1/DE/de/topics/pumps/pump.htm"));
}

TEST_F(WebHelp, WorkerThreadFallsBackToLocalHelp) {
    // Only the local folder has an index, so the web registration fails and the worker turns to
    // the folder given as the last argument. The topic is then a file path, not an address.
    m_scratch.Write("local/DE/index.csv", "100;pump.htm\r\n");
    wchar_t product[] = L"Prod";
    Manager().RegisterWebHelpAsync(product, 1, L"", CDirPath(m_scratch.Path("local")));
    // The worker has its own copies of the arguments.
    product[0] = L'X';
    tresk::help::WaitForWebHelpWorker();
    CString path;
    ASSERT_EQ(Manager().GetHelpTopicFile(100, path), 1);
    EXPECT_EQ(path, m_scratch.Path("local/DE/de/topics/pump.htm"));
}

TEST_F(WebHelp, ReleaseWaitsForTheWorkerThread) {
    Serve("kb/Prod/V1/DE/index.csv", kIndex);
    Manager().RegisterWebHelpAsync(L"Prod", 1, L"", CDirPath(m_scratch.Path("local")));
    // The index is served, so the worker has topics to register. Id 100 must still be unknown
    // afterwards: nothing the worker did may reach the manager used after the release.
    CHelpManager::Release();
    CString path;
    EXPECT_EQ(Manager().GetHelpTopicFile(100, path), 0);
}

}  // namespace
