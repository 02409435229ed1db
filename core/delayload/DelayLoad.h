// Sibling modules of the suite loaded on first use: the search for a suite
// module (the caller's folder, the suite's shared "Common Files/Dll/" and
// "Tools/" folders, the folders added by the host), the search among the
// loaded plug-in modules, the CAD host's own module loader, and the one
// message a missing module or function gives. Modules are loaded only from
// absolute paths, never relative to the current folder.
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace DelayLoad {

// Adds an absolute folder to those the suite's modules are searched in last
// (tried in ascending order of their texts; a folder is added once).
TRESK_API void AddDirectory(const CDirPath& folder);

// The CAD host's loader of its own modules (.arx, .dbx): true when it loaded
// the module at `path`.
using HostModuleLoader = bool (*)(const wchar_t* path, bool, bool);
// What a CAD host installs: the loader its database library (by name, for
// example "acdb24.dll") offers; null when that library is not loaded.
using HostModuleLoaderLookup = HostModuleLoader (*)(const wchar_t* databaseLibrary);
TRESK_API void SetHostModuleLoaderLookup(HostModuleLoaderLookup lookup);

}  // namespace DelayLoad

// Loads a suite module: a loaded plug-in of the same kind for a name with
// "xxx.arx", an already loaded module, an absolute path, the caller's folder,
// the suite's shared folders for a library name, then the added folders.
// Null when it is found nowhere; nothing is shown.
TRESK_API HINSTANCE LoadKovenaLib(const wchar_t* name, HINSTANCE caller);
// A loaded plug-in module of the application's module chain whose file name
// starts like `name` (the first `prefixLength` characters; none compared for
// 0 or less) and whose extension starts like `extension` (three characters),
// letters compared without regard to case; null when there is none.
TRESK_API HINSTANCE searchModule(const wchar_t* name, int prefixLength, const wchar_t* extension);
// Sets (or with null clears) the handler that shows the failure messages.
TRESK_API void SetDliFailureMessageProc(void (*handler)(const CString& message));
// Hands the message to the handler, or shows it in a message box "Delay Load
// Error" with the error icon.
TRESK_API void ShowDliFailureMessage(const CString& message);
