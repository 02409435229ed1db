// Menu records, the system's menu functions, popup menus on QMenu, and CMenu.
#include <tresk/platform/ui/menus/Menu.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <tresk/platform/system/ReplaceableFunction.h>
#include <tresk/platform/ui/menus/MenuRecord.h>
#include <tresk/platform/ui/window/HandleTable.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowRecord.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::ui {
namespace {

using MenuTable = HandleTable<HMENU, MenuRecord, std::recursive_mutex>;

// The one table behind all menu handles. It is allocated once and never deleted, so it can still
// be used while other static objects are being destroyed. Lookups hand out shared pointers, so a
// record in use outlives the removal of its handle.
MenuTable& Table() {
    static auto* table = new MenuTable(0x50010);
    return *table;
}

HMENU Create(bool popup) {
    auto record = std::make_shared<MenuRecord>();
    record->popup = popup;
    return Table().Add(std::move(record));
}

// The item `position` names: a position, or a command id searched in the
// menu and its submenus. Gives the menu that holds it.
struct Located {
    std::shared_ptr<MenuRecord> menu;
    std::size_t index;
};

// By position, only the given menu is looked at. By command, the menu's own items are tried before
// its submenus are searched depth first, so id 100 at position 5 wins over id 100 inside a submenu
// at position 0. The depth limit ends the search when menus contain each other in a loop.
std::optional<Located> Locate(HMENU menu, UINT position, bool byPosition, int depth = 0) {
    const auto record = Table().Find(menu);
    if (!record || depth > 64) return std::nullopt;
    if (byPosition) {
        if (position >= record->items.size()) return std::nullopt;
        return Located{record, position};
    }
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        const MenuItem& item = record->items[i];
        // Submenu items and separators never match a command id; they can be reached by position
        // only.
        if (!item.submenu && item.id == position && !(item.type & MFT_SEPARATOR)) return Located{record, i};
    }
    for (const MenuItem& item : record->items) {
        if (item.submenu) {
            if (auto found = Locate(item.submenu, position, false, depth + 1)) return found;
        }
    }
    return std::nullopt;
}

// Splits the single flags word into the item's type and state. Flags outside the two masks, such
// as MF_BYPOSITION, are dropped, and a separator's text is ignored. MF_POPUP decides whether the
// value is a menu handle or a command id; with a handle, the id stays 0.
MenuItem ItemFromFlags(UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
    MenuItem item;
    item.type = flags & MF_OWNERDRAW;
    if (flags & MF_SEPARATOR) {
        item.type |= MFT_SEPARATOR;
    } else {
        item.text = text ? CString(text) : CString();
    }
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    if (flags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
    } else {
        item.id = static_cast<UINT>(idOrSubmenu);
    }
    return item;
}

void DestroyTree(HMENU menu, int depth = 0) {
    // The record leaves the table before its submenus are visited. A submenu that is reached
    // twice, or that leads back to this menu, is then no longer found, and the recursion ends
    // there.
    const std::shared_ptr<MenuRecord> record = Table().Remove(menu);
    if (!record) return;
    // The wrapper from CMenu::FromHandle dies with the record. With its handle still set, its
    // destructor would call DestroyMenu for this menu again.
    if (record->temporary) record->temporary->m_hMenu = nullptr;
    if (depth < 64) {
        for (const MenuItem& item : record->items) {
            if (item.submenu) DestroyTree(item.submenu, depth + 1);
        }
    }
}

detail::ReplaceableFunction<PopupMenuChooser>& Chooser() {
    static auto* chooser = new detail::ReplaceableFunction<PopupMenuChooser>;
    return *chooser;
}

}  // namespace

std::shared_ptr<MenuRecord> FindMenuRecord(HMENU menu) { return Table().Find(menu); }

// Gives back the chooser installed until now, which ScopedPopupMenuChooser keeps and restores when
// it goes out of scope.
PopupMenuChooser SetPopupMenuChooser(PopupMenuChooser chooser) { return Chooser().Replace(std::move(chooser)); }

}  // namespace tresk::ui

using namespace tresk::ui;

HMENU CreateMenu() { return Create(false); }

HMENU CreatePopupMenu() { return Create(true); }

