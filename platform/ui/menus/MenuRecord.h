// The layer's record of one menu: its items and how its popup is drawn.
// Internal to the library.
#pragma once

#include <memory>
#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/menus/DrawnMenu.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CMenu;

namespace tresk::ui {

struct MenuItem {
    UINT type = 0;
    UINT state = 0;
    UINT id = 0;
    HMENU submenu = nullptr;
    ULONG_PTR data = 0;
    CString text;
    // The item's image (MIIM_BITMAP); not owned.
    HBITMAP bitmap = nullptr;
};

// The coloured strip above a popup's items.
struct MenuTitle {
    CString text;
    COLORREF textColor = 0;
    COLORREF leftColor = 0;
    COLORREF rightColor = 0;
};

struct MenuRecord {
    bool popup = false;
    std::vector<MenuItem> items;
    std::unique_ptr<CMenu> temporary;
    // Pixels of this colour are transparent in the items' bitmaps.
    COLORREF bitmapBackground = kNoBitmapBackground;
    MenuTitle title;
};

// The record of a menu handle; null for any other handle.
std::shared_ptr<MenuRecord> FindMenuRecord(HMENU menu);

// Shows the popup with Qt at a screen point, aligned to it as the TPM_
// alignment flags say, and gives the chosen command id (0 when it is
// dismissed); submenus send the owner WM_INITMENUPOPUP.
UINT ShowPopupMenu(HMENU menu, POINT point, HWND owner, UINT flags);

}  // namespace tresk::ui
