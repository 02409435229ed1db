// Menus: the system's menu functions over the layer's menu records, popup
// menus shown with Qt (or, in tests, answered by a chooser that picks an item
// without a person), and CMenu. Items are found by command id (searching
// submenus too) or by position.
#pragma once

#include <functional>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;

inline constexpr UINT MF_INSERT = 0x0;
inline constexpr UINT MF_CHANGE = 0x80;
inline constexpr UINT MF_BYCOMMAND = 0x0;
inline constexpr UINT MF_BYPOSITION = 0x400;
inline constexpr UINT MF_STRING = 0x0;
inline constexpr UINT MF_ENABLED = 0x0;
inline constexpr UINT MF_GRAYED = 0x1;
inline constexpr UINT MF_DISABLED = 0x2;
inline constexpr UINT MF_UNCHECKED = 0x0;
inline constexpr UINT MF_CHECKED = 0x8;
inline constexpr UINT MF_POPUP = 0x10;
inline constexpr UINT MF_MENUBARBREAK = 0x20;
inline constexpr UINT MF_MENUBREAK = 0x40;
inline constexpr UINT MF_HILITE = 0x80;
inline constexpr UINT MF_OWNERDRAW = 0x100;
inline constexpr UINT MF_SEPARATOR = 0x800;
inline constexpr UINT MF_DEFAULT = 0x1000;

inline constexpr UINT MFT_STRING = 0x0;
inline constexpr UINT MFT_RADIOCHECK = 0x200;
inline constexpr UINT MFT_SEPARATOR = 0x800;
inline constexpr UINT MFS_ENABLED = 0x0;
inline constexpr UINT MFS_UNCHECKED = 0x0;
inline constexpr UINT MFS_GRAYED = 0x3;
inline constexpr UINT MFS_DISABLED = 0x3;
inline constexpr UINT MFS_CHECKED = 0x8;
inline constexpr UINT MFS_HILITE = 0x80;
inline constexpr UINT MFS_DEFAULT = 0x1000;

inline constexpr UINT MIIM_STATE = 0x1;
inline constexpr UINT MIIM_ID = 0x2;
inline constexpr UINT MIIM_SUBMENU = 0x4;
inline constexpr UINT MIIM_CHECKMARKS = 0x8;
inline constexpr UINT MIIM_TYPE = 0x10;
inline constexpr UINT MIIM_DATA = 0x20;
inline constexpr UINT MIIM_STRING = 0x40;
inline constexpr UINT MIIM_BITMAP = 0x80;
inline constexpr UINT MIIM_FTYPE = 0x100;

inline constexpr UINT TPM_RECURSE = 0x1;
inline constexpr UINT TPM_LEFTBUTTON = 0x0;
inline constexpr UINT TPM_RIGHTBUTTON = 0x2;
inline constexpr UINT TPM_LEFTALIGN = 0x0;
inline constexpr UINT TPM_CENTERALIGN = 0x4;
inline constexpr UINT TPM_RIGHTALIGN = 0x8;
inline constexpr UINT TPM_TOPALIGN = 0x0;
inline constexpr UINT TPM_VCENTERALIGN = 0x10;
inline constexpr UINT TPM_BOTTOMALIGN = 0x20;
inline constexpr UINT TPM_NONOTIFY = 0x80;
inline constexpr UINT TPM_RETURNCMD = 0x100;

struct MENUITEMINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    void* hbmpChecked;
    void* hbmpUnchecked;
    ULONG_PTR dwItemData;
    wchar_t* dwTypeData;
    UINT cch;
    void* hbmpItem;
};
using MENUITEMINFO = MENUITEMINFOW;
using LPMENUITEMINFO = MENUITEMINFOW*;

TRESK_API HMENU CreateMenu();
TRESK_API HMENU CreatePopupMenu();
// Destroys the menu and its submenus.
TRESK_API BOOL DestroyMenu(HMENU menu);
TRESK_API BOOL IsMenu(HMENU menu);
TRESK_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text);
TRESK_API BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text);
TRESK_API BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text);
// Removes an item, keeping its submenu.
TRESK_API BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Removes an item and destroys its submenu.
TRESK_API BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
TRESK_API int GetMenuItemCount(HMENU menu);
// The item's command id; -1 for a submenu or a bad position.
TRESK_API UINT GetMenuItemID(HMENU menu, int position);
TRESK_API HMENU GetSubMenu(HMENU menu, int position);
TRESK_API int GetMenuStringW(HMENU menu, UINT item, wchar_t* buffer, int maxCount, UINT flags);
TRESK_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// The item's previous check or enable state; -1 when there is no such item.
TRESK_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
TRESK_API BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
TRESK_API BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
TRESK_API BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
TRESK_API BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
TRESK_API BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
TRESK_API BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// Shows a popup menu at a screen point for `owner` (its corner or the middle
// of an edge at the point, as the TPM_ alignment flags say), which gets
// WM_INITMENUPOPUP before and, without TPM_RETURNCMD or TPM_NONOTIFY, the
// chosen WM_COMMAND after. With TPM_RETURNCMD the result is the chosen id (0
// when dismissed); otherwise non-zero when an item was chosen.
TRESK_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
TRESK_API HMENU GetMenu(HWND hWnd);
TRESK_API BOOL SetMenu(HWND hWnd, HMENU menu);
TRESK_API BOOL DrawMenuBar(HWND hWnd);

namespace tresk::ui {

// Picks the command id a popup menu returns without showing it (0: the menu
// is dismissed). Installed for tests; an empty function shows real menus.
using PopupMenuChooser = std::function<UINT(HMENU menu, POINT point, HWND owner)>;
TRESK_API PopupMenuChooser SetPopupMenuChooser(PopupMenuChooser chooser);

class ScopedPopupMenuChooser {
public:
    explicit ScopedPopupMenuChooser(PopupMenuChooser chooser) : m_previous(SetPopupMenuChooser(std::move(chooser))) {}
    ~ScopedPopupMenuChooser() { SetPopupMenuChooser(std::move(m_previous)); }
    ScopedPopupMenuChooser(const ScopedPopupMenuChooser&) = delete;
    ScopedPopupMenuChooser& operator=(const ScopedPopupMenuChooser&) = delete;

private:
    PopupMenuChooser m_previous;
};

}  // namespace tresk::ui

class TRESK_API CMenu {
public:
    CMenu() = default;
    // A menu still attached is destroyed with its CMenu.
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    // A wrapper that lives as long as the menu and never destroys it.
    static CMenu* FromHandle(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const wchar_t* lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const wchar_t* lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const wchar_t* lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, wchar_t* lpString, int nMaxCount, UINT nFlags) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL GetMenuItemInfo(UINT uItem, MENUITEMINFOW* lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL SetMenuItemInfo(UINT uItem, MENUITEMINFOW* lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL InsertMenuItem(UINT uItem, MENUITEMINFOW* lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};
