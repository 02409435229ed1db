// The wait cursor of the HTTP client's transfers: shown while a download or
// an upload runs, also one on a worker thread, and gone once it ended,
// whether it succeeded or failed.
#include <tresk/online/http/CurlManager.h>
#include <tresk/platform/ui/window/Wnd.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "support/LoopbackHttpServer.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::LoopbackHttpServer;
using tresk::testing::ScratchFolder;

constexpr int kTimeout = 10'000;

bool WaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

class TransferWaitCursor : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the interface thread the wait cursor shows on.
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        scratch.Write("root/data.txt", "server data");
        server.emplace(scratch.Native("root").string(), std::vector<std::string>{"--log", scratch.Native("requests.log").string()});
        ASSERT_NE(server->Port(), 0);
    }
    void TearDown() override { window.DestroyWindow(); }
    CString Url(const std::string& path) const { return CString(server->Url(path).c_str()); }

    CWnd window;
    ScratchFolder scratch;
    std::optional<LoopbackHttpServer> server;
    kovCurlManager client;
};

int g_progressCalls = 0;
int g_callsWithoutWaitCursor = 0;
bool g_abort = false;

int WatchCursor(void*, double, double, double, double) {
    ++g_progressCalls;
    if (!WaitCursorShown()) ++g_callsWithoutWaitCursor;
    return g_abort ? 1 : 0;
}

TEST_F(TransferWaitCursor, DownloadShowsItUntilItEnds) {
    client.init(L"", L"", L"", L"", L"", &WatchCursor);
    const struct {
        const char* path;
        bool abort;
        kovCurlManager::RetCode result;
    } cases[] = {
        {"/files/data.txt", false, kovCurlManager::eOK},
        {"/status/404", false, kovCurlManager::eTransferError},
        {"/files/data.txt", true, kovCurlManager::eAborted},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.path);
        g_progressCalls = g_callsWithoutWaitCursor = 0;
        g_abort = item.abort;
        EXPECT_EQ(client.downloadFile(scratch.Path("local/data.txt"), Url(item.path), false, kTimeout), item.result);
        EXPECT_GT(g_progressCalls, 0);
        EXPECT_EQ(g_callsWithoutWaitCursor, 0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// A text download and an upload on a worker thread against a server that
// never answers: the cursor shows on the interface thread while they wait,
// and goes when stopping the server makes them fail.
TEST_F(TransferWaitCursor, TextTransfersOnAWorkerThreadShowItUntilTheyFail) {
    const struct {
        const char* name;
        bool upload;
    } cases[] = {{"download", false}, {"upload", true}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        scratch.Write("requests.log", "");
        const CString url = Url("/silent");
        kovCurlManager::RetCode result = kovCurlManager::eOK;
        std::thread worker([&] {
            CString text = L"body";
            CStringA reply;
            result = item.upload ? client.uploadUtf8Stream(text, url, CStringList(), reply, kTimeout)
                                 : client.downloadUtf8Stream(text, url, kTimeout);
        });
        // Once the server has the request, the worker's cursor is on its way.
        while (scratch.Read("requests.log").empty()) std::this_thread::yield();
        QCoreApplication::processEvents();
        EXPECT_TRUE(WaitCursorShown());
        server.reset();
        worker.join();
        QCoreApplication::processEvents();
        EXPECT_EQ(result, kovCurlManager::eTransferError);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        server.emplace(scratch.Native("root").string(),
                       std::vector<std::string>{"--log", scratch.Native("requests.log").string()});
    }
}

}  // namespace
