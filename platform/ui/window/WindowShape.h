// Windows cut to a shape: a rounded rectangle, optionally united with a
// triangle (a balloon's tail). Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::ui {

// Shows only the part of the window inside `body` (window coordinates, with
// corners rounded by `radius`; 0 keeps them square) and, when `triangle` is
// given, its three points. The shape is applied only when it differs from
// the one applied last. False for a handle that names no window.
TRESK_TESTABLE bool SetWindowShape(HWND hWnd, const RECT& body, int radius, const POINT* triangle);

}  // namespace tresk::ui
