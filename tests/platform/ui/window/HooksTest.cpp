// Thread hooks: keyboard and mouse hooks see Qt's input first and may discard
// it, message hooks see retrieved and sent messages, and CallNextHookEx runs
// the rest of the chain.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowWidget.h>

namespace {

// Installs hook procedures, drives them with Qt events, sent messages or a direct CallHooks call,
// and then reads g_calls. Each procedure appends a key, a message, a wParam or its own number
// there, so the vector shows both what a hook saw and in which order the chain ran. The fixture
// supplies a popup window with an edit in it as targets. What a procedure returns decides whether
// the input goes on to the edit.
std::vector<int> g_calls;

// The key is noted before the decision, so a discarded key still shows in g_calls. Returning 1
// without calling the next hook stops the key; others go down the chain.
LRESULT CALLBACK DiscardKeyA(int code, WPARAM key, LPARAM lParam) {
    g_calls.push_back(static_cast<int>(key));
    if (key == 'A') return 1;
    return CallNextHookEx(nullptr, code, key, lParam);
}

// A hook procedure gets no user data, so its handle has to be reachable from outside for
// CallNextHookEx.
HHOOK g_second = nullptr;

LRESULT CALLBACK Second(int code, WPARAM wParam, LPARAM lParam) {
    g_calls.push_back(2);
    return CallNextHookEx(g_second, code, wParam, lParam);
}

// Ends the chain by not calling on; its 7 is what the caller of the chain gets back.
LRESULT CALLBACK Third(int, WPARAM, LPARAM) {
    g_calls.push_back(3);
    return 7;
}

class HooksTest : public testing::Test {
protected:
    void SetUp() override {
        // The vector is global and outlives each fixture object.
        g_calls.clear();
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 20), &window, 1));
    }
    CWnd window;
    CEdit edit;
};

TEST_F(HooksTest, KeyboardHookSeesKeysFirstAndMayDiscardThem) {
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD, DiscardKeyA, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    QWidget* widget = tresk::ui::WidgetOfWindow(edit.m_hWnd);
    widget->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != widget) GTEST_SKIP() << "the platform gives no keyboard focus";
    for (const auto& [key, text] : {std::pair{Qt::Key_A, "a"}, std::pair{Qt::Key_B, "b"}}) {
        // Both keys reach the hook, but only 'B' gets past it to the edit, hence the text "b"
        // beside the calls 'A' and 'B'.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(widget, &press);
    }
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"b");
    EXPECT_EQ(g_calls, (std::vector<int>{'A', 'B'}));
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
}

LRESULT CALLBACK SwallowClicks(int, WPARAM message, LPARAM) {
    g_calls.push_back(static_cast<int>(message));
    return 1;
}

TEST_F(HooksTest, MouseHookCanSwallowAClick) {
    const HHOOK hook = SetWindowsHookExW(WH_MOUSE, SwallowClicks, nullptr, 0);
    QWidget* widget = tresk::ui::WidgetOfWindow(edit.m_hWnd);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    EXPECT_EQ(g_calls, std::vector<int>{static_cast<int>(WM_LBUTTONDOWN)});
    UnhookWindowsHookEx(hook);
}

TEST_F(HooksTest, ChainRunsFromTheNewestHookAndCallNextHookExGoesOn) {
    const HHOOK third = SetWindowsHookExW(WH_GETMESSAGE, Third, nullptr, GetCurrentThreadId());
    g_second = SetWindowsHookExW(WH_GETMESSAGE, Second, nullptr, GetCurrentThreadId());
    // Second was installed last and runs first: it notes 2, calls Third, which notes 3, and hands
    // Third's 7 back.
    EXPECT_EQ(tresk::ui::CallHooks(WH_GETMESSAGE, HC_ACTION, 0, 0), 7);
    EXPECT_EQ(g_calls, (std::vector<int>{2, 3}));
    UnhookWindowsHookEx(g_second);
    UnhookWindowsHookEx(third);
    EXPECT_FALSE(tresk::ui::HasHooks(WH_GETMESSAGE));
    EXPECT_EQ(SetWindowsHookExW(0, Third, nullptr, 0), nullptr);
    EXPECT_EQ(SetWindowsHookExW(WH_KEYBOARD, nullptr, nullptr, 0), nullptr);
}

LRESULT CALLBACK RecordSent(int, WPARAM, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // Other sent messages pass this hook too; the filter keeps them out of the expected list.
    if (call->message == WM_APP) g_calls.push_back(static_cast<int>(call->wParam));
    return 0;
}

TEST_F(HooksTest, CallWindowProcedureHookSeesSentMessages) {
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordSent, nullptr, GetCurrentThreadId());
    window.SendMessage(WM_APP, 42);
    EXPECT_EQ(g_calls, std::vector<int>{42});
    UnhookWindowsHookEx(hook);
}

}  // namespace
