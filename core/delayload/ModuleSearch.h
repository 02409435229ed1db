// The steps of the search for suite modules. Internal to the library.
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/core/delayload/DelayLoad.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::delayload {

// The first of folder + "../" once, twice, three times + "Common Files/Dll/"
// that exists, else folder + "Tools/" when it exists, else empty.
TRESK_TESTABLE CDirPath FindCommonDllDirectory(const CDirPath& folder);
// folder + name when that file exists, else the common folder + name when
// there is a common folder and the file exists there, else empty.
TRESK_TESTABLE CString FindModuleFile(const CDirPath& folder, const CString& name);
// The module `name` found beside `module` or in the shared folders.
HINSTANCE LoadSiblingModule(const CString& name, HINSTANCE module);
// Loads the file at an absolute path: a host plug-in (.arx, .dbx) through
// the host's loader, any other module directly. Null for a relative path.
HINSTANCE LoadModuleFile(const CFilePath& path);
// One reference more to a loaded module; null when it is not loaded.
HINSTANCE AddReference(HINSTANCE module);
// The name of the host's database library that a plug-in's file name
// chooses by its version suffix.
TRESK_TESTABLE CString HostDatabaseLibrary(const CString& fileName);

}  // namespace tresk::delayload