BOOL DestroyMenu(HMENU menu) {
    // DestroyTree ignores unknown handles silently, so the check for the return value has to come
    // first.
    if (!Table().Find(menu)) return FALSE;
    DestroyTree(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return Table().Find(menu) ? TRUE : FALSE; }

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
    const auto record = Table().Find(menu);
    // A popup item needs a live menu other than the one it goes into. Longer loops, where A holds
    // B and B holds A, are not detected here; the depth limits of the recursive walks deal with
    // them.
    if (!record || ((flags & MF_POPUP) &&
                    (!Table().Find(reinterpret_cast<HMENU>(idOrSubmenu)) || reinterpret_cast<HMENU>(idOrSubmenu) == menu))) {
        return FALSE;
    }
    MenuItem item = ItemFromFlags(flags, idOrSubmenu, text);
    const auto guard = Table().Lock();
    std::size_t index = record->items.size();
    if (flags & MF_BYPOSITION) {
        // A position past the end is clamped and so appends.
        index = std::min<std::size_t>(position, record->items.size());
    } else if (position != static_cast<UINT>(-1)) {
        // By command: before the item with that id in this menu, else at the
        // end.
        for (std::size_t i = 0; i < record->items.size(); ++i) {
            // Unlike Locate, this looks at the menu's own items only; an id found just in a
            // submenu leaves the index at the end.
            if (!record->items[i].submenu && record->items[i].id == position) {
                index = i;
                break;
            }
        }
    }
    record->items.insert(record->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
    // Position -1 is the largest UINT, which InsertMenuW clamps to the item count: in a menu of 3
    // items the new one gets index 3. MF_BYPOSITION is added so that this holds whatever the
    // caller's flags say.
    return InsertMenuW(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idOrSubmenu, text);
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
    const auto found = Locate(menu, position, flags & MF_BYPOSITION);
    if (!found) return FALSE;
    // The item is replaced as a whole, so its data and bitmap go back to their defaults instead of
    // carrying over.
    found->menu->items[found->index] = ItemFromFlags(flags, idOrSubmenu, text);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    const auto found = Locate(menu, position, flags & MF_BYPOSITION);
    if (!found) return FALSE;
    // For a command id the holding menu may be a submenu of `menu`, so the erase must go through
    // the located record.
    found->menu->items.erase(found->menu->items.begin() + static_cast<std::ptrdiff_t>(found->index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    const auto found = Locate(menu, position, flags & MF_BYPOSITION);
    if (!found) return FALSE;
    // The handle is read before the erase, which destroys the item. Since Locate by command skips
    // submenu items, a submenu is destroyed here only when the item is named by position.
    const HMENU submenu = found->menu->items[found->index].submenu;
    found->menu->items.erase(found->menu->items.begin() + static_cast<std::ptrdiff_t>(found->index));
    if (submenu) DestroyMenu(submenu);
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    const auto record = Table().Find(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const auto record = Table().Find(menu);
    if (!record || position < 0 || static_cast<std::size_t>(position) >= record->items.size()) return static_cast<UINT>(-1);
    const MenuItem& item = record->items[static_cast<std::size_t>(position)];
    return item.submenu ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const auto record = Table().Find(menu);
    if (!record || position < 0 || static_cast<std::size_t>(position) >= record->items.size()) return nullptr;
    return record->items[static_cast<std::size_t>(position)].submenu;
}

// Without a buffer the result is the full text length, not counting the terminator. With one, at
// most maxCount - 1 characters are copied and a terminator is added: "Open" with maxCount 3 gives
// "Op" and returns 2. A result of 0 means either empty text or no such item.
int GetMenuStringW(HMENU menu, UINT item, wchar_t* buffer, int maxCount, UINT flags) {
    const auto found = Locate(menu, item, flags & MF_BYPOSITION);
    if (!found) return 0;
    const CString& text = found->menu->items[found->index].text;
    if (!buffer || maxCount <= 0) return text.GetLength();
    const int copied = std::min(text.GetLength(), maxCount - 1);
    std::copy_n(text.GetString(), copied, buffer);
    buffer[copied] = L'\0';
    return copied;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    const auto found = Locate(menu, item, flags & MF_BYPOSITION);
    // This value has all bits set, so callers must compare with -1 before testing single flags.
    if (!found) return static_cast<UINT>(-1);
    const MenuItem& entry = found->menu->items[found->index];
    UINT state = entry.state | (entry.type & MFT_SEPARATOR ? MF_SEPARATOR : 0);
    // A submenu's item count goes above the low byte: 3 items add 0x300 to MF_POPUP, giving 0x310.
    // A submenu handle that no longer exists counts as -1 and is raised to 0, as the shift would
    // otherwise set all the upper bits.
    if (entry.submenu) state |= MF_POPUP | (static_cast<UINT>(std::max(GetMenuItemCount(entry.submenu), 0)) << 8);
    return state;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    const auto found = Locate(menu, item, check & MF_BYPOSITION);
    if (!found) return static_cast<DWORD>(-1);
    UINT& state = found->menu->items[found->index].state;
    const DWORD previous = state & MF_CHECKED;
    // Only the check bit is taken from `check`, which also carries MF_BYPOSITION; the item's other
    // state bits stay.
    state = (state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    const auto found = Locate(menu, item, enable & MF_BYPOSITION);
    if (!found) return -1;
    UINT& state = found->menu->items[found->index].state;
    const BOOL previous = static_cast<BOOL>(state & (MF_GRAYED | MF_DISABLED));
    // MF_ENABLED is 0, so enabling an item means clearing both bits and setting neither.
    state = (state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

// Works on the items of this menu alone, with `first` and `last` both included. For ids 10 to 12
// and check 11, items 10 and 12 lose their check mark and 11 gets it. If `check` names no item in
// the range, the range ends up unchecked and the result is FALSE.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    const bool byPosition = flags & MF_BYPOSITION;
    const auto record = Table().Find(menu);
    if (!record) return FALSE;
    bool checked = false;
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        MenuItem& item = record->items[i];
        const UINT key = byPosition ? static_cast<UINT>(i) : item.id;
        if (item.submenu || key < first || key > last) continue;
        const bool on = key == check;
        item.state = (item.state & ~MF_CHECKED) | (on ? MF_CHECKED : 0);
        if (on) {
            // The radio type stays on an item when a later call unchecks it; only the check bit
            // moves between the items.
            item.type |= MFT_RADIOCHECK;
            checked = true;
        }
    }
    return checked ? TRUE : FALSE;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info) {
    // The size must match exactly, so callers have to set cbSize before the call.
    if (!info || info->cbSize != sizeof(MENUITEMINFOW)) return FALSE;
    const auto found = Locate(menu, item, byPosition);
    if (!found) return FALSE;
    const MenuItem& entry = found->menu->items[found->index];
    if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) info->fType = entry.type;
    if (info->fMask & MIIM_STATE) info->fState = entry.state;
    if (info->fMask & MIIM_ID) info->wID = entry.id;
    if (info->fMask & MIIM_SUBMENU) info->hSubMenu = entry.submenu;
    if (info->fMask & MIIM_DATA) info->dwItemData = entry.data;
    if (info->fMask & MIIM_BITMAP) info->hbmpItem = entry.bitmap;
    // MIIM_TYPE asks for type and text together, while MIIM_FTYPE and MIIM_STRING ask for them
    // separately.
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
        const auto length = static_cast<UINT>(entry.text.GetLength());
        if (!info->dwTypeData || info->cch == 0) {
            // Without a buffer the caller learns the length.
            info->cch = length;
        } else {
            // On entry cch is the buffer size including the terminator, on return the number of
            // characters copied. The length reported without a buffer leaves the terminator out,
            // so a caller must allocate one more.
            const UINT copied = std::min(length, info->cch - 1);
            std::copy_n(entry.text.GetString(), copied, info->dwTypeData);
            info->dwTypeData[copied] = L'\0';
            info->cch = copied;
        }
    }
    return TRUE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
    if (!info || info->cbSize != sizeof(MENUITEMINFOW)) return FALSE;
    // This and the lookup below come before the first write, so a failed call leaves the item
    // unchanged. A null submenu passes and turns the entry back into an ordinary item.
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu && (!Table().Find(info->hSubMenu) || info->hSubMenu == menu)) return FALSE;
    const auto found = Locate(menu, item, byPosition);
    if (!found) return FALSE;
    MenuItem& entry = found->menu->items[found->index];
    if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) entry.type = info->fType;
    if (info->fMask & MIIM_STATE) entry.state = info->fState;
    if (info->fMask & MIIM_ID) entry.id = info->wID;
    if (info->fMask & MIIM_SUBMENU) entry.submenu = info->hSubMenu;
    if (info->fMask & MIIM_DATA) entry.data = info->dwItemData;
    if (info->fMask & MIIM_BITMAP) entry.bitmap = static_cast<HBITMAP>(info->hbmpItem);
    // With MIIM_TYPE a separator keeps its stored text, as dwTypeData is not read for it. The text
    // is read up to its terminator; cch plays no part.
    if ((info->fMask & MIIM_STRING) || ((info->fMask & MIIM_TYPE) && !(info->fType & MFT_SEPARATOR))) {
        entry.text = info->dwTypeData ? CString(info->dwTypeData) : CString();
    }
    return TRUE;
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
    if (!info || info->cbSize != sizeof(MENUITEMINFOW)) return FALSE;
    const auto record = Table().Find(menu);
    if (!record) return FALSE;
    std::size_t index = record->items.size();
    if (byPosition) {
        index = std::min<std::size_t>(item, record->items.size());
    } else if (const auto found = Locate(menu, item, false); found && found->menu == record) {
        index = found->index;
    }
    // A blank item goes in first so that SetMenuItemInfoW can check and fill it by position. If it
    // refuses, for example because the submenu is `menu` itself, the blank item is taken out
    // again.
    record->items.insert(record->items.begin() + static_cast<std::ptrdiff_t>(index), MenuItem{});
    if (!SetMenuItemInfoW(menu, static_cast<UINT>(index), TRUE, info)) {
        record->items.erase(record->items.begin() + static_cast<std::ptrdiff_t>(index));
        return FALSE;
    }
    return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    const auto record = Table().Find(menu);
    if (!record) return FALSE;
    // Clearing all items first leaves at most one default. It also means that the old default is
    // gone even when the lookup below fails.
    for (MenuItem& entry : record->items) entry.state &= ~MF_DEFAULT;
    if (item == static_cast<UINT>(-1)) return TRUE;
    const auto found = Locate(menu, item, byPosition != 0);
    if (!found || found->menu != record) return FALSE;
    found->menu->items[found->index].state |= MF_DEFAULT;
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!Table().Find(menu) || !IsWindow(owner)) return FALSE;
    SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
    // Sent, not posted, so the owner can still change the items before the popup is shown or the
    // chooser is asked.
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    const POINT point{x, y};
    const auto chooser = Chooser().Current();
    const UINT chosen = chooser ? (*chooser)(menu, point, owner) : ShowPopupMenu(menu, point, owner, flags);
    // The owner's handlers may have destroyed the window while the menu was open, so it is checked
    // again.
    if (IsWindow(owner)) SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    // Posted, so the owner handles the command after this function has returned. The zero high
    // word marks it as coming from a menu.
    if (chosen && !(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen ? TRUE : FALSE;
}

HMENU GetMenu(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    // Child windows have no menu bar, so they report null here, and SetMenu refuses them.
    return (record && !record->IsChild()) ? record->menu : nullptr;
}

BOOL SetMenu(HWND hWnd, HMENU menu) {
    const WindowPointer record = FindWindowRecord(hWnd);
    // A null menu is accepted and takes the menu bar away.
    if (!record || record->IsChild() || (menu && !Table().Find(menu))) return FALSE;
    record->menu = menu;
    // The menu bar takes its height from the client area.
    SyncWidgetGeometry(*record);
    return TRUE;
}

// Draws nothing; it only reports whether the window exists.
BOOL DrawMenuBar(HWND hWnd) { return IsWindow(hWnd); }

CMenu::~CMenu() {
    if (m_hMenu) ::DestroyMenu(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU menu) {
    const auto record = Table().Find(menu);
    if (!record) return nullptr;
    // Each record keeps a single wrapper, made on first use, so repeated calls give the same
    // pointer. The record owns it: callers must not delete it or keep it after the menu is
    // destroyed.
    if (!record->temporary) {
        record->temporary = std::make_unique<CMenu>();
        record->temporary->m_hMenu = menu;
    }
    return record->temporary.get();
}

BOOL CMenu::Attach(HMENU menu) {
    // A CMenu that already holds a menu refuses another; call Detach or DestroyMenu first.
    if (m_hMenu || !IsMenu(menu)) return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    const HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }

BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    // Detach clears the handle first, so the destructor cannot destroy the menu a second time. If
    // this object is the wrapper from FromHandle, it can be deleted during the call, so its
    // members must not be used afterwards.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const wchar_t* lpszNewItem) {
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const wchar_t* lpszNewItem) {
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const wchar_t* lpszNewItem) {
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

// An unknown menu's count of -1 becomes the largest UINT here, so it must be ruled out before the
// result is used as a loop bound.
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }

UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    // The first call only measures; the extra character in the second is for the terminator.
    // "Save" measures 4, gets a buffer of 5 and is cut back to 4. A missing item gives 0 both
    // times and leaves an empty string.
    const int length = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    const int copied = ::GetMenuStringW(m_hMenu, nIDItem, rString.GetBufferSetLength(length + 1), length + 1, nFlags);
    rString.ReleaseBufferSetLength(copied);
    return copied;
}

int CMenu::GetMenuString(UINT nIDItem, wchar_t* lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    // A missing item's -1 turns into the largest UINT, so compare with static_cast<UINT>(-1).
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, MENUITEMINFOW* lpMenuItemInfo, BOOL fByPos) {
    // The wrapper takes the by-position flag last, but the function it calls expects it before the
    // info pointer.
    return ::GetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetMenuItemInfo(UINT uItem, MENUITEMINFOW* lpMenuItemInfo, BOOL fByPos) {
    return ::SetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::InsertMenuItem(UINT uItem, MENUITEMINFOW* lpMenuItemInfo, BOOL fByPos) {
    return ::InsertMenuItemW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    // A null pWnd passes a null owner, and the menu is shown only for an owner that is an existing
    // window.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}

// The result is the record's shared wrapper, not necessarily the CMenu that was given to SetMenu.
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
