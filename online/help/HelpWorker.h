// The web-help worker of CHelpManager::RegisterWebHelpAsync, for the
// library's tests. Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>

namespace tresk::help {

// Waits until the web-help worker, when one was started, has ended.
TRESK_TESTABLE void WaitForWebHelpWorker();

}  // namespace tresk::help
