// The messages CUnzipper posts to its notify window while it extracts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <tresk/online/archives/Unzipper.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "ArchiveTestEnvironment.h"
#include "support/ArchiveFixtures.h"

namespace {

using Message = std::pair<UINT, WPARAM>;
using tresk::testing::ZipMember;

constexpr UINT kEnded = WM_APP + 1;
constexpr UINT kStarted = WM_APP + 2;
constexpr UINT kWritten = WM_APP + 3;

class UnzipperNotifications : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"Progress", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0));
        unzipper.SetNotifyWnd(window.m_hWnd);
    }
    void TearDown() override { window.DestroyWindow(); }

    bool Open(const std::vector<ZipMember>& members) {
        tresk::testing::WriteZip(env.scratch.Native("archive.zip"), members);
        return unzipper.OpenZip(env.scratch.Path("archive.zip"));
    }
    // The posted messages, each with its wParam; every lParam must be 0.
    std::vector<Message> Posted() {
        std::vector<Message> messages;
        MSG message;
        while (::PeekMessageW(&message, window.m_hWnd, kEnded, kWritten, PM_REMOVE)) {
            EXPECT_EQ(message.lParam, 0);
            messages.emplace_back(message.message, message.wParam);
        }
        return messages;
    }

    tresk::testing::ArchiveTestEnvironment env;
    CWnd window;
    CUnzipper unzipper;
};

TEST_F(UnzipperNotifications, TellStartEveryChunkWrittenAndEnd) {
    ASSERT_TRUE(Open({{"steel.dat", std::string(50000, 's')}}));
    ASSERT_EQ(unzipper.UnzipFile(0, 0, env.scratch.Path("out"), 0), 1);
    EXPECT_EQ(Posted(), (std::vector<Message>{{kStarted, 0}, {kWritten, 20480}, {kWritten, 20480}, {kWritten, 9040},
                                              {kEnded, 0}}));
}

TEST_F(UnzipperNotifications, GiveTheSizeOfAFileKeptAsUpToDate) {
    ASSERT_TRUE(Open({{"steel.dat", "archive"}}));
    env.scratch.Write("out/steel.dat", std::string(12345, 'l'));
    ASSERT_EQ(unzipper.UnzipFile(0, 1, env.scratch.Path("out"), 0), 1);
    EXPECT_EQ(Posted(), (std::vector<Message>{{kWritten, 12345}}));
}

TEST_F(UnzipperNotifications, EndFailedAndRefusedEntries) {
    ASSERT_TRUE(Open({{"../evil.dat", "evil"}, {"crc.dat", "stored", tresk::testing::kJuly15, 0, 0, 0, "", true}}));
    EXPECT_EQ(unzipper.UnzipFile(0, 0, env.scratch.Path("out"), 0), 0);
    EXPECT_EQ(Posted(), (std::vector<Message>{{kEnded, 0}}));
    EXPECT_EQ(unzipper.UnzipFile(1, 0, env.scratch.Path("out"), 0), 0);
    EXPECT_EQ(Posted(), (std::vector<Message>{{kStarted, 0}, {kWritten, 6}, {kEnded, 0}}));
}

TEST_F(UnzipperNotifications, AreNotPostedWithoutAWindow) {
    ASSERT_TRUE(Open({{"steel.dat", "archive"}}));
    unzipper.SetNotifyWnd(nullptr);
    ASSERT_EQ(unzipper.UnzipFile(0, 0, env.scratch.Path("out"), 0), 1);
    EXPECT_TRUE(Posted().empty());
}

}  // namespace
