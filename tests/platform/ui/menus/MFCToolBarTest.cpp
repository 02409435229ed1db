// Toolbars: buttons and separators in order, menu buttons with their
// commands from a menu, commands to the owner, and texts changed directly in
// the buttons showing when the toolbar paints.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <vector>

#include <tresk/platform/ui/menus/MFCToolBar.h>
#include <tresk/platform/ui/menus/Menu.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/WindowWidget.h>

namespace {

// Stands in for the toolbar's owner: it notes each command and still passes it to the base class,
// so default handling goes on as usual.
class Frame : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The low word of wParam is the command ID; the high word carries the notification code
        // and is dropped.
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

// The cast is unchecked, so this holds only after the toolbar was created and while its window is
// backed by a QToolBar.
QToolBar* QtToolBar(const CMFCToolBar& toolBar) { return static_cast<QToolBar*>(tresk::ui::WidgetOfWindow(toolBar.m_hWnd)); }

class MFCToolBarTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 100), nullptr, 0));
        ASSERT_TRUE(toolBar.Create(&frame));
    }
    // Members are destroyed in reverse order, so the toolbar goes before the frame that is its
    // parent.
    Frame frame;
    CMFCToolBar toolBar;
};

TEST_F(MFCToolBarTest, ButtonsKeepTheirOrderAndSendTheirCommandsToTheOwner) {
    // The list grows as 201; 201, 203; 201, separator, 203; and finally 201, 202, separator, 203.
    // So 203 ends at index 3 and the separator at index 2.
    EXPECT_EQ(toolBar.InsertButton(CMFCToolBarButton(201, 0, L"\u00D6ffnen")), 0);
    EXPECT_EQ(toolBar.InsertButton(CMFCToolBarButton(203, 2, L"Drucken")), 1);
    EXPECT_EQ(toolBar.InsertSeparator(1), 1);
    EXPECT_EQ(toolBar.InsertButton(CMFCToolBarButton(202, 1, L"Speichern"), 1), 1);
    EXPECT_EQ(toolBar.GetCount(), 4);
    EXPECT_EQ(toolBar.CommandToIndex(203), 3);
    EXPECT_TRUE(toolBar.GetButton(2)->IsSeparator());
    EXPECT_EQ(toolBar.GetButton(9), nullptr);
    const QList<QAction*> actions = QtToolBar(toolBar)->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Speichern"));
    // Separators have an action too, so action indexes match button indexes and actions[3] is the
    // button for 203.
    actions[3]->trigger();
    EXPECT_EQ(frame.commands, std::vector<UINT>{203});
    EXPECT_TRUE(toolBar.RemoveButton(0));
    EXPECT_FALSE(toolBar.RemoveButton(7));
    EXPECT_EQ(toolBar.GetButtonText(0), L"Speichern");
}

TEST_F(MFCToolBarTest, MenuButtonTakesItsCommandsFromAMenu) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 301, L"Neu");
    menu.AppendMenu(MF_SEPARATOR);
    CMenu more;
    more.CreatePopupMenu();
    more.AppendMenu(MF_STRING, 302, L"Vorlage");
    // Detach gives the submenu's handle to `menu`; otherwise the destructor of `more` would
    // destroy it as well.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more.Detach()), L"Weitere");
    const CMFCToolBarMenuButton button(300, menu, -1, L"Datei");
    ASSERT_EQ(button.GetCommands().GetCount(), 3);
    POSITION position = button.GetCommands().GetHeadPosition();
    // GetNext returns the current element and moves the position on, so these three reads depend
    // on their order.
    EXPECT_EQ(dynamic_cast<CMFCToolBarButton*>(button.GetCommands().GetNext(position))->m_strText, L"Neu");
    EXPECT_TRUE(dynamic_cast<CMFCToolBarButton*>(button.GetCommands().GetNext(position))->IsSeparator());
    const auto* nested = dynamic_cast<CMFCToolBarMenuButton*>(button.GetCommands().GetNext(position));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetCommands().GetCount(), 1);

    EXPECT_EQ(toolBar.InsertButton(button), 0);
    const auto* copy = dynamic_cast<CMFCToolBarMenuButton*>(toolBar.GetButton(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &button);
    EXPECT_EQ(copy->GetCommands().GetCount(), 3);
    QAction* action = QtToolBar(toolBar)->actions().front();
    ASSERT_NE(action->menu(), nullptr);
    EXPECT_EQ(action->menu()->actions().size(), 3);

    // The handle belongs to the caller, which is why it is destroyed at the end.
    const HMENU rebuilt = copy->CreateMenu();
    EXPECT_EQ(::GetMenuItemCount(rebuilt), 3);
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(rebuilt, 2), 0), 302U);
    ::DestroyMenu(rebuilt);
}

TEST_F(MFCToolBarTest, TextsChangedInTheButtonsShowWhenTheToolBarPaints) {
    toolBar.InsertButton(CMFCToolBarButton(201, 0, L"\u00D6ffnen"));
    // Writing the member bypasses the toolbar, so the Qt action keeps the old text until the next
    // paint.
    toolBar.GetButton(0)->m_strText = L"Open";
    // The literal is split because the hex escape would otherwise take the following "ff" as more
    // digits.
    EXPECT_EQ(QtToolBar(toolBar)->actions().front()->text(), QString::fromUtf8("\xC3\x96" "ffnen"));
    tresk::ui::GrabWindowImage(toolBar.m_hWnd);
    EXPECT_EQ(QtToolBar(toolBar)->actions().front()->text(), QStringLiteral("Open"));
}

}  // namespace
