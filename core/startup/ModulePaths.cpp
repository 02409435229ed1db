// Module file paths. Linux has no short names, so the path from the loader is
// already the long form stored on disk.
#include <tresk/core/startup/ModulePaths.h>

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/system/Module.h>

CString GetModuleFilePath(HINSTANCE module) { return tresk::modules::ModuleFilePath(module); }

CString GetModuleDirectory(HINSTANCE module) {
    const CString path = GetModuleFilePath(module);
    const int slash = path.ReverseFind(L'/');
    return slash < 0 ? path : path.Left(slash + 1);
}

namespace tresk::modules {
namespace {

// The name of a shared library's file without "lib", ".so" and its version;
// false for a file name that is no shared library's.
bool SharedLibraryName(const CString& fileName, CString& moduleName) {
    int end = fileName.GetLength();
    // Strip a version suffix of dot-separated numbers.
    for (int i = end - 1; i >= 0; --i) {
        const wchar_t c = fileName[i];
        if (c == L'.') {
            if (i + 1 == end) break;
            end = i;
        } else if (c < L'0' || c > L'9') {
            break;
        }
    }
    if (end < 3 || fileName.Mid(end - 3, 3) != L".so") return false;
    moduleName = fileName.Left(end - 3);
    if (moduleName.Left(3) == L"lib") moduleName.Delete(0, 3);
    return !moduleName.IsEmpty();
}

}  // namespace

bool IsSharedLibraryFileName(const CString& fileName) {
    CString name;
    return SharedLibraryName(fileName, name);
}

CString ModuleShortName(const CString& fileName) {
    CString name;
    if (!SharedLibraryName(fileName, name)) name = CFilePath(fileName).GetShortFileName();
    const int underscore = name.Find(L'_');
    return underscore > 0 ? name.Left(underscore) : name;
}

}  // namespace tresk::modules
