// The restart request through the service manager.
#include <tresk/platform/system/SystemRestart.h>

#include <tresk/platform/system/ProcessLauncher.h>

namespace tresk::processes {
namespace {

// systemctl returns as soon as the restart is queued; one that hangs is not
// waited for further.
constexpr DWORD kRequestWaitMs = 30'000;

}  // namespace

bool RequestSystemRestart() {
    const auto request = StartProgram({L"systemctl", {L"--no-ask-password", L"reboot"}, {}});
    return request && request->WaitForExit(kRequestWaitMs) && request->ExitCode() == 0;
}

}  // namespace tresk::processes
