// The work area (the screen without panels) of the monitor nearest a point.
// Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::ui {

TRESK_TESTABLE RECT WorkAreaNearest(POINT point);

}  // namespace tresk::ui
