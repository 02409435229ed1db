// Finding the registry tool and starting it through the process launcher.
#include <tresk/core/registry/RegistryTool.h>

#include <cstdlib>
#include <string>

#include <tresk/core/startup/App.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/ProcessLauncher.h>

namespace tresk::registry {

CString RegistryToolPath() {
    if (const char* tool = std::getenv("TRESK_REG_TOOL"); tool && tool[0]) {
        return CString(std::wstring_view(files::FromFileName(tool)));
    }
    // Installed, the tool lies at the same place relative to the library
    // wherever the installation was moved.
    return GetModuleDirectory(ghLibInstance) + TRESK_TOOLS_FROM_LIBRARY L"/tresk-reg";
}

bool RunRegistryTool(const std::vector<CString>& arguments, DWORD waitMilliseconds) {
    processes::LaunchRequest request{std::wstring(RegistryToolPath().View()), {}, {}};
    for (const CString& argument : arguments) request.arguments.emplace_back(argument.View());
    const std::unique_ptr<processes::ChildProcess> tool = processes::StartProgram(request);
    if (!tool) return false;
    tool->WaitForExit(waitMilliseconds);
    return true;
}

}  // namespace tresk::registry
