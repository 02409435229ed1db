// CMFCToolBar over the "ToolbarWindow32" class's QToolBar.
#include <tresk/platform/ui/menus/MFCToolBar.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/window/QtEventBridge.h>
#include <tresk/platform/ui/window/WindowClass.h>

namespace tresk::ui {
namespace {

// Keeps a list of buttons and mirrors it on a QToolBar. m_Buttons is what counts: inserting and
// removing change the list and then rebuild the actions in AdjustLayout, while changed texts take
// the lighter way through ShowTexts. Both rely on action i standing for button i, separators
// included. A click travels from the action's triggered signal through SendCommand to the
// toolbar's owner. Buttons may be inserted before Create, which lays out what the list holds by
// then.
QWidget* MakeToolBarWidget(WindowRecord&, QWidget* parent) {
    auto* toolBar = new QToolBar(parent);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->setMovable(false);
    return toolBar;
}

void SendCommand(HWND toolBar, UINT id) {
    // Looked up at the time of the click, so the connections need only a handle. Without a window,
    // an owner or a nonzero id nothing is sent.
    CWnd* window = CWnd::FromHandle(toolBar);
    CWnd* owner = window ? window->GetOwner() : nullptr;
    if (owner && id) owner->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(toolBar));
}

// Turns a command list into menu entries, calling itself for each menu button that has commands of
// its own.
void FillMenu(QMenu& menu, const CObList& commands, HWND toolBar, int depth) {
    for (POSITION position = commands.GetHeadPosition(); position;) {
        const auto* command = dynamic_cast<const CMFCToolBarButton*>(commands.GetNext(position));
        if (!command) continue;
        if (command->IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        const auto* submenu = dynamic_cast<const CMFCToolBarMenuButton*>(command);
        // A menu button without commands, or one nested 32 levels down, falls through and becomes
        // a plain command. The limit also ends lists that contain each other.
        if (submenu && !submenu->GetCommands().IsEmpty() && depth < 32) {
            FillMenu(*menu.addMenu(ToQString(submenu->m_strText.View())), submenu->GetCommands(), toolBar, depth + 1);
            continue;
        }
        const UINT id = command->m_nID;
        // The connection copies the handle and the id and keeps no pointer to the button, which
        // may be deleted before the menu is.
        QObject::connect(menu.addAction(ToQString(command->m_strText.View())), &QAction::triggered, BridgeObject(),
                         [toolBar, id] { SendCommand(toolBar, id); });
    }
}

}  // namespace

// Describes the window class that Create asks for by name; its windows get their QToolBar from
// MakeToolBarWidget.
WindowClass ToolBarClass() {
    WindowClass toolBarClass;
    toolBarClass.name = L"ToolbarWindow32";
    toolBarClass.procedure = DefWindowProcW;
    toolBarClass.createWidget = MakeToolBarWidget;
    return toolBarClass;
}

}  // namespace tresk::ui

CMFCToolBar::CMFCToolBar() = default;

CMFCToolBar::~CMFCToolBar() {
    // The window goes first, while this class's WindowProc and button list still exist; the
    // buttons are freed after it.
    DestroyWindow();
    RemoveAllButtons();
}

BOOL CMFCToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!pParentWnd) return FALSE;
    if (!CWnd::Create(L"ToolbarWindow32", nullptr, dwStyle, CRect(0, 0, 100, 28), pParentWnd, nID)) return FALSE;
    // Shows the buttons inserted before there was a widget.
    AdjustLayout();
    return TRUE;
}

int CMFCToolBar::InsertButton(const CMFCToolBarButton& button, INT_PTR iInsertAt) {
    // The pointer overload takes over the copy; the caller keeps `button`.
    return InsertButton(button.Clone(), static_cast<int>(iInsertAt));
}

// Owns `pButton` from here on, unless it is null. With three buttons, 1 inserts before the second
// and returns 1; -1, 3 or 7 append and return 3.
int CMFCToolBar::InsertButton(CMFCToolBarButton* pButton, int iInsertAt) {
    if (!pButton) return -1;
    const int count = GetCount();
    if (iInsertAt < 0 || iInsertAt >= count) {
        m_Buttons.AddTail(pButton);
        iInsertAt = count;
    } else {
        m_Buttons.InsertBefore(m_Buttons.FindIndex(iInsertAt), pButton);
    }
    AdjustLayout();
    return iInsertAt;
}

int CMFCToolBar::InsertSeparator(INT_PTR iInsertAt) {
    auto* separator = new CMFCToolBarButton;
    separator->m_nStyle = TBBS_SEPARATOR;
    return InsertButton(separator, static_cast<int>(iInsertAt));
}

