// The state of the keyboard and the mouse as the input messages report it.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

// Negative (high bit set) while the key or mouse button is held, as of the
// input message being handled.
TRESK_API SHORT GetKeyState(int virtualKey);
TRESK_API SHORT GetAsyncKeyState(int virtualKey);
// The cursor's position on the screen.
TRESK_API BOOL GetCursorPos(POINT* point);
