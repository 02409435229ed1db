// The online part of the library files manager's one-time start-up: reading
// the user's online mode and, when online, loading the list of library
// servers. It comes with the HTTP client; until then the start-up runs the
// part installed here, and by default there is none: the manager works
// offline, with no server known, and reports files loose or in the archives
// beside them only. Internal to the library.
#pragma once

#include <functional>

#include <tresk/platform/base/Export.h>

namespace tresk::libraryfiles {

// Runs the online part of the start-up.
using OnlineStartUp = std::function<void()>;

// Installs the online part (an empty function: none) and returns the one before.
TRESK_TESTABLE OnlineStartUp ReplaceOnlineStartUp(OnlineStartUp startUp);

// Runs the installed online part, when one is.
void RunOnlineStartUp();

}  // namespace tresk::libraryfiles
