// The places of the user's and the machine's hive.
#include <tresk/platform/system/registry/RegistryPlaces.h>

#include <cstdlib>

#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/UserFolders.h>

namespace tresk::registry {
namespace {

// Finds the database file of each hive: an environment variable wins when it holds text, and a
// default path applies otherwise.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset, so the default path still applies.
    return value && value[0] ? value : nullptr;
}

}  // namespace

std::string UserHivePlace() {
    if (const char* place = Variable("TRESK_USER_REGISTRY")) return place;
    const std::optional<std::wstring> folder = files::UserConfigFolder();
    return folder ? files::ToFileName(*folder) + "/tresk/registry.db" : std::string();
}

std::string MachineHivePlace() {
    if (const char* place = Variable("TRESK_MACHINE_REGISTRY")) return place;
    return "/var/lib/tresk/registry.db";
}

}  // namespace tresk::registry
