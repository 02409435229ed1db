// Starting child programs. A program is started with posix_spawn and an
// argument vector, never through a shell, and is awaited through a process
// file descriptor. Every start goes through one launcher, which a test can
// replace to see (and answer) what the library would start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/Threads.h>

// The exit code of a program that is still running.
inline constexpr DWORD STILL_ACTIVE = 259;

namespace tresk::processes {

struct LaunchRequest {
    // The program file: a path ('\' separates folders like '/'), or a bare
    // name looked up in the folders of PATH.
    std::wstring program;
    // The arguments after the program name, each handed over as it is.
    std::vector<std::wstring> arguments;
    // The program's working folder; empty keeps the caller's.
    std::wstring folder;
};

// A started program. Destroying the object neither waits for the program
// nor ends it: it keeps running on its own, as after closing a process
// handle.
class TRESK_TESTABLE ChildProcess {
public:
    virtual ~ChildProcess() = default;
    virtual DWORD Id() const = 0;
    // Waits until the program has ended, at most `milliseconds` (INFINITE
    // waits without limit, 0 only looks); true when it has ended.
    virtual bool WaitForExit(DWORD milliseconds) = 0;
    // The program's exit code; STILL_ACTIVE while it runs. A program ended by
    // a signal reports 128 plus the signal's number, as shells do.
    virtual DWORD ExitCode() = 0;
    // Ends the running program at once, and `exitCode` becomes its exit
    // code; false when it had already ended.
    virtual bool Terminate(DWORD exitCode) = 0;
};

using Launcher = std::function<std::unique_ptr<ChildProcess>(const LaunchRequest&)>;

// Starts a program through the installed launcher (the system's unless a
// test replaced it). Null when it cannot be started, with the thread's last
// error set.
TRESK_TESTABLE std::unique_ptr<ChildProcess> StartProgram(const LaunchRequest& request);

// The system's launcher: posix_spawn of the program file with the request's
// arguments, in its working folder. The program inherits the environment and
// the standard input, output and error, but no other open file, no blocked
// signal and no ignored signal of the caller.
TRESK_TESTABLE std::unique_ptr<ChildProcess> SpawnProgram(const LaunchRequest& request);

// Installs `launcher` for every later start (an empty one restores the
// system's) and returns the one installed before.
TRESK_TESTABLE Launcher SetLauncher(Launcher launcher);

// Installs a launcher for the object's life, then puts the previous back.
class TRESK_TESTABLE ScopedLauncher {
public:
    explicit ScopedLauncher(Launcher launcher);
    ~ScopedLauncher();
    ScopedLauncher(const ScopedLauncher&) = delete;
    ScopedLauncher& operator=(const ScopedLauncher&) = delete;

private:
    Launcher m_previous;
};

}  // namespace tresk::processes
