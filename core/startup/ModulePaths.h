// The file path and the folder of a module, by its instance handle, and the
// short name a module goes by.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

// The full path of the module's file; the main program's for a null handle,
// empty for a handle that names no loaded module.
TRESK_API CString GetModuleFilePath(HINSTANCE module);
// The folder of the module's file, ending with '/'.
TRESK_API CString GetModuleDirectory(HINSTANCE module);

namespace tresk::modules {

// Whether a file name is a shared library's: "lib<name>.so", perhaps with a
// version ("libTreskV1.so.1.0.0").
bool IsSharedLibraryFileName(const CString& fileName);

// The short name of a module's file: a shared library's name without "lib",
// ".so" and its version, or else the file name without its extension; cut
// before its first '_' unless the name begins with it ("TreskV1_140x64.dll"
// and "libTreskV1.so.1" give "TreskV1").
TRESK_TESTABLE CString ModuleShortName(const CString& fileName);

}  // namespace tresk::modules
