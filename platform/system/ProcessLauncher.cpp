// The replaceable launcher through which every child program starts.
#include <tresk/platform/system/ProcessLauncher.h>

#include <tresk/platform/system/ReplaceableFunction.h>

namespace tresk::processes {
namespace {

// The launcher a test installed; none means the system's.
detail::ReplaceableFunction<Launcher>& InstalledLauncher() {
    static auto* launcher = new detail::ReplaceableFunction<Launcher>;
    return *launcher;
}

}  // namespace

std::unique_ptr<ChildProcess> StartProgram(const LaunchRequest& request) {
    if (const auto launcher = InstalledLauncher().Current()) return (*launcher)(request);
    return SpawnProgram(request);
}

Launcher SetLauncher(Launcher launcher) { return InstalledLauncher().Replace(std::move(launcher)); }

ScopedLauncher::ScopedLauncher(Launcher launcher) : m_previous(SetLauncher(std::move(launcher))) {}

ScopedLauncher::~ScopedLauncher() { SetLauncher(std::move(m_previous)); }

}  // namespace tresk::processes
