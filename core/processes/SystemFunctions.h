// System functions of the processes topic: a function of a library loaded by
// name, the system version test and restarting the computer.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

// The address of a function found in a library. Callers cast it to the
// function's own type; void (*)() is the type compilers let them cast from
// without a warning.
using FARPROC = void (*)();

// Loads `library` (LoadLibraryW) and looks up `function`, converted to the
// thread's ANSI code page. Found: `*address` receives the function, `*module`
// (when given) the library's handle, which stays loaded for the caller to
// free, and the result is 1. Missing: `*address` is null, the library is
// freed and the result is 0. A library that cannot be loaded, or a null
// `address`, gives 0 with nothing written.
TRESK_API int GetProcAddress(const wchar_t* library, const wchar_t* function, HINSTANCE* module, FARPROC* address);

// Asks the system to restart the computer; 1 when it accepted, else 0.
TRESK_API int RebootWindows();

namespace procUtils {

// Whether the system reports Windows 11 or later to the process. Linux
// reports no Windows version, so the answer is false.
TRESK_API bool IsWindows11OrGreater();

}  // namespace procUtils

namespace tresk::processes {

// The version rule: major version 10 from build 22000, or any later major
// version.
TRESK_TESTABLE bool IsWindows11OrGreaterVersion(DWORD majorVersion, DWORD buildNumber);

}  // namespace tresk::processes
