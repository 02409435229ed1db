// F1 as the user presses it on a focused control: the control is asked for
// help with a record naming it, and a request it leaves to the default
// processing climbs to its parent and on to the owner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <vector>

#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/window/HelpRequests.h>
#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/FocusedKeys.h"

namespace {

class HelpRecorder : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_HELP) {
            requests.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
            if (answer) return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<HELPINFO> requests;
    bool answer = false;
};

TEST(HelpRequests, F1AsksTheFocusedControlAndClimbsToTheOwner) {
    HelpRecorder owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"Haupt", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    HelpRecorder window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Fenster", WS_POPUP | WS_VISIBLE, CRect(20, 20, 320, 220), &owner, 0));
    HelpRecorder panel;
    ASSERT_TRUE(panel.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &window, 50));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 34), &panel, 1234));
    edit.SetWindowContextHelpId(0x5000);

    tresk::testing::PressKeyOn(edit, Qt::Key_F1);
    for (const HelpRecorder* climbed : {&panel, &window, &owner}) {
        ASSERT_EQ(climbed->requests.size(), 1u);
        const HELPINFO& info = climbed->requests[0];
        EXPECT_EQ(info.cbSize, sizeof(HELPINFO));
        EXPECT_EQ(info.iContextType, HELPINFO_WINDOW);
        EXPECT_EQ(info.iCtrlId, 1234);
        EXPECT_EQ(info.hItemHandle, edit.m_hWnd);
        EXPECT_EQ(info.dwContextId, 0x5000u);
    }

    // A window that answers the request ends its way up; other keys ask
    // nothing.
    window.answer = true;
    tresk::testing::PressKeyOn(edit, Qt::Key_F1);
    EXPECT_EQ(window.requests.size(), 2u);
    EXPECT_EQ(owner.requests.size(), 1u);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(tresk::ui::WidgetOfWindow(edit.m_hWnd), &other);
    EXPECT_EQ(panel.requests.size(), 2u);
}

}  // namespace
