// CWnd and the window functions: message maps, sending and posting (also
// across threads), subclassing, pre-translation, relations, places and the
// order of the destruction messages; Qt events arriving as messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowProperty.h>
#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Drives windows of the CWnd layer with sent messages, posted messages and Qt events, and compares
// what their classes noted or returned. Sent messages run the handler before the call returns;
// posted ones wait until PumpMessages, GetMessageW or WaitForWork takes them, so tests of posting
// have to run one of these first. RecordingWnd supplies the message map and the list of calls that
// most checks read, and the fixture creates one as a frame for each test. Smaller classes add a
// derived map, a message filter and a log of destruction.
constexpr UINT kCustom = WM_APP + 1;

class RecordingWnd : public CWnd {
public:
    std::vector<CString> calls;

    void OnTen() { calls.push_back(L"command 10"); }
    void OnRange(UINT id) { calls.push_back(CString(L"range ") + Number(id)); }
    // The value stored through result is what the sender of WM_NOTIFY gets back, here 7.
    void OnClicks(UINT id, NMHDR*, LRESULT* result) {
        calls.push_back(CString(L"notify ") + Number(id));
        *result = 7;
    }
    // Answers by its return value alone and adds nothing to calls. The thread test depends on
    // that: its loop runs until calls is no longer empty, which must mean that the posted command
    // has arrived.
    LRESULT OnCustom(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    void OnTimer(UINT_PTR id) { calls.push_back(CString(L"timer ") + Number(static_cast<UINT>(id))); }
    afx_msg void OnLButtonDown(UINT flags, CPoint point) {
        CString text;
        text.Format(L"down %u %d,%d", flags, point.x, point.y);
        calls.push_back(text);
    }

    static CString Number(UINT value) {
        CString text;
        text.Format(L"%u", value);
        return text;
    }

    DECLARE_MESSAGE_MAP()
};

// Commands and notifications are matched apart: 25 falls in the command range, while 30 as a
// command matches nothing, since 30 to 39 are ids for NM_CLICK only.
BEGIN_MESSAGE_MAP(RecordingWnd, CWnd)
    ON_COMMAND(10, &RecordingWnd::OnTen)
    ON_COMMAND_RANGE(20, 29, &RecordingWnd::OnRange)
    ON_NOTIFY_RANGE(NM_CLICK, 30, 39, &RecordingWnd::OnClicks)
    ON_MESSAGE(kCustom, &RecordingWnd::OnCustom)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// A derived map comes before its base's: command 10 is taken here first.
class DerivedWnd : public RecordingWnd {
public:
    void OnTenFirst() { calls.push_back(L"derived 10"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, RecordingWnd)
    ON_COMMAND(10, &DerivedWnd::OnTenFirst)
END_MESSAGE_MAP()

RECT Rect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

class WndTest : public testing::Test {
protected:
    void SetUp() override {
        // The outer size is 400 by 300 at (100, 50); the test of places works out its expected
        // rectangles from these numbers.
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Frame", WS_OVERLAPPEDWINDOW, Rect(100, 50, 500, 350), nullptr, 0));
    }
    void TearDown() override {
        // Some tests destroy the frame themselves, which leaves m_hWnd null.
        if (frame.m_hWnd) frame.DestroyWindow();
    }
    RecordingWnd frame;
};

TEST_F(WndTest, MessageMapRoutesCommandsRangesAndNotifications) {
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(10, 0), 0);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(25, 0), 0);
    // Outside the command range, so it must leave no entry in calls.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(30, 0), 0);
    NMHDR header{frame.m_hWnd, 33, NM_CLICK};
    EXPECT_EQ(frame.SendMessage(WM_NOTIFY, 33, reinterpret_cast<LPARAM>(&header)), 7);
    // The id still fits the range, but the code no longer does, so the handler is passed over and
    // the result is 0 instead of 7.
    header.code = NM_DBLCLK;
    EXPECT_EQ(frame.SendMessage(WM_NOTIFY, 33, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_EQ(frame.SendMessage(kCustom, 40, 2), 42);
    EXPECT_EQ(frame.calls, (std::vector<CString>{L"command 10", L"range 25", L"notify 33"}));
}

TEST_F(WndTest, DerivedMapIsSearchedBeforeTheBase) {
    DerivedWnd derived;
    ASSERT_TRUE(derived.CreateEx(0, nullptr, L"Derived", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    // The derived entry takes command 10 alone, without OnTen running as well; 21 has no entry
    // there and falls through to the range of the base map.
    derived.SendMessage(WM_COMMAND, 10, 0);
    derived.SendMessage(WM_COMMAND, 21, 0);
    EXPECT_EQ(derived.calls, (std::vector<CString>{L"derived 10", L"range 21"}));
}

TEST_F(WndTest, TextGoesThroughTheWindowProcedure) {
    frame.SetWindowText(L"Einstellungen \U0001F600");
    CString text;
    frame.GetWindowText(text);
    EXPECT_EQ(text, L"Einstellungen \U0001F600");
    // Thirteen letters, a space and the emoji as a single wchar_t make 15; this holds where
    // wchar_t has 32 bits, as a surrogate pair would make it 16.
    EXPECT_EQ(frame.GetWindowTextLength(), 15);
    wchar_t small[5];
    // The size of 5 includes the closing null, so four characters are copied and counted.
    EXPECT_EQ(::GetWindowTextW(frame.m_hWnd, small, 5), 4);
    EXPECT_STREQ(small, L"Eins");
    EXPECT_EQ(tresk::ui::WidgetOfWindow(frame.m_hWnd)->windowTitle(), QString::fromUtf8("Einstellungen \xF0\x9F\x98\x80"));
}

TEST_F(WndTest, TheLastActivePopupIsTheActiveWindowTheFrameOwns) {
    frame.ShowWindow(SW_SHOW);
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, L"Popup", WS_POPUP | WS_VISIBLE, Rect(0, 0, 50, 50), &frame, 0));
    // The answer follows activation: the popup while it is active, then the frame itself once that
    // is active again.
    popup.SetActiveWindow();
    EXPECT_EQ(::GetLastActivePopup(frame.m_hWnd), popup.m_hWnd);
    frame.SetActiveWindow();
    EXPECT_EQ(::GetLastActivePopup(frame.m_hWnd), frame.m_hWnd);
    // DestroyWindow clears m_hWnd, so the handle is copied first to have a stale one to ask about.
    const HWND gone = popup.m_hWnd;
    popup.DestroyWindow();
    EXPECT_EQ(::GetLastActivePopup(gone), nullptr);
}

TEST_F(WndTest, StaleAndNullHandlesFailQuietly) {
    const HWND stale = frame.m_hWnd;
    frame.DestroyWindow();
    EXPECT_FALSE(::IsWindow(stale));
    // A live frame would answer 3, the sum of 1 and 2, so 0 shows that no handler ran.
    EXPECT_EQ(::SendMessageW(stale, kCustom, 1, 2), 0);
    EXPECT_FALSE(::PostMessageW(stale, kCustom, 1, 2));
    EXPECT_FALSE(::SetWindowTextW(stale, L"x"));
    EXPECT_EQ(::GetParent(stale), nullptr);
    RECT rect{};
    EXPECT_FALSE(::GetWindowRect(nullptr, &rect));
    EXPECT_EQ(CWnd::FromHandle(stale), nullptr);
    EXPECT_EQ(frame.m_hWnd, nullptr);
}

TEST_F(WndTest, TypedPropertiesAreSlotsOfTheirOwnThatGoWithTheWindow) {
    // Both properties hold the same type, so only the property object itself tells the two slots
    // apart.
    static const tresk::ui::WindowProperty<int> first;
    static const tresk::ui::WindowProperty<int> second;
    int one = 1;
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_TRUE(first.Set(window.m_hWnd, &one));
    ::SetWindowLongPtrW(window.m_hWnd, GWLP_USERDATA, 0x1234);
    // Get returns the very pointer that was set, so the value stays with the caller and has to
    // outlive its use. Writing GWLP_USERDATA in between does not disturb the slot.
    EXPECT_EQ(first.Get(window.m_hWnd), &one);
    EXPECT_EQ(second.Get(window.m_hWnd), nullptr);
    const HWND handle = window.m_hWnd;
    window.DestroyWindow();
    EXPECT_EQ(first.Get(handle), nullptr);
    EXPECT_FALSE(first.Set(handle, &one));
}

TEST_F(WndTest, PostedMessagesWaitForTheLoopInOrder) {
    frame.PostMessage(WM_COMMAND, 21, 0);
    frame.PostMessage(WM_COMMAND, 22, 0);
    EXPECT_TRUE(frame.calls.empty());
    MSG peeked;
    // PM_NOREMOVE leaves the message in the queue, which is why the pump still counts two.
    EXPECT_TRUE(::PeekMessageW(&peeked, frame.m_hWnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(peeked.wParam, 21U);
    EXPECT_EQ(tresk::ui::PumpMessages(), 2);
    EXPECT_EQ(frame.calls, (std::vector<CString>{L"range 21", L"range 22"}));
}

TEST_F(WndTest, QuitMessageComesAfterTheOthers) {
    ::PostQuitMessage(3);
    frame.PostMessage(WM_COMMAND, 10, 0);
    MSG msg;
    // The quit request was made first but is held back until no posted message is left.
    // GetMessageW then returns FALSE, with the exit code 3 in wParam.
    EXPECT_TRUE(::GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_COMMAND);
    EXPECT_FALSE(::GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3U);
}

TEST_F(WndTest, AnotherThreadSendsAndWaitsForTheResult) {
    std::atomic<LRESULT> result{0};
    std::thread sender([&] {
        // Blocks this thread until the window's thread has handled the message, so the command is
        // posted only after the result 100 + 23 is there.
        result = ::SendMessageW(frame.m_hWnd, kCustom, 100, 23);
        ::PostMessageW(frame.m_hWnd, WM_COMMAND, 24, 0);
    });
    // The posted command comes after the sent message has returned.
    while (frame.calls.empty()) tresk::ui::WaitForWork();
    // Joining before the loop would deadlock: the sender would wait for this thread to dispatch
    // while this thread waited for the sender.
    sender.join();
    EXPECT_EQ(result.load(), 123);
    EXPECT_EQ(frame.calls, (std::vector<CString>{L"range 24"}));
}

// A wait that dispatches the awaited message itself returns, rather than
// waiting on for more. Should it wait, a helper thread ends it after a while
// and says so.
TEST_F(WndTest, WaitForWorkReturnsAfterDispatchingWhatWasPosted) {
    // Posted before the wait begins, so WaitForWork finds it already in the queue.
    frame.PostMessage(WM_COMMAND, 24, 0);
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::atomic<bool> rescued{false};
    std::thread watchdog([&] {
        std::unique_lock guard(lock);
        // Returns the value of done, so the normal end leaves without posting. The predicate also
        // covers a notification that comes before this thread has begun to wait.
        if (finished.wait_for(guard, std::chrono::seconds(20), [&] { return done; })) return;
        // The WM_NULL posted next has no meaning of its own and only wakes a blocked WaitForWork;
        // the flag keeps that rescue from passing as success.
        rescued = true;
        ::PostMessageW(frame.m_hWnd, WM_NULL, 0, 0);
    });
    tresk::ui::WaitForWork();
    {
        // Setting done under the lock keeps the change from slipping in between the watchdog's
        // check and its sleep, which would cost the full 20 seconds.
        const std::lock_guard guard(lock);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    EXPECT_FALSE(rescued.load());
    EXPECT_EQ(frame.calls, (std::vector<CString>{L"range 24"}));
}

// The added 1000 shows who answered: wParam 1 gives 1001 here, while OnCustom of a RecordingWnd
// gives the plain sum.
LRESULT CALLBACK CountingProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCustom) return 1000 + static_cast<LRESULT>(wParam);
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

TEST_F(WndTest, SubclassedWindowPassesUnhandledMessagesToItsOldProcedure) {
    const WNDCLASSW windowClass{0, CountingProcedure, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"TreskCounting"};
    ::RegisterClassW(&windowClass);
    // The class name is spelt in another case than at registration and must still be found. For a
    // child window the menu argument carries the id, and SubclassDlgItem looks for that 5.
    const HWND child = ::CreateWindowExW(0, L"treskcounting", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame.m_hWnd,
                                         reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(::SendMessageW(child, kCustom, 1, 0), 1001);

    RecordingWnd wrapper;
    ASSERT_TRUE(wrapper.SubclassDlgItem(5, &frame));
    EXPECT_EQ(CWnd::FromHandlePermanent(child), &wrapper);
    // The wrapper's message map now comes before CountingProcedure, so the answer is 1 + 2 instead
    // of 1001.
    EXPECT_EQ(::SendMessageW(child, kCustom, 1, 2), 3);
    ::SendMessageW(child, WM_COMMAND, 10, 0);
    EXPECT_EQ(wrapper.calls, std::vector<CString>{L"command 10"});

    EXPECT_EQ(wrapper.UnsubclassWindow(), child);
    // The old procedure is back in place and answers 1001 again.
    EXPECT_EQ(::SendMessageW(child, kCustom, 1, 2), 1001);
    EXPECT_EQ(CWnd::FromHandlePermanent(child), nullptr);
}

class FilteringWnd : public CWnd {
public:
    UINT swallowed = 0;
    // TRUE means the message is used up and is not dispatched; FALSE lets it go on to its window.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message != kCustom) return FALSE;
        swallowed = static_cast<UINT>(msg->wParam);
        return TRUE;
    }
};

TEST_F(WndTest, PreTranslateMessageOfAnAncestorSeesPostedMessagesFirst) {
    FilteringWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"Top", WS_POPUP, Rect(0, 0, 100, 100), nullptr, 0));
    RecordingWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, Rect(0, 0, 10, 10), &top, 1));
    // Goes to the child, but the pump offers it to the parent's filter too. As OnCustom leaves no
    // trace in calls, the 9 in swallowed is the evidence.
    child.PostMessage(kCustom, 9, 0);
    child.PostMessage(WM_COMMAND, 10, 0);
    tresk::ui::PumpMessages();
    EXPECT_EQ(top.swallowed, 9U);
    EXPECT_EQ(child.calls, std::vector<CString>{L"command 10"});
}

TEST_F(WndTest, ChildrenKeepTheirOrderIdsAndPlaces) {
    CWnd first, second;
    ASSERT_TRUE(first.Create(nullptr, L"1", WS_VISIBLE, Rect(10, 20, 60, 40), &frame, 101));
    ASSERT_TRUE(second.Create(nullptr, L"2", WS_VISIBLE | WS_BORDER, Rect(10, 50, 60, 70), &frame, 102));
    EXPECT_EQ(frame.GetTopWindow(), &first);
    EXPECT_EQ(first.GetNextWindow(), &second);
    EXPECT_EQ(second.GetNextWindow(), nullptr);
    EXPECT_EQ(frame.GetDlgItem(102), &second);
    EXPECT_EQ(second.GetDlgCtrlID(), 102);
    EXPECT_EQ(second.GetParent(), &frame);
    EXPECT_TRUE(frame.IsChild(&second));

    CRect client;
    frame.GetClientRect(&client);
    const int frameBorder = ::GetSystemMetrics(SM_CXFRAME);
    // The frame border counts on both sides, the caption only once in the height.
    EXPECT_EQ(client, CRect(0, 0, 400 - 2 * frameBorder, 300 - 2 * frameBorder - ::GetSystemMetrics(SM_CYCAPTION)));
    CRect window;
    second.GetWindowRect(&window);
    // The screen position of the frame's client corner, from which the places of its children are
    // measured.
    const CPoint origin(100 + frameBorder, 50 + frameBorder + ::GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(window, CRect(origin.x + 10, origin.y + 50, origin.x + 60, origin.y + 70));
    second.GetClientRect(&client);
    // The outer 50 by 20 less a border of one pixel on each side. The same pixel moves the client
    // origin to 11 and 51 below.
    EXPECT_EQ(client, CRect(0, 0, 48, 18));
    CPoint point(0, 0);
    second.ClientToScreen(&point);
    EXPECT_EQ(point, CPoint(origin.x + 11, origin.y + 51));

    // A null window to insert after means the top of the order. The two flags make the zeros for
    // place and size be ignored, so the geometry stays as created.
    second.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(frame.GetTopWindow(), &second);
    EXPECT_EQ(tresk::ui::WidgetOfWindow(second.m_hWnd)->geometry(), QRect(10, 50, 50, 20));
}

class LifecycleWnd : public CWnd {
public:
    LifecycleWnd(std::vector<CString>& log, const wchar_t* name) : m_log(log), m_name(name) {}
    // Notes the message before the base class handles it, so the log has the order of arrival.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DESTROY) m_log.push_back(m_name + L" destroy");
        if (message == WM_NCDESTROY) m_log.push_back(m_name + L" ncdestroy");
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The last call the window makes on its object, which deletes itself here. Objects of this
    // class must therefore come from new and must not be touched once their window is destroyed;
    // the log is a reference so that it outlives them.
    void PostNcDestroy() override {
        m_log.push_back(m_name + L" gone");
        delete this;
    }

private:
    std::vector<CString>& m_log;
    CString m_name;
};

TEST_F(WndTest, DestroyingTellsParentFirstAndChildrenFinishFirst) {
    std::vector<CString> log;
    auto* parent = new LifecycleWnd(log, L"parent");
    ASSERT_TRUE(parent->CreateEx(0, nullptr, L"", WS_POPUP, Rect(0, 0, 50, 50), nullptr, 0));
    auto* child = new LifecycleWnd(log, L"child");
    ASSERT_TRUE(child->Create(nullptr, L"", 0, Rect(0, 0, 5, 5), parent, 1));
    // Taken now because the child object no longer exists after the parent's window is destroyed.
    const HWND childHandle = child->m_hWnd;
    ::DestroyWindow(parent->m_hWnd);
    EXPECT_FALSE(::IsWindow(childHandle));
    EXPECT_EQ(log, (std::vector<CString>{L"parent destroy", L"child destroy", L"child ncdestroy", L"child gone",
                                         L"parent ncdestroy", L"parent gone"}));
}

TEST_F(WndTest, QtMouseEventBecomesAMessageThatTheHandlerKeeps) {
    RecordingWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, Rect(10, 10, 110, 60), &frame, 7));
    frame.ShowWindow(SW_SHOW);
    QWidget* widget = tresk::ui::WidgetOfWindow(child.m_hWnd);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 6), widget->mapToGlobal(QPointF(5, 6)), Qt::LeftButton,
                      Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(widget, &press);
    // The 9 is MK_LBUTTON (1) plus MK_CONTROL (8), and the point is in client coordinates of the
    // child.
    EXPECT_EQ(child.calls, std::vector<CString>{CString(L"down 9 5,6")});
    EXPECT_EQ(tresk::ui::WindowOfWidget(widget), child.m_hWnd);
}

}  // namespace
