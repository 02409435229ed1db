// Module file paths. Linux has no short names, so the path from the loader is
// already the long form stored on disk.
#include <tresk/core/startup/ModulePaths.h>

#include <tresk/platform/system/Module.h>

CString GetModuleFilePath(HINSTANCE module) { return tresk::modules::ModuleFilePath(module); }

CString GetModuleDirectory(HINSTANCE module) {
    const CString path = GetModuleFilePath(module);
    const int slash = path.ReverseFind(L'/');
    return slash < 0 ? path : path.Left(slash + 1);
}
