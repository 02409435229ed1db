// The state of a combo box's parts (CB_GETCOMBOBOXINFO): the places of its
// selection field and button, and whether the button is pressed.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/WindowTypes.h>

inline constexpr UINT CB_GETCOMBOBOXINFO = 0x0164;
inline constexpr DWORD STATE_SYSTEM_PRESSED = 0x8;

struct COMBOBOXINFO {
    DWORD cbSize;
    RECT rcItem;
    RECT rcButton;
    // STATE_SYSTEM_PRESSED while a mouse button holds the box's button down.
    DWORD stateButton;
    HWND hwndCombo;
    HWND hwndItem;
    // The dropped list has no window of its own: the box stands for it.
    HWND hwndList;
};
using PCOMBOBOXINFO = COMBOBOXINFO*;

// FALSE for a window that is no combo box or a record whose cbSize is not
// sizeof(COMBOBOXINFO).
TRESK_API BOOL GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi);
