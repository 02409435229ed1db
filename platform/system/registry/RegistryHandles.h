// Internal to the library. What a key handle stands for: a predefined root or
// a key opened by the registry functions, kept in a table of open keys whose
// handle numbers are never given out twice, so a closed handle stays invalid.
// A handle names its key by its folded path in one hive or, for keys below
// HKEY_CLASSES_ROOT, in each hive that holds it (the user's first); such a
// view is read-only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <tresk/platform/system/registry/RegistryHive.h>
#include <tresk/platform/system/registry/RegistryTypes.h>

namespace tresk::registry {

struct KeyLocation {
    Hive* hive;
    std::string path;
};

struct KeyView {
    std::vector<KeyLocation> locations;
    REGSAM access = 0;
    bool readOnly = false;
};

// The view a handle stands for; empty when it names no root and no open key.
std::optional<KeyView> ViewOfKey(HKEY key);
HKEY AddOpenKey(KeyView view);
// false for a handle that names no open key.
bool RemoveOpenKey(HKEY key);

}  // namespace tresk::registry
