// Points the user's and the machine's hive at files of a fresh scratch folder
// for one test, so no test reads or writes the real registry.
#pragma once

#include <string>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tresk::testing {

class ScratchRegistry {
public:
    ScratchRegistry()
        : m_user("TRESK_USER_REGISTRY", UserHive()), m_machine("TRESK_MACHINE_REGISTRY", MachineHive()) {}

    const ScratchFolder& Folder() const { return m_folder; }
    std::string UserHive() const { return m_folder.Native("user/registry.db").string(); }
    std::string MachineHive() const { return m_folder.Native("machine/registry.db").string(); }

private:
    ScratchFolder m_folder;
    ScopedEnvironment m_user;
    ScopedEnvironment m_machine;
};

}  // namespace tresk::testing
