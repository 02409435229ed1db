// Internal to the library. Starting the registry tool, tresk-reg, which the
// machine-wide fallback of CRegUtil runs on a registry script.
#pragma once

#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::registry {

// The tool's path: TRESK_REG_TOOL when set, else tresk-reg where the
// installation puts it beside the library.
CString RegistryToolPath();
// Starts the tool through the process launcher with `arguments` as its
// argument vector (never through a shell) and waits at most
// `waitMilliseconds` for it to end, leaving it to run when it takes longer;
// false when it could not be started.
bool RunRegistryTool(const std::vector<CString>& arguments, DWORD waitMilliseconds);

}  // namespace tresk::registry
