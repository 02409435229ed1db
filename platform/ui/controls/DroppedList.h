// The dropped list of a combo box as a window of its own: its place on the
// screen, moving it, and the monitor it lies on. Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::ui {

// The dropped list's rectangle in screen coordinates (also while hidden);
// false for a window that is no combo box.
TRESK_TESTABLE bool DroppedListRect(HWND combo, RECT* rect);
// Moves and sizes the dropped list; false for a window that is no combo box.
TRESK_TESTABLE bool MoveDroppedList(HWND combo, const RECT& rect);
// The rectangle of the monitor nearest to the point (not its work area).
TRESK_TESTABLE RECT MonitorRectNear(POINT point);

}  // namespace tresk::ui
