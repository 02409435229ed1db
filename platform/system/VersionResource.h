// Version resources: the fixed version record a module registers under its
// handle when it loads, and the look-up of a module's record by its file.
// Files that are no loaded module with a registered record have none.
#pragma once

#include <optional>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/Module.h>

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

inline constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
inline constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;

namespace tresk::resources {

// Registers or forgets the version record of a module (the null handle names
// the program). A later registration replaces an earlier one.
void RegisterVersionInfo(HINSTANCE module, const VS_FIXEDFILEINFO& info);
TRESK_TESTABLE void UnregisterVersionInfo(HINSTANCE module);

// The record of the loaded module whose file is the file `path` names (the
// same file, whatever path leads to it); empty when there is none.
TRESK_TESTABLE std::optional<VS_FIXEDFILEINFO> VersionInfoOfFile(std::wstring_view path);

// Registers a version record under the handle of the module that holds the
// object, for as long as the module stays loaded.
class TRESK_API VersionInfoRegistration {
public:
    VersionInfoRegistration(HINSTANCE module, const VS_FIXEDFILEINFO& info);
    ~VersionInfoRegistration();
    VersionInfoRegistration(const VersionInfoRegistration&) = delete;
    VersionInfoRegistration& operator=(const VersionInfoRegistration&) = delete;

private:
    HINSTANCE m_module;
};

}  // namespace tresk::resources

// Put in one source file of a module, at namespace scope, with a
// VS_FIXEDFILEINFO: the module's version record is registered when it loads.
#define TRESK_REGISTER_VERSION_INFO(info)                                        \
    [[maybe_unused]] static const ::tresk::resources::VersionInfoRegistration \
        treskVersionInfoRegistration(TRESK_THIS_MODULE(), (info))
