// Restarting the computer: the service manager is asked for an orderly
// restart, which it grants only to a user the system's policy allows.
#pragma once

#include <tresk/platform/base/Export.h>

namespace tresk::processes {

// Asks the service manager to restart the computer (systemctl, started
// through the process launcher, without asking for a password); true when
// the request was accepted. A user who may not restart the computer gets
// false, as no prompt is shown.
TRESK_TESTABLE bool RequestSystemRestart();

}  // namespace tresk::processes
