// persistenWnd: a window's screen rectangle kept as a short text in a
// registry value ("top=%i, bottom=%i, left=%i, right=%i", or "top=%i,
// left=%i" for the position alone), and the window put back there when it is
// made again, unless its title bar would lie off every monitor. The values
// are read and written through RegistryUtils.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/system/registry/RegistryTypes.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

class CWnd;

namespace persistenWnd {

// Stores the window's rectangle: the full form when `mode` has the bit 2,
// the position when it is 1 (the full form again once a value holds it).
TRESK_API bool StoreWndPosition(const CWnd* wnd, HKEY root, const wchar_t* key, const wchar_t* value, int mode);
// Moves the window to the stored rectangle; true only when it was moved.
// `form` receives 3 for a full rectangle, 1 for a position, 0 for no usable
// value. A dialog without a stored value is centred when its parent is
// enabled; one without a sizing border keeps its size; with `keepInParent` a
// window that would lie off its parent is centred on it.
TRESK_API bool RestoreWndPosition(CWnd* wnd, HKEY root, const wchar_t* key, const wchar_t* value, bool keepInParent,
                                  int& form);
// Whether a window at `rect` would show its title bar on a monitor (or, where
// no monitor says so, on the primary screen's work area); `wnd` is not used.
TRESK_API bool IsTitleBarVisible(const CWnd* wnd, const CRect& rect);

}  // namespace persistenWnd

// persistenWnd::StoreWndPosition with mode 1.
TRESK_API bool StoreWndPosition(const CWnd* wnd, HKEY root, const wchar_t* key, const wchar_t* value);
// persistenWnd::RestoreWndPosition without the form.
TRESK_API bool RestoreWndPosition(CWnd* wnd, HKEY root, const wchar_t* key, const wchar_t* value, bool keepInParent);
