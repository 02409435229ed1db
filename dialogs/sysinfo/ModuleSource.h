// Where the system-information dialog takes its modules from: GetModuleList,
// unless a test put a fixed list in its place. Internal to the library.
#pragma once

#include <tresk/dialogs/sysinfo/ModuleList.h>
#include <tresk/platform/base/Export.h>

namespace tresk::dialogs {

using ModuleListFunction = int (*)(CArray<tModuleInfo, const tModuleInfo&>& list);

// Installs `source` (null: GetModuleList) for the dialogs opened later and
// returns the one installed before. For the interface thread.
TRESK_TESTABLE ModuleListFunction SetDialogModuleSource(ModuleListFunction source);

}  // namespace tresk::dialogs
