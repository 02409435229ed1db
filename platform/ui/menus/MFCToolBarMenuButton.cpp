// CMFCToolBarMenuButton and its commands.
#include <tresk/platform/ui/menus/MFCToolBarMenuButton.h>

#include <tresk/platform/ui/menus/Menu.h>

namespace {

// Menus nest no deeper than this; a menu that holds itself ends here.
constexpr int kDeepestMenu = 32;

}  // namespace

CMFCToolBarMenuButton::CMFCToolBarMenuButton() = default;

CMFCToolBarMenuButton::CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, const wchar_t* lpszText,
                                             BOOL bUserButton)
    : CMFCToolBarButton(uiID, iImage, lpszText, bUserButton) {
    if (hMenu) CreateFromMenu(hMenu);
}

CMFCToolBarMenuButton::~CMFCToolBarMenuButton() { RemoveAllCommands(); }

void CMFCToolBarMenuButton::RemoveAllCommands() {
    // GetNext moves the position on before the returned button is deleted, so the walk never reads
    // a freed button. Deleting a menu button frees its own commands in turn.
    for (POSITION position = m_listCommands.GetHeadPosition(); position;) delete m_listCommands.GetNext(position);
    m_listCommands.RemoveAll();
}

void CMFCToolBarMenuButton::CopyFrom(const CMFCToolBarButton& src) {
    CMFCToolBarButton::CopyFrom(src);
    const auto* menuButton = dynamic_cast<const CMFCToolBarMenuButton*>(&src);
    // A plain button as source has no commands, so the present ones stay. Copying from itself must
    // stop here, because the next step would delete the commands about to be read.
    if (!menuButton || menuButton == this) return;
    RemoveAllCommands();
    for (POSITION position = menuButton->m_listCommands.GetHeadPosition(); position;) {
        const auto* command = dynamic_cast<const CMFCToolBarButton*>(menuButton->m_listCommands.GetNext(position));
        // Clone is virtual, so a nested menu button is copied with its whole subtree. A null entry
        // keeps its place.
        m_listCommands.AddTail(command ? command->Clone() : nullptr);
    }
}

CMFCToolBarButton* CMFCToolBarMenuButton::Clone() const {
    auto* copy = new CMFCToolBarMenuButton;
    copy->CopyFrom(*this);
    return copy;
}

void CMFCToolBarMenuButton::CreateFromMenu(HMENU hMenu) { FillFromMenu(hMenu, 0); }

void CMFCToolBarMenuButton::FillFromMenu(HMENU hMenu, int depth) {
    RemoveAllCommands();
    const int count = GetMenuItemCount(hMenu);
    // For an unknown menu handle the count is -1, so the loop is skipped and the list stays empty.
    for (int position = 0; position < count; ++position) {
        CString text;
        CMenu::FromHandle(hMenu)->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
        if (GetMenuState(hMenu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) {
            auto* separator = new CMFCToolBarButton;
            separator->m_nStyle = TBBS_SEPARATOR;
            m_listCommands.AddTail(separator);
            continue;
        }
        const HMENU submenu = GetSubMenu(hMenu, position);
        // A submenu's button gets id 0, since GetMenuItemID would give -1. No menu is passed to
        // the constructor: it would fill the button from depth 0 again, and the nesting limit
        // would never be reached.
        auto* command = new CMFCToolBarMenuButton(submenu ? 0 : GetMenuItemID(hMenu, position), nullptr, -1, text);
        if (submenu && depth < kDeepestMenu) command->FillFromMenu(submenu, depth + 1);
        m_listCommands.AddTail(command);
    }
}

HMENU CMFCToolBarMenuButton::CreateMenu() const {
    const HMENU menu = CreatePopupMenu();
    for (POSITION position = m_listCommands.GetHeadPosition(); position;) {
        const auto* command = dynamic_cast<const CMFCToolBarButton*>(m_listCommands.GetNext(position));
        if (!command) continue;
        if (command->IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (const auto* submenu = dynamic_cast<const CMFCToolBarMenuButton*>(command);
                   submenu && !submenu->m_listCommands.IsEmpty()) {
            // The new popup now hangs from its parent, so destroying the outermost menu destroys
            // it too.
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu->CreateMenu()), submenu->m_strText);
        } else {
            // Buttons made by FillFromMenu for ordinary items are menu buttons without commands,
            // so they end up here and keep their id.
            AppendMenuW(menu, MF_STRING, command->m_nID, command->m_strText);
        }
    }
    return menu;
}
