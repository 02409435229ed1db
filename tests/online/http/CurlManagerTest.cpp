// The HTTP client against a loopback server the test starts
// (support/loopback_http_server.py).
#include <tresk/online/http/CurlManager.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <tresk/core/logs/Logger.h>
#include <tresk/online/connection/ConnectionSettings.h>

#include "support/LoopbackHttpServer.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

namespace {

using tresk::testing::LoopbackHttpServer;
using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

// Whole seconds, because HTTP dates carry no fractions; the time sent by the server can then be
// compared exactly with that of the written file.
constexpr std::int64_t kServerTime = 1'600'000'000;
constexpr int kTimeout = 10'000;

class CurlManager : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.Write("root/data.txt", "server data");
        SetServerTime("root/data.txt", kServerTime);
        ASSERT_NE(m_server.Port(), 0);
        // Starts each test without a proxy, exemptions, a login or a progress callback. Tests that
        // need one of them call init again, which replaces these settings.
        m_client.init(L"", L"", L"", L"", L"", nullptr);
    }

    // Works on any file of the scratch folder, also on local copies. The conversion is needed
    // because the file clock may count from another epoch than the system clock.
    void SetServerTime(const std::string& relative, std::int64_t seconds) {
        fs::last_write_time(m_scratch.Native(relative),
                            fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds))));
    }
    static std::int64_t WriteTime(const fs::path& path) {
        const auto time = fs::file_time_type::clock::to_sys(fs::last_write_time(path));
        return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    }
    CString Url(const std::string& path) const { return CString(m_server.Url(path).c_str()); }
    CString Local(const std::string& relative) const { return m_scratch.Path(relative); }
    std::string Requests() const { return m_scratch.Read("requests.log"); }
    // The files of a folder: a failed download leaves nothing beside its target.
    std::size_t FileCount(const std::string& relative) const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_scratch.Native(relative))) ++count;
        return count;
    }

    ScratchFolder m_scratch;
    // Must stay below m_scratch, whose paths its initialiser reads. Destruction runs the other way
    // round: the client goes first, then the server, and the folder they use last.
    LoopbackHttpServer m_server{m_scratch.Native("root").string(), {"--log", m_scratch.Native("requests.log").string()}};
    kovCurlManager m_client;
};

TEST_F(CurlManager, DownloadsIntoANewFolderWithTheServersTime) {
    EXPECT_EQ(m_client.downloadFile(Local("new/sub/data.txt"), Url("/files/data.txt"), false, kTimeout),
              kovCurlManager::eOK);
    EXPECT_EQ(m_scratch.Read("new/sub/data.txt"), "server data");
    EXPECT_EQ(WriteTime(m_scratch.Native("new/sub/data.txt")), kServerTime);
    // A count of one shows that no temporary file was left beside the finished download.
    EXPECT_EQ(FileCount("new/sub"), 1u);
}

TEST_F(CurlManager, CallsInARowShareOneConnection) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(m_client.downloadFile(Local("data.txt"), Url("/files/data.txt"), false, kTimeout), kovCurlManager::eOK);
    }
    std::istringstream lines(Requests());
    std::set<std::string> clientPorts;
    // Each log line holds the method, the path and the client's port. Connections open side by
    // side or one after the other normally get different ports, so a single port for all three
    // downloads means that the connection was reused.
    for (std::string method, path, port; lines >> method >> path >> port;) clientPorts.insert(port);
    EXPECT_EQ(clientPorts.size(), 1u) << Requests();
}

TEST_F(CurlManager, FailedDownloadsKeepTheOldFile) {
    struct Case {
        const char* name;
        std::string path;
        kovCurlManager::RetCode result;
    };
    // An answer without a modification time counts as a failure, just like an error status or an
    // incomplete body. The redirect must fail as well, or a file of this machine would end up in
    // the target.
    const Case cases[] = {
        {"not found", "/files/missing.txt", kovCurlManager::eTransferError},
        {"server error", "/status/500", kovCurlManager::eTransferError},
        {"cut-short body", "/cut/10", kovCurlManager::eTransferError},
        {"no modification time", "/untimed/data.txt", kovCurlManager::eTransferError},
        {"redirect to a local file", "/redirect?to=file:///etc/passwd", kovCurlManager::eTransferError},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so that damage done by one case cannot hide or cause a
        // failure in the next.
        m_scratch.Write("local/data.txt", "old");
        EXPECT_EQ(m_client.downloadFile(Local("local/data.txt"), Url(c.path), false, kTimeout), c.result) << c.name;
        EXPECT_EQ(m_scratch.Read("local/data.txt"), "old") << c.name;
        EXPECT_EQ(FileCount("local"), 1u) << c.name;
    }
}

