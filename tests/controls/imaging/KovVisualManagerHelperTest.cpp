// The windows the host's visual manager leaves alone: marks reach child
// windows, can be taken back, and leave with their window.
#include <tresk/controls/imaging/KovVisualManagerHelper.h>

#include <gtest/gtest.h>

#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Marks are set and asked by window handle, on real windows that are never shown. The child is
// never marked itself, so its answers follow the dialog's mark, and its false answer beforehand
// shows that the later true one comes from that mark.
TEST(KovVisualManagerHelper, MarksAWindowWithItsChildren) {
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &dialog, 1));
    EXPECT_FALSE(CKovVisualManagerHelper::IsPreventEnabledFor(child.m_hWnd));
    CKovVisualManagerHelper::PreventHandlingFor(dialog.m_hWnd, true);
    EXPECT_TRUE(CKovVisualManagerHelper::IsPreventEnabledFor(dialog.m_hWnd));
    EXPECT_TRUE(CKovVisualManagerHelper::IsPreventEnabledFor(child.m_hWnd));
    CKovVisualManagerHelper::PreventHandlingFor(dialog.m_hWnd, false);
    EXPECT_FALSE(CKovVisualManagerHelper::IsPreventEnabledFor(child.m_hWnd));
    // A null handle is accepted but leaves no mark behind.
    CKovVisualManagerHelper::PreventHandlingFor(nullptr, true);
    EXPECT_FALSE(CKovVisualManagerHelper::IsPreventEnabledFor(nullptr));
}

TEST(KovVisualManagerHelper, AMarkLeavesWithItsWindow) {
    HWND gone = nullptr;
    {
        CWnd dialog;
        ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
        CKovVisualManagerHelper::PreventHandlingFor(dialog.m_hWnd, true);
        // The handle is copied out because the dialog's destructor destroys the window at the end
        // of this block, and the question below needs the old value.
        gone = dialog.m_hWnd;
    }
    EXPECT_FALSE(CKovVisualManagerHelper::IsPreventEnabledFor(gone));
}

}  // namespace
