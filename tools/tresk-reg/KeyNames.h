// Key names on tresk-reg's command line and in registry scripts: a root's
// full name ("HKEY_LOCAL_MACHINE") or its short name ("HKLM"), then the key
// path after a '\'.
#pragma once

#include <optional>

#include <tresk/platform/base/String.h>
#include <tresk/platform/system/registry/RegistryTypes.h>

namespace treskreg {

struct KeyName {
    HKEY root;
    CString path;
};

std::optional<KeyName> ParseKeyName(const CString& text);
// The full name of a key below a root.
CString FullKeyName(HKEY root, const CString& path);

}  // namespace treskreg
