// A library function by name, the version test and the restart request.
#include <tresk/core/processes/SystemFunctions.h>

#include <string>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/SystemRestart.h>

namespace {

// Looks up a function in a library it loads, passes on a restart request and tests a version
// number. The public version test feeds fixed zeros to the comparison, so it is false here; the
// comparison takes its numbers as parameters and works for other values.
constexpr DWORD kWindows10Major = 10;
constexpr DWORD kWindows11FirstBuild = 22000;

// The version a Windows system would report; Linux reports none.
constexpr DWORD kReportedMajorVersion = 0;
constexpr DWORD kReportedBuildNumber = 0;

}  // namespace

int GetProcAddress(const wchar_t* library, const wchar_t* function, HINSTANCE* module, FARPROC* address) {
    if (!address) return 0;
    const HMODULE loaded = LoadLibraryW(library);
    // Here *address stays untouched, whereas a function that is null or not found sets it to null.
    if (!loaded) return 0;
    const std::string name = function ? tresk::codepage::FromWide(function, CP_THREAD_ACP) : std::string();
    *address = function ? reinterpret_cast<FARPROC>(GetProcAddress(loaded, name.c_str())) : nullptr;
    if (!*address) {
        FreeLibrary(loaded);
        return 0;
    }
    // On success the library stays loaded, which keeps *address usable; *module is the handle to
    // free it with.
    if (module) *module = loaded;
    return 1;
}

int RebootWindows() { return tresk::processes::RequestSystemRestart() ? 1 : 0; }

bool procUtils::IsWindows11OrGreater() {
    return tresk::processes::IsWindows11OrGreaterVersion(kReportedMajorVersion, kReportedBuildNumber);
}

namespace tresk::processes {

bool IsWindows11OrGreaterVersion(DWORD majorVersion, DWORD buildNumber) {
    // Build 21999 of major version 10 fails and 22000 passes; from major version 11 on the build
    // does not matter.
    return majorVersion > kWindows10Major || (majorVersion == kWindows10Major && buildNumber >= kWindows11FirstBuild);
}

}  // namespace tresk::processes
