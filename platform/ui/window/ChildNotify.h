// Which child control a message to its parent is about, for passing it back
// to the child. Internal to the library.
#pragma once

#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::ui {

// The control a WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM or
// WM_CTLCOLOR... to `parent` is about; null for other messages.
HWND NotifyingChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tresk::ui
