// The Qt application behind the window layer. Windows live on the thread that
// runs it, the interface thread; a window function called when the process
// has no application creates one, on the offscreen platform when there is
// no display. Internal to the library.
#pragma once

namespace tresk::ui {

// True when windows can be made on the calling thread: the application exists
// (made now if needed) and the calling thread runs it.
bool EnsureApplication();
// Whether the application exists and the calling thread runs it; never makes
// one.
bool IsInterfaceThread();

}  // namespace tresk::ui
