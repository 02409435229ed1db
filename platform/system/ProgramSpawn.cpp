// The system's launcher: child programs started with posix_spawn and an
// argument vector, awaited through a process file descriptor. Programs whose
// object went away while they ran are reaped at the next start, so ended
// children do not stay behind as zombies.
#include <tresk/platform/system/ProcessLauncher.h>

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/NativePath.h>

extern char** environ;

namespace tresk::processes {
namespace {

// An exit status whose program cannot be asked any more (the host reaped it
// itself): reported as a failure, never as success.
constexpr DWORD kUnknownExitCode = 1;
constexpr DWORD kSignalExitBase = 128;

// The process descriptor calls, made directly: this C library's header
// declares them without C linkage.
int OpenProcessDescriptor(pid_t process) { return static_cast<int>(syscall(SYS_pidfd_open, process, 0)); }

bool SendKill(int descriptor) { return syscall(SYS_pidfd_send_signal, descriptor, SIGKILL, nullptr, 0) == 0; }

DWORD ExitCodeOf(int status) {
    if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return kSignalExitBase + static_cast<DWORD>(WTERMSIG(status));
    return kUnknownExitCode;
}

// Children whose object was destroyed while they still ran.
struct Orphans {
    std::mutex lock;
    std::vector<pid_t> processes;
};

Orphans& RunningOrphans() {
    // Never destroyed: child objects may go away during exit.
    static auto* orphans = new Orphans;
    return *orphans;
}

void Adopt(pid_t process) {
    Orphans& orphans = RunningOrphans();
    const std::lock_guard guard(orphans.lock);
    orphans.processes.push_back(process);
}

void ReapEndedOrphans() {
    Orphans& orphans = RunningOrphans();
    const std::lock_guard guard(orphans.lock);
    std::erase_if(orphans.processes, [](pid_t process) {
        int status = 0;
        pid_t reaped;
        do {
            reaped = waitpid(process, &status, WNOHANG);
        } while (reaped < 0 && errno == EINTR);
        return reaped != 0;
    });
}

class SpawnedProcess final : public ChildProcess {
public:
    SpawnedProcess(pid_t process, files::FileDescriptor descriptor)
        : m_process(process), m_descriptor(std::move(descriptor)) {}
    ~SpawnedProcess() override {
        if (!Collect(WNOHANG)) Adopt(m_process);
    }
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    DWORD Id() const override { return static_cast<DWORD>(m_process); }

    bool WaitForExit(DWORD milliseconds) override {
        if (m_exitCode) return true;
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            int timeout = -1;
            if (milliseconds != INFINITE) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
                timeout = static_cast<int>(std::clamp<decltype(left)>(left, 0, 1 << 30));
            }
            pollfd ready{m_descriptor.Get(), POLLIN, 0};
            const int result = poll(&ready, 1, timeout);
            if (result > 0) return Collect(0);
            if (result < 0 && errno != EINTR) return false;
            if (result == 0 && (timeout == 0 || Clock::now() >= deadline)) return Collect(WNOHANG);
        }
    }

    DWORD ExitCode() override { return Collect(WNOHANG) ? *m_exitCode : STILL_ACTIVE; }

    bool Terminate(DWORD exitCode) override {
        if (Collect(WNOHANG) || !SendKill(m_descriptor.Get())) return false;
        m_terminatedWith = exitCode;
        return Collect(0);
    }

private:
    // Collects the exit status once the program has ended (`flags` 0 waits
    // for that); true when it has.
    bool Collect(int flags) {
        if (m_exitCode) return true;
        int status = 0;
        pid_t reaped;
        do {
            reaped = waitpid(m_process, &status, flags);
        } while (reaped < 0 && errno == EINTR);
        if (reaped == 0) return false;
        if (reaped < 0) {
            m_exitCode = kUnknownExitCode;
        } else if (m_terminatedWith && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            m_exitCode = *m_terminatedWith;
        } else {
            m_exitCode = ExitCodeOf(status);
        }
        return true;
    }

    pid_t m_process;
    files::FileDescriptor m_descriptor;
    std::optional<DWORD> m_exitCode;
    std::optional<DWORD> m_terminatedWith;
};

class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&m_attributes);
        // The child starts with no blocked signal and every signal's default
        // action, whatever the host set for its own threads.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        posix_spawnattr_setsigdefault(&m_attributes, &all);
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* Get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

class SpawnFileActions {
public:
    explicit SpawnFileActions(const std::string& folder) {
        posix_spawn_file_actions_init(&m_actions);
        // Only the standard streams pass to the child, as a started program
        // inherits no handle on the original platform.
        posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
        if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&m_actions, folder.c_str());
    }
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

bool HoldsNul(std::wstring_view text) { return text.find(L'\0') != std::wstring_view::npos; }

bool IsBareName(std::wstring_view program) { return program.find_first_of(L"/\\") == std::wstring_view::npos; }

// The program file as the child is started with: a bare name stays as it is
// (looked up on PATH); a path is resolved and made absolute, since the child
// changes its working folder before it starts the program.
std::string ProgramFile(std::wstring_view program) {
    if (IsBareName(program)) return files::ToFileName(program);
    const std::optional<std::string> native = files::ResolvedNativePath(program);
    return native ? files::AbsoluteNativePath(*native) : std::string();
}

}  // namespace

std::unique_ptr<ChildProcess> SpawnProgram(const LaunchRequest& request) {
    ReapEndedOrphans();
    // A text with a NUL character cannot reach the child whole; it is
    // refused rather than cut.
    const bool argumentWithNul = std::any_of(request.arguments.begin(), request.arguments.end(),
                                             [](const std::wstring& argument) { return HoldsNul(argument); });
    if (request.program.empty() || HoldsNul(request.program) || HoldsNul(request.folder) || argumentWithNul) {
        errors::Fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string program = ProgramFile(request.program);
    const std::string folder =
        request.folder.empty() ? std::string() : files::ResolvedNativePath(request.folder).value_or(std::string());
    if (program.empty()) {
        errors::FailWithErrno(errno);
        return nullptr;
    }

    std::vector<std::string> arguments{program};
    for (const std::wstring& argument : request.arguments) arguments.push_back(files::ToFileName(argument));
    std::vector<char*> vector;
    for (std::string& argument : arguments) vector.push_back(argument.data());
    vector.push_back(nullptr);

    const SpawnAttributes attributes;
    const SpawnFileActions actions(folder);
    pid_t process = 0;
    const auto spawn = IsBareName(request.program) ? posix_spawnp : posix_spawn;
    const int error = spawn(&process, program.c_str(), actions.Get(), attributes.Get(), vector.data(), environ);
    if (error != 0) {
        errors::FailWithErrno(error);
        return nullptr;
    }
    files::FileDescriptor descriptor(OpenProcessDescriptor(process));
    if (!descriptor.IsOpen()) {
        // Without its descriptor the child could not be awaited with a
        // time-out; it is stopped at once and the start fails.
        const int openError = errno;
        kill(process, SIGKILL);
        while (waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
        }
        errors::FailWithErrno(openError);
        return nullptr;
    }
    return std::make_unique<SpawnedProcess>(process, std::move(descriptor));
}

}  // namespace tresk::processes
