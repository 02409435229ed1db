// The library's own drawing of popup menus: entries with images (a bitmap's
// transparent colour is the menu's bitmap background, or its alpha channel),
// a title strip in two colours above the entries, and a look that popups
// share. Menus are shown with Qt; tests take their picture.
// Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class QImage;

namespace tresk::ui {

// The bitmap background of a menu that has no transparent colour: its
// images' alpha channel counts.
inline constexpr COLORREF kNoBitmapBackground = 0xFF000000;

// The colour whose pixels are transparent in the images of the menu's
// entries; 0xFF000000 for none (the images' alpha channel counts). FALSE for
// a handle that is no menu.
TRESK_TESTABLE BOOL SetMenuBitmapBackground(HMENU menu, COLORREF color);
// The title strip shown above the entries of the menu's popup, its text in
// `textColor` on a gradient from `leftColor` to `rightColor`; an empty text
// shows none.
TRESK_TESTABLE BOOL SetMenuTitle(HMENU menu, const CString& title, COLORREF textColor, COLORREF leftColor,
                                 COLORREF rightColor);
// The image shown beside an entry; null for none. Not owned: the bitmap must
// live as long as the menu is shown.
TRESK_TESTABLE BOOL SetMenuItemImage(HMENU menu, UINT item, BOOL byPosition, HBITMAP image);

// How popups are drawn: the style (kFlatMenuStyle shades the image column
// and frames the entry under the mouse; any other the platform's style) and
// whether the entry under the mouse takes the title strip's colours.
inline constexpr int kFlatMenuStyle = 8;
struct MenuLook {
    int style = 0;
    bool titleColoredHighlight = false;
};
TRESK_TESTABLE MenuLook SetMenuLook(MenuLook look);

class ScopedMenuLook {
public:
    explicit ScopedMenuLook(MenuLook look) : m_previous(SetMenuLook(look)) {}
    ~ScopedMenuLook() { SetMenuLook(m_previous); }
    ScopedMenuLook(const ScopedMenuLook&) = delete;
    ScopedMenuLook& operator=(const ScopedMenuLook&) = delete;

private:
    MenuLook m_previous;
};

// The colour moved `percent` of the way to white.
TRESK_TESTABLE COLORREF BleachColor(int percent, COLORREF color);

// The popup's picture as it opens in the current look, the entry of the
// command `hotCommand` under the mouse (0: none). A null image for a handle
// that is no menu.
TRESK_TESTABLE QImage PopupMenuImage(HMENU menu, UINT hotCommand = 0);

}  // namespace tresk::ui
