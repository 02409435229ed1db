// The file path and the folder of a module, by its instance handle.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

// The full path of the module's file; the main program's for a null handle,
// empty for a handle that names no loaded module.
TRESK_API CString GetModuleFilePath(HINSTANCE module);
// The folder of the module's file, ending with '/'.
TRESK_API CString GetModuleDirectory(HINSTANCE module);
