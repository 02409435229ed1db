// RunProgram: posix_spawn, then a wait on the child's process descriptor.
#include <tresk/core/system/ProgramRun.h>

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/NativePath.h>
#include <tresk/platform/system/ReplaceableFunction.h>

extern char** environ;

namespace tresk::system {
namespace {

detail::ReplaceableFunction<ProgramRunner>& Runner() {
    static detail::ReplaceableFunction<ProgramRunner> runner;
    return runner;
}

DWORD ExitCodeOf(int status) {
    if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128 + static_cast<DWORD>(WTERMSIG(status));
    return kStillRunning;
}

// Whether the child ends within the time, without collecting it.
bool HasEnded(pid_t child, DWORD milliseconds) {
    const int timeout = static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF));
    const files::FileDescriptor process(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)));
    if (process.IsOpen()) {
        pollfd wait{process.Get(), POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&wait, 1, timeout);
        } while (ready < 0 && errno == EINTR);
        return ready > 0;
    }
    // Kernels without process descriptors: look every few milliseconds.
    siginfo_t info{};
    for (int waited = 0;; waited += 5) {
        info.si_pid = 0;
        if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child) {
            return true;
        }
        if (waited >= timeout) return false;
        ::usleep(5000);
    }
}

std::optional<DWORD> Spawn(const std::wstring& program, const std::vector<std::wstring>& arguments, DWORD milliseconds) {
    const std::string path = files::ResolvedNativePath(program);
    std::vector<std::string> texts{path};
    for (const std::wstring& argument : arguments) texts.push_back(files::ToFileName(argument));
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;

    int status = 0;
    if (HasEnded(child, milliseconds) && ::waitpid(child, &status, 0) == child) return ExitCodeOf(status);
    // Still running: it is collected when it ends, so it leaves no zombie.
    std::thread([child] {
        int ignored = 0;
        while (::waitpid(child, &ignored, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return kStillRunning;
}

}  // namespace

std::optional<DWORD> RunProgram(const std::wstring& program, const std::vector<std::wstring>& arguments,
                                DWORD milliseconds) {
    const auto runner = Runner().Current();
    return runner ? (*runner)(program, arguments, milliseconds) : Spawn(program, arguments, milliseconds);
}

ProgramRunner SetProgramRunner(ProgramRunner runner) { return Runner().Replace(std::move(runner)); }

}  // namespace tresk::system
