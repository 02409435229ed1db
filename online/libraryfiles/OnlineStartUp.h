// The online part of the library files manager's one-time start-up: reading
// the user's online mode ("ONLINEMODE" below the per-user key
// "Software\Kovena GmbH\Connectivity\Downloadman"; absent means online) and,
// when online, loading the list of library servers through the HTTP client.
// The server list is kept in "kovLibraryFilesManager/" of the private
// temporary folder and serves when the server cannot be reached. Tests may
// install a start-up of their own. Internal to the library.
#pragma once

#include <functional>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::libraryfiles {

// Runs the online part of the start-up.
using OnlineStartUp = std::function<void()>;

// Installs the online part (an empty function: none) and returns the one
// before. The one installed at first is InitOnlineMode.
TRESK_TESTABLE OnlineStartUp ReplaceOnlineStartUp(OnlineStartUp startUp);

// Runs the installed online part at the manager's first call only.
void StartOnce();
// Runs the installed online part again (and marks the start-up as done).
void StartAgain();

// Reads the online mode and, when it is not 0, loads the server list; the
// result (1 or 0) is stored when the mode was absent.
TRESK_TESTABLE void InitOnlineMode();

// Downloads the server list (only when newer than the cached copy) and reads
// the cached copy into the known servers; false when there is none.
TRESK_TESTABLE bool LoadServerList();

// The address the server list is downloaded from; returns the one before.
TRESK_TESTABLE CString ReplaceServerListAddress(const CString& address);

// The library root: the machine's environment value "CommonLib" with '/'
// appended; empty when it is not set.
CString LibraryRoot();

}  // namespace tresk::libraryfiles
