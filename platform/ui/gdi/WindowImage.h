// Pictures of windows: any window, drawn as it would be on the screen (its
// client area for a top-level window), also without a display.
// Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class QImage;

namespace tresk::ui {

// The window's picture; a null image for a stale handle.
TRESK_TESTABLE QImage GrabWindowImage(HWND hWnd);
// Writes the picture as a PNG file (the path may use '\'); FALSE when the
// window is gone or the file cannot be written.
TRESK_TESTABLE BOOL SaveWindowImage(HWND hWnd, const wchar_t* pngPath);

}  // namespace tresk::ui
