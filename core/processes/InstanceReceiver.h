// The first instance's side of the instance endpoint: a Unix socket that
// lives as long as the process, whose requests are answered on the thread
// that opened it while that thread waits for messages. Only peers of the
// same user are heard, and only well-formed requests of bounded size.
// Internal to the library.
#pragma once

#include <tresk/core/processes/InstancePaths.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::processes {

// Listens at the endpoint (a socket a process that ended left behind is
// replaced) for requests to `mainWindow`: an activation restores and raises
// it and hands it the command line as WM_COPYDATA; a quit request posts it
// WM_QUIT. False when the endpoint cannot be made.
bool ListenAsFirstInstance(const InstancePaths& paths, HWND mainWindow);

}  // namespace tresk::processes