TEST_F(CurlManager, SilentServerTimesOut) {
    m_scratch.Write("local/data.txt", "old");
    // Running out of time has no result code of its own; it is reported as a transfer error.
    EXPECT_EQ(m_client.downloadFile(Local("local/data.txt"), Url("/silent"), false, 300), kovCurlManager::eTransferError);
    EXPECT_EQ(m_scratch.Read("local/data.txt"), "old");
    // A failed text download empties the caller's string, whereas a failed file download keeps the
    // old file.
    CString text = L"stale";
    EXPECT_EQ(m_client.downloadUtf8Stream(text, Url("/silent"), 300), kovCurlManager::eTransferError);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(CurlManager, RefusedConnectionAndUnknownHost) {
    // A port that was free a moment ago: nothing listens on it.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system pick a free one at bind; getsockname then reads
    // it back in network byte order, hence the ntohs below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);
    const CString refused = CString((std::string("http://127.0.0.1:") + std::to_string(ntohs(address.sin_port)) + "/x").c_str());
    EXPECT_EQ(m_client.downloadFile(Local("a.txt"), refused, false, kTimeout), kovCurlManager::eTransferError);
    EXPECT_FALSE(fs::exists(m_scratch.Native("a.txt")));
    // Names ending in .invalid are reserved and never resolve. This failure has its own result
    // code, unlike the refused connection above.
    EXPECT_EQ(m_client.downloadFile(Local("a.txt"), L"http://host.invalid/x", false, kTimeout),
              kovCurlManager::eHostNotResolved);
    CTime time;
    EXPECT_EQ(m_client.getFileTime(time, L"http://host.invalid/x", kTimeout), kovCurlManager::eHostNotResolved);
}

TEST_F(CurlManager, OnlyIfNewerTransfersOnlyWhenTheLocalFileIsOlder) {
    struct Case {
        std::int64_t localOffset;  // seconds after the server's time
        bool transferred;
    };
    // A local file exactly one hour older counts as up to date: -3600 keeps the old text, while
    // -3599 and -3601 both fetch the new one. Equal and newer local files are kept too.
    const Case cases[] = {{0, false}, {5, false}, {-3600, false}, {-3599, true}, {-3601, true}};
    for (const Case& c : cases) {
        m_scratch.Write("local.txt", "old");
        // The time has to be set after the file is written, since writing changes it.
        SetServerTime("local.txt", kServerTime + c.localOffset);
        EXPECT_EQ(m_client.downloadFile(Local("local.txt"), Url("/files/data.txt"), true, kTimeout), kovCurlManager::eOK)
            << c.localOffset;
        EXPECT_EQ(m_scratch.Read("local.txt"), c.transferred ? "server data" : "old") << c.localOffset;
    }
    const std::string requests = Requests();
    std::size_t downloads = 0;
    // Five calls may cause only two GET requests, one for each case marked as transferred. In the
    // other three the server's time has to be found out without fetching the body.
    for (std::size_t at = requests.find("GET "); at != std::string::npos; at = requests.find("GET ", at + 1)) ++downloads;
    EXPECT_EQ(downloads, 2u) << requests;
}

TEST_F(CurlManager, FileTimeNeedsAServerTime) {
    CTime time(7);
    EXPECT_EQ(m_client.getFileTime(time, Url("/files/data.txt"), kTimeout), kovCurlManager::eOK);
    EXPECT_EQ(time.GetTime(), kServerTime);
    EXPECT_EQ(m_client.getFileTime(time, Url("/untimed/data.txt"), kTimeout), kovCurlManager::eTransferError);
    EXPECT_EQ(m_client.getFileTime(time, Url("/files/missing"), kTimeout), kovCurlManager::eTransferError);
    // Asking for the time never sends a GET, neither for the file that has one nor for the two
    // that fail.
    EXPECT_EQ(Requests().find("GET"), std::string::npos);
}

TEST_F(CurlManager, TextBodiesAreDecodedWhole) {
    // The length is given because the text holds a zero byte, at which the string would otherwise
    // end: 3 bytes of mark, 1 for a, 2 for the umlaut, the zero and z make 8. Decoded, they are
    // four characters. The literal is split after BF since the a would be read as a further hex
    // digit.
    m_scratch.Write("root/bom.txt", std::string("\xEF\xBB\xBF" "a\xC3\xA4\0z", 8));
    m_scratch.Write("root/ansi name.txt", "\xE4");
    CString text;
    EXPECT_EQ(m_client.downloadUtf8Stream(text, Url("/files/bom.txt"), kTimeout), kovCurlManager::eOK);
    EXPECT_EQ(text, CString(L"a\u00E4\uFFFDz"));
    // A text download needs no modification time, in contrast to downloadFile. The blank in the
    // name is sent escaped, and the single byte E4 without a mark is read as code page text.
    EXPECT_EQ(m_client.downloadUtf8Stream(text, Url("/untimed/ansi name.txt"), kTimeout), kovCurlManager::eOK);
    EXPECT_EQ(text, CString(L"\u00E4"));
    EXPECT_EQ(m_client.downloadUtf8Stream(text, Url("/status/404"), kTimeout), kovCurlManager::eTransferError);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(CurlManager, UploadPostsTheTextWithItsHeadersAndAppendsTheReply) {
    CStringList headers;
    headers.AddTail(L"X-Test: yes");
    // The reply is appended to what the string already holds, so callers that want only the answer
    // must pass an empty one.
    CStringA reply = "before|";
    EXPECT_EQ(m_client.uploadUtf8Stream(L"body \u00FC", Url("/echo"), headers, reply, kTimeout), kovCurlManager::eOK);
    const std::string received(reply.GetString(), static_cast<std::size_t>(reply.GetLength()));
    EXPECT_EQ(received.rfind("before|", 0), 0u);
    EXPECT_NE(received.find("X-Test: yes"), std::string::npos) << received;
    // The body is sent in the code page, despite the method's name: the last character is the one
    // byte FC, giving 6 bytes in all, where UTF-8 would need 7.
    EXPECT_EQ(received.substr(received.size() - 6), "body \xFC");

    // One header with a line break makes the whole upload fail, even though the first header in
    // the list is valid. Nothing is added to the reply.
    headers.AddTail(L"X-Evil: a\r\nX-Injected: b");
    CStringA refused;
    EXPECT_EQ(m_client.uploadUtf8Stream(L"x", Url("/echo"), headers, refused, kTimeout), kovCurlManager::eTransferError);
    EXPECT_TRUE(refused.IsEmpty());
    EXPECT_EQ(m_client.uploadUtf8Stream(L"x", Url("/status/403"), kTimeout), kovCurlManager::eTransferError);
}

TEST_F(CurlManager, OnlyHttpAndHttpsAreFetched) {
    // The file exists, so the failure below is due to the scheme and not to a missing file.
    m_scratch.Write("plain.txt", "local");
    CString text;
    EXPECT_EQ(m_client.downloadUtf8Stream(text, CString(L"file://") + m_scratch.Path("plain.txt"), kTimeout),
              kovCurlManager::eTransferError);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(m_client.downloadUtf8Stream(text, Url("/files/data\r\n.txt"), kTimeout), kovCurlManager::eTransferError);
}

// The client data must point to a CString, here one whose last 8 characters are data.txt.
// Returning 1 stops the transfer and 0 lets it go on, so a download is stopped only if the
// expected string arrived.
int StopAtOnce(void* clientData, double, double, double, double) {
    return static_cast<CString*>(clientData)->Right(8) == L"data.txt" ? 1 : 0;
}

TEST_F(CurlManager, ProgressCallbackStopsTheDownload) {
    m_client.init(L"", L"", L"", L"", L"", &StopAtOnce);
    m_scratch.Write("local/data.txt", "old");
    // A stop by the callback is told apart from a failed transfer, but leaves the old file
    // untouched in the same way.
    EXPECT_EQ(m_client.downloadFile(Local("local/data.txt"), Url("/files/data.txt"), false, kTimeout),
              kovCurlManager::eAborted);
    EXPECT_EQ(m_scratch.Read("local/data.txt"), "old");
    EXPECT_EQ(FileCount("local"), 1u);
}

TEST_F(CurlManager, ProcessWideClientIsInitialisedFromTheSettings) {
    tresk::testing::ScratchRegistry registry;
    // Points the settings at the scratch registry's folder. It is declared after the registry, so
    // it is destroyed while that folder still exists.
    tresk::testing::ScopedEnvironment config("XDG_CONFIG_HOME", registry.Folder().Native("config").string());
    // With this callback the download below would be stopped, as its names end in data.txt. Its
    // success therefore proves that GetCurlManager(1) replaced the callback on the same object,
    // which GetCurlManager(0) merely returns.
    GetCurlManager(0).init(L"", L"", L"", L"", L"", &StopAtOnce);
    // Reading the settings again brings back the Escape-key callback.
    kovCurlManager& client = GetCurlManager(1);
    EXPECT_EQ(&client, &GetCurlManager(0));
    EXPECT_EQ(client.downloadFile(Local("data.txt"), Url("/files/data.txt"), false, kTimeout), kovCurlManager::eOK);
}

TEST_F(CurlManager, FailuresAreLoggedWithoutSecrets) {
    CLogger& logger = CLogger::GetInstance();
    logger.SetLogDir(m_scratch.Path("logs"));
    logger.SetLogName(L"curl");
    ASSERT_NE(logger.Start(), 0);
    // The two exemptions let requests to the loopback server bypass the proxy: the second matches
    // the plain address, the first the one with a login before the host. server.invalid matches
    // neither, goes to the proxy and fails because the proxy's name does not resolve.
    m_client.init(L"proxy.invalid", L"8080", L"*@127.0.0.1;127.0.0.1", L"user", L"pr0xy-pw", nullptr);
    CString text;
    EXPECT_EQ(m_client.downloadUtf8Stream(text, Url("/status/404?token=t0ken"), kTimeout),
              kovCurlManager::eTransferError);
    const CString withLogin = CString(L"http://login:l0gin-pw@") + CString(m_server.HostAndPort().c_str()) + L"/status/404";
    EXPECT_EQ(m_client.downloadFile(Local("x.txt"), withLogin, false, kTimeout), kovCurlManager::eTransferError);
    EXPECT_EQ(m_client.downloadFile(Local("x.txt"), L"http://server.invalid/x", false, kTimeout),
              kovCurlManager::eProxyNotResolved);
    // Logging ends before the file is read, so that the search sees the finished log.
    logger.Stop();
    const std::string log = m_scratch.Read("logs/curl.csv");
    // Code 22 is libcurl's error for an HTTP status of 400 or more, code 5 the one for an
    // unresolved proxy. The value of token is replaced by stars, while the login is cut out of its
    // address altogether.
    EXPECT_NE(log.find("downloadUtf8Stream failed: eCurlCode=22, sUrl=" + m_server.Url("/status/404?token=***")),
              std::string::npos) << log;
    EXPECT_NE(log.find("downloadFile failed: eCurlCode=22, sRemoteFile=" + m_server.Url("/status/404")),
              std::string::npos) << log;
    EXPECT_NE(log.find("downloadFile failed: eCurlCode=5"), std::string::npos) << log;
    for (const char* secret : {"t0ken", "l0gin-pw", "pr0xy-pw"}) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

// Adds two proxies to the server of the base fixture. SetUp still leaves the client without a
// proxy, so each test here chooses one through init.
class CurlManagerProxy : public CurlManager {
protected:
    LoopbackHttpServer m_proxy{m_scratch.Native("root").string()};
    LoopbackHttpServer m_basicProxy{m_scratch.Native("root").string(), {"--proxy-basic"}};
    CString ProxyHost() const { return CString(m_proxy.HostAndPort().c_str()); }
};

TEST_F(CurlManagerProxy, ProxyIsJoinedFromHostAndPortOrTakenWhole) {
    ASSERT_NE(m_proxy.Port(), 0);
    const CString port(std::to_string(m_proxy.Port()).c_str());
    struct Case {
        CString host;
        CString port;
        bool proxied;
    };
    // The port may be given separately or as part of the host. If it is in neither, the request
    // does not reach m_proxy.
    const Case cases[] = {{L"127.0.0.1", port, true}, {ProxyHost(), L"", true}, {L"127.0.0.1", L"", false}};
    for (const Case& c : cases) {
        m_client.init(c.host, c.port, L"", L"", L"", nullptr);
        CString text;
        ASSERT_EQ(m_client.downloadUtf8Stream(text, L"http://server.invalid/files/data.txt", kTimeout),
                  c.proxied ? kovCurlManager::eOK : kovCurlManager::eTransferError)
            << c.host.GetString();
        if (c.proxied) {
            // The prefix is 36 characters long: 8 for the word with its blank and 28 for the start
            // of the address. It shows that the proxy was given the full address.
            EXPECT_EQ(text.Left(36), CString(L"proxied http://server.invalid/files/"));
        }
    }
}

TEST_F(CurlManagerProxy, ExemptAddressesGoDirectlyButPostsUseTheProxy) {
    m_client.init(ProxyHost(), L"", L"127.0.0.1*", L"", L"", nullptr);
    CString text;
    EXPECT_EQ(m_client.downloadUtf8Stream(text, Url("/files/data.txt"), kTimeout), kovCurlManager::eOK);
    EXPECT_EQ(text, CString(L"server data"));
    CStringA reply;
    // The server is the one just reached directly, yet this answer comes from the proxy: the
    // exemptions apply to downloads but not to uploads.
    EXPECT_EQ(m_client.uploadUtf8Stream(L"x", Url("/echo"), CStringList(), reply, kTimeout), kovCurlManager::eOK);
    EXPECT_EQ(reply.Left(8), CStringA("proxied "));
}

TEST_F(CurlManagerProxy, PasswordIsNeverSentReadableToAPlainProxy) {
    ASSERT_NE(m_basicProxy.Port(), 0);
    // With a login set, the download through this proxy has to fail rather than hand over the
    // password. The other proxy answers without asking for a login and must report that it
    // received none.
    m_client.init(CString(m_basicProxy.HostAndPort().c_str()), L"", L"", L"user", L"secret", nullptr);
    CString text;
    EXPECT_EQ(m_client.downloadUtf8Stream(text, L"http://server.invalid/files/data.txt", kTimeout),
              kovCurlManager::eTransferError);
    m_client.init(ProxyHost(), L"", L"", L"user", L"secret", nullptr);
    EXPECT_EQ(m_client.downloadUtf8Stream(text, L"http://server.invalid/files/data.txt", kTimeout), kovCurlManager::eOK);
    EXPECT_NE(text.Find(L"auth: none"), -1) << text.GetString();
}

}  // namespace

namespace {

TEST_F(CurlManagerProxy, ThreadsInitialisingDuringTransfersMeetWholeSettings) {
    std::atomic<bool> done = false;
    std::thread initialiser([&] {
        for (int i = 0; !done; ++i) {
            // Switches between no proxy for even rounds and the proxy for odd ones, on the same
            // client that the main thread is using.
            m_client.init(i % 2 ? ProxyHost() : CString(), L"", L"", L"user", L"pw", nullptr);
        }
    });
    // Each transfer goes either through the proxy or directly, never half-way.
    for (int i = 0; i < 10; ++i) {
        CString text;
        // The address can be reached both ways, so the transfer must succeed whichever settings it
        // meets. This must not become an ASSERT: returning early would destroy the running thread
        // object, which terminates the program.
        EXPECT_EQ(m_client.downloadUtf8Stream(text, Url("/files/data.txt"), kTimeout), kovCurlManager::eOK);
        EXPECT_TRUE(text.Left(8) == L"proxied " || text == L"server data") << text.GetString();
    }
    // Has to come before the join, as the thread's loop ends only when it sees this flag.
    done = true;
    initialiser.join();
}

}  // namespace
