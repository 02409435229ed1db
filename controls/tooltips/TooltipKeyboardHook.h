// The keyboard hook of the rich tooltips that close on a key press: one list
// of open tooltips and one thread keyboard hook for the process, both under
// one lock. Internal to the library.
#pragma once

#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::tooltips {

// Lists the window and installs the hook when none is installed.
void InstallTooltipHook(HWND tooltip);
// Drops the window's entries; the hook goes with the last one.
void RemoveTooltipHook(HWND tooltip);

}  // namespace tresk::tooltips
