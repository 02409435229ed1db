// Where the registry's two hives are kept. TRESK_USER_REGISTRY and
// TRESK_MACHINE_REGISTRY move them; they are read at every registry call, so
// a change takes effect at the next one.
#pragma once

#include <string>

#include <tresk/platform/base/Export.h>

namespace tresk::registry {

// The user's hive: TRESK_USER_REGISTRY, else registry.db in the folder
// "tresk" of the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config). Empty when neither is set and the user has no home folder.
TRESK_API std::string UserHivePlace();
// The machine's hive: TRESK_MACHINE_REGISTRY, else /var/lib/tresk/registry.db.
TRESK_API std::string MachineHivePlace();

}  // namespace tresk::registry
