// Parsing and forming key names.
#include "KeyNames.h"

#include <tresk/core/registry/RegistryUtils.h>

namespace treskreg {
namespace {

struct ShortName {
    const wchar_t* shortName;
    const wchar_t* fullName;
};

constexpr ShortName kShortNames[] = {
    {L"HKCR", L"HKEY_CLASSES_ROOT"}, {L"HKCU", L"HKEY_CURRENT_USER"}, {L"HKLM", L"HKEY_LOCAL_MACHINE"},
    {L"HKU", L"HKEY_USERS"},         {L"HKCC", L"HKEY_CURRENT_CONFIG"},
};

}  // namespace

// Accepts '/' as well as '\' and root names in any case. Without a separator the whole text is the
// root and the path stays empty.
std::optional<KeyName> ParseKeyName(const CString& text) {
    CString name = text;
    name.Replace(L'/', L'\\');
    const int separator = name.Find(L'\\');
    const CString root = separator < 0 ? name : name.Left(separator);
    for (const ShortName& known : kShortNames) {
        if (root.CompareNoCase(known.shortName) == 0 || root.CompareNoCase(known.fullName) == 0) {
            // Only the root is replaced: "hklm\Software" becomes "HKEY_LOCAL_MACHINE\Software". A
            // root missing from the table passes unchanged to ParseLongName, whose refusal gives
            // nullopt.
            name = CString(known.fullName) + (separator < 0 ? CString() : name.Mid(separator));
        }
    }
    KeyName parsed{nullptr, CString()};
    if (!RegistryUtils::ParseLongName(name, parsed.root, parsed.path)) return std::nullopt;
    parsed.path.Trim(L'\\');
    return parsed;
}

CString FullKeyName(HKEY root, const CString& path) {
    CString name;
    RegistryUtils::MakeLongName(root, path, name);
    // Drops a trailing separator, so an empty path leaves the bare root name.
    name.TrimRight(L'\\');
    return name;
}

}  // namespace treskreg
