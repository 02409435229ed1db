// What the revision report asks of the dialog framework, which installs it
// when the library loads: the modules loaded into the process and the
// sorted lists of the report (GetModuleList and AppendSortedModuleList).
// Internal to the library.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::regions {

struct LoadedModule {
    CString path;
    // The file's last write as calendar time; 0 when unknown.
    std::int64_t fileDate = 0;
};

struct ModuleListing {
    // The loaded modules; false when they cannot be listed.
    std::function<bool(std::vector<LoadedModule>& modules)> listModules;
    std::function<void(CString& report, const wchar_t* title, CArray<CString, const CString&>& lines)>
        appendSortedList;
};

// Installs the services (an empty record: none, the report lists no module)
// and returns the ones before.
TRESK_TESTABLE ModuleListing SetModuleListing(ModuleListing listing);
// The installed services; empty functions when none are.
TRESK_TESTABLE ModuleListing InstalledModuleListing();

// Forgets the installed revision GetVersionInfo keeps, for the tests.
TRESK_TESTABLE void ForgetVersionInfo();

}  // namespace tresk::regions
