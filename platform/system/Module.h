// Module handles and the system's library loader. A module handle is the load
// address of an ELF object (the shared object or the program); the null
// handle names the main program.
#pragma once

#include <string>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::modules {

// The handle of the loaded object that contains `address`; null when no
// loaded object contains it.
TRESK_API HINSTANCE ModuleHandleFromAddress(const void* address);

// The full path of the module's file; empty for a handle that names no loaded
// object. The null handle gives the path of the program.
TRESK_TESTABLE CString ModuleFilePath(HMODULE module);

// The name of the program's file without its folder and extension: the
// caption of the library's message boxes.
TRESK_TESTABLE CString ProgramName();

// The file paths of the objects loaded in the process, the program's first,
// as the loader found them; objects without a file (the kernel's virtual
// object) are left out.
TRESK_TESTABLE std::vector<std::wstring> LoadedModulePaths();
// The same with each object's handle.
struct LoadedModule {
    HMODULE handle;
    std::wstring path;
};
TRESK_TESTABLE std::vector<LoadedModule> LoadedModules();

}  // namespace tresk::modules

namespace tresk::modules::detail {
// Each module that includes this header gets its own copy of this function
// (internal linkage), so the object containing its address is the module that
// asks. The handle is looked up once per translation unit.
[[maybe_unused]] static HINSTANCE ThisModule() {
    static const HINSTANCE handle = ModuleHandleFromAddress(reinterpret_cast<const void*>(&ThisModule));
    return handle;
}
}  // namespace tresk::modules::detail

// The handle of the module (shared object or program) whose code expands it.
#define TRESK_THIS_MODULE() (::tresk::modules::detail::ThisModule())

// Copies the module's full path into `buffer` and returns its length. A path
// longer than size-1 characters is cut to size-1 characters and terminated,
// and the result is then `size`. 0 for a handle that names no loaded object,
// a null buffer or a size of 0.
TRESK_API DWORD GetModuleFileNameW(HMODULE module, wchar_t* buffer, DWORD size);

// Loads a shared object with all its symbols bound (both '\' and '/' separate
// folders); null when it cannot be loaded. Each successful load must be
// balanced by FreeLibrary.
TRESK_API HMODULE LoadLibraryW(const wchar_t* fileName);
// Ends one load made by LoadLibraryW; FALSE for a handle it did not load.
TRESK_API BOOL FreeLibrary(HMODULE module);
// The address of a symbol the module itself defines (not one of its
// dependencies'); null when it has none of that name.
TRESK_API void* GetProcAddress(HMODULE module, const char* name);
// The handle of an already loaded object: null names the program; otherwise
// the object whose path (for a name with a folder) or file name matches
// `name` without regard to case. Null when none is loaded.
TRESK_API HMODULE GetModuleHandleW(const wchar_t* name);