// FALSE for an index outside the list. Pointers got from GetButton for this index are dangling
// afterwards.
BOOL CMFCToolBar::RemoveButton(int iIndex) {
    const POSITION position = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : nullptr;
    if (!position) return FALSE;
    delete m_Buttons.GetAt(position);
    m_Buttons.RemoveAt(position);
    AdjustLayout();
    return TRUE;
}

void CMFCToolBar::RemoveAllButtons() {
    // The list holds bare pointers and deletes none itself. GetNext moves `position` on before the
    // button is deleted.
    for (POSITION position = m_Buttons.GetHeadPosition(); position;) delete m_Buttons.GetNext(position);
    // Must come before AdjustLayout, which would read the deleted buttons.
    m_Buttons.RemoveAll();
    AdjustLayout();
}

int CMFCToolBar::GetCount() const { return static_cast<int>(m_Buttons.GetCount()); }

CMFCToolBarButton* CMFCToolBar::GetButton(int iIndex) const {
    const POSITION position = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : nullptr;
    // Null for an index outside the list and for an element that is no toolbar button.
    return position ? dynamic_cast<CMFCToolBarButton*>(m_Buttons.GetAt(position)) : nullptr;
}

// The first button with the id at or after `iIndexFirst`, or -1; passing the last result plus 1
// finds the next. Separators are compared too, and those from InsertSeparator have the id 0.
int CMFCToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const {
    for (int index = std::max(iIndexFirst, 0); index < GetCount(); ++index) {
        const CMFCToolBarButton* button = GetButton(index);
        if (button && button->m_nID == nIDFind) return index;
    }
    return -1;
}

BOOL CMFCToolBar::SetButtonText(int iIndex, const wchar_t* lpszText) {
    CMFCToolBarButton* button = GetButton(iIndex);
    if (!button) return FALSE;
    button->m_strText = lpszText ? lpszText : L"";
    ShowTexts();
    return TRUE;
}

CString CMFCToolBar::GetButtonText(int iIndex) const {
    const CMFCToolBarButton* button = GetButton(iIndex);
    return button ? button->m_strText : CString();
}

// Rebuilds all actions from the list; without a widget it does nothing and the list waits for
// Create.
void CMFCToolBar::AdjustLayout() {
    auto* toolBar = tresk::ui::WidgetOf<QToolBar>(m_hWnd);
    if (!toolBar) return;
    toolBar->clear();
    const HWND hWnd = m_hWnd;
    for (int index = 0; index < GetCount(); ++index) {
        const CMFCToolBarButton* button = GetButton(index);
        if (!button || button->IsSeparator()) {
            // An element that is no button also gets a separator, so that the indexes of actions
            // and buttons stay equal for ShowTexts.
            toolBar->addSeparator();
            continue;
        }
        QAction* action = toolBar->addAction(tresk::ui::ToQString(button->m_strText.View()));
        if (const auto* menuButton = dynamic_cast<const CMFCToolBarMenuButton*>(button);
            menuButton && !menuButton->GetCommands().IsEmpty()) {
            auto* menu = new QMenu(toolBar);
            tresk::ui::FillMenu(*menu, menuButton->GetCommands(), hWnd, 0);
            action->setMenu(menu);
            if (auto* tool = qobject_cast<QToolButton*>(toolBar->widgetForAction(action))) {
                // A click opens the menu at once; in this mode the tool button does not trigger
                // its own action, so no command is sent for it.
                tool->setPopupMode(QToolButton::InstantPopup);
            }
        }
        const UINT id = button->m_nID;
        QObject::connect(action, &QAction::triggered, tresk::ui::BridgeObject(),
                         [hWnd, id] { tresk::ui::SendCommand(hWnd, id); });
    }
}

// Brings the actions' texts up to date without rebuilding them. Entries inside a button's menu are
// not touched here.
void CMFCToolBar::ShowTexts() {
    auto* toolBar = tresk::ui::WidgetOf<QToolBar>(m_hWnd);
    if (!toolBar) return;
    const QList<QAction*> actions = toolBar->actions();
    // The list was changed without a layout, so indexes no longer match and everything is rebuilt.
    if (actions.size() != GetCount()) {
        AdjustLayout();
        return;
    }
    for (int index = 0; index < GetCount(); ++index) {
        const CMFCToolBarButton* button = GetButton(index);
        if (!button || button->IsSeparator()) continue;
        const QString text = tresk::ui::ToQString(button->m_strText.View());
        // Setting a new text can cause another paint, which calls this again; the comparison lets
        // that second pass end without a change.
        if (actions[index]->text() != text) actions[index]->setText(text);
    }
}

LRESULT CMFCToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The buttons' texts may have been changed directly (a translation
    // does); the toolbar shows them when it paints.
    if (message == WM_PAINT) ShowTexts();
    return CWnd::WindowProc(message, wParam, lParam);
}
