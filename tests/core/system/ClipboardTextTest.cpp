// WriteTextToClipboard: the text on Qt's clipboard, an owner that is no
// window, and a clipboard that does not take the text.
#include <tresk/core/system/SystemFunctions.h>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <tresk/platform/ui/window/Clipboard.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Writes texts to the clipboard and reads them back through Qt, with no owner, with a live window
// and with a destroyed one. A replaced text store then shows that a refusal reaches the caller as
// 0.
RECT Rect(LONG left, LONG top, LONG right, LONG bottom) { return RECT{left, top, right, bottom}; }

TEST(ClipboardText, PutsTheTextOnTheClipboard) {
    EXPECT_NE(WriteTextToClipboard(nullptr, L"Gr\u00fc\u00dfe \U0001F600\r\nline 2"), 0);
    ASSERT_NE(QGuiApplication::clipboard(), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdWString(), L"Gr\u00fc\u00dfe \U0001F600\r\nline 2");

    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Owner", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    EXPECT_NE(WriteTextToClipboard(window.GetSafeHwnd(), L"owned"), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdWString(), L"owned");
    // The handle is kept beyond the window's life: the write must fail and leave the earlier text
    // in place.
    const HWND gone = window.GetSafeHwnd();
    window.DestroyWindow();
    EXPECT_EQ(WriteTextToClipboard(gone, L"after"), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdWString(), L"owned");
}

TEST(ClipboardText, ARefusedTextIsNoSuccess) {
    std::vector<CString> offered;
    tresk::clipboard::SetTextStore([&offered](const CString& text) {
        offered.push_back(text);
        return false;
    });
    EXPECT_EQ(WriteTextToClipboard(nullptr, L"refused"), 0);
    // Takes the lambda out again, because it refers to the local vector and would otherwise
    // outlive it.
    tresk::clipboard::SetTextStore(nullptr);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], CString(L"refused"));
}

}  // namespace
