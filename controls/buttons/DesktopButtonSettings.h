// What every CDesktopButton of the process shares: the distances of images
// and captions from the left edge and the application's main window, taken
// when the first button is made. Internal to the library.
#pragma once

#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::controls {

int BitmapBorderDistance();
int TextBorderDistance();
// Takes the main window on the first call: the calling thread's, else the
// foreground window.
void NoteMainWindow();
HWND ButtonsMainWindow();

}  // namespace tresk::controls
