// Internal to the library. The one place that turns SQLite's results into the
// framework's error numbers for the registry store.
#pragma once

#include <tresk/platform/base/Types.h>

namespace tresk::registry {

// ERROR_SUCCESS for SQLITE_OK, SQLITE_ROW and SQLITE_DONE.
DWORD ErrorOfResult(int result);

}  // namespace tresk::registry
