// The state of the keyboard and the mouse as the input messages report it.
#pragma once

#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

// Negative (high bit set) while the key or mouse button is held, as of the
// input message being handled.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
// The cursor's position on the screen.
BOOL GetCursorPos(POINT* point);
