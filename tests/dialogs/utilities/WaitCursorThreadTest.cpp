// kovWaitCursor: the cursor shows from the first object to the end of the
// last, an interruptor shows the normal cursor for its own life, and objects
// made on other threads show it on the interface thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <thread>

#include <tresk/dialogs/utilities/WaitCursor.h>
#include <tresk/platform/ui/window/WaitCursor.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

bool WaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

class WaitCursorThreads : public testing::Test {
protected:
    void SetUp() override {
        // Makes the interface: wait cursors show only where one runs.
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    CWnd window;
};

TEST_F(WaitCursorThreads, NestedCursorsEndWithTheOutermost) {
    EXPECT_FALSE(kovWaitCursor::isWaitCursorActive());
    {
        kovWaitCursor outer;
        EXPECT_TRUE(WaitCursorShown());
        {
            kovWaitCursor inner;
            {
                kovWaitCursorInterruptor interruption;
                EXPECT_FALSE(WaitCursorShown());
                EXPECT_TRUE(kovWaitCursor::isWaitCursorActive());
                // Made while suspended: it does not bring the cursor back.
                kovWaitCursor during;
                EXPECT_FALSE(WaitCursorShown());
            }
            EXPECT_TRUE(WaitCursorShown());
            EXPECT_EQ(tresk::ui::ShownWaitCursors(), 1);
        }
        EXPECT_TRUE(WaitCursorShown());
    }
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_FALSE(kovWaitCursor::isWaitCursorActive());
    EXPECT_EQ(tresk::ui::ShownWaitCursors(), 0);
}

TEST_F(WaitCursorThreads, CursorOfAWorkerThreadShowsOnTheInterfaceThread) {
    std::thread worker([] {
        kovWaitCursor busy;
        EXPECT_TRUE(kovWaitCursor::isWaitCursorActive());
    });
    worker.join();
    EXPECT_FALSE(kovWaitCursor::isWaitCursorActive());
    // The worker's begin and end reach the interface thread in order.
    QApplication::processEvents();
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_EQ(tresk::ui::ShownWaitCursors(), 0);
    std::thread starter([] { kovWaitCursor::suspendWaitCursor(); });
    starter.join();
    kovWaitCursor mine;
    std::thread other([] {
        kovWaitCursor second;
        kovWaitCursorInterruptor pause;
    });
    other.join();
    QApplication::processEvents();
    EXPECT_TRUE(WaitCursorShown());
    EXPECT_EQ(tresk::ui::ShownWaitCursors(), 1);
}

}  // namespace
