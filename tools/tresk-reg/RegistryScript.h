// Registry scripts as tresk-reg reads and writes them: the header
// "REGEDIT4" (texts in the ANSI code page) or "Windows Registry Editor
// Version 5.00" (UTF-16), then "[key]" lines, each followed by its value
// lines ("name"="text", @= for the default value, dword:, hex: and hex(n):
// data, - to delete); "[-key]" deletes a key with everything below it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

#include "KeyNames.h"

namespace treskreg {

struct ScriptValue {
    CString name;
    DWORD type = 0;
    // The data as the registry functions take it (texts as wchar_t units).
    std::string data;
    bool remove = false;
};

struct ScriptKey {
    KeyName key;
    bool remove = false;
    std::vector<ScriptValue> values;
};

struct ReadScript {
    std::vector<ScriptKey> keys;
    // Why the script was refused; empty when it was read.
    CString error;
};

// Reads a script's bytes: UTF-16 or UTF-8 after their byte-order mark, else
// the ANSI code page; lines end with LF or CR LF, the last one need not.
ReadScript ReadRegistryScript(std::string_view bytes);

// The key with its values and, recursively, its sub-keys as a script in
// the UTF-16 form with its byte-order mark; empty when the key is missing.
std::optional<std::string> WriteRegistryScript(const KeyName& key);

}  // namespace treskreg
