// Running a program with an argument vector and waiting for it a while.
// Internal to the library.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

namespace tresk::system {

// The exit code of a program that is still running.
inline constexpr DWORD kStillRunning = 259;

// Starts `program` with `arguments` (never through a shell) and waits for it
// at most `milliseconds`: its exit code (128 plus the signal's number when a
// signal ended it), kStillRunning when it still runs, which it then goes on
// doing; nothing when it cannot be started.
using ProgramRunner =
    std::function<std::optional<DWORD>(const std::wstring& program, const std::vector<std::wstring>& arguments,
                                       DWORD milliseconds)>;
std::optional<DWORD> RunProgram(const std::wstring& program, const std::vector<std::wstring>& arguments,
                                DWORD milliseconds);
// Installs the runner that RunProgram uses (an empty one restores the
// system's posix_spawn) and returns the one installed before.
TRESK_TESTABLE ProgramRunner SetProgramRunner(ProgramRunner runner);

}  // namespace tresk::system
