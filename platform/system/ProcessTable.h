// The system's process table, read from /proc: which processes exist and
// which program file each runs. Nothing here opens a process; the program
// of another user's process cannot be read, as the system protects it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

namespace tresk::processes {

// The ids of the processes listed in /proc, ascending (threads other than a
// process's first are not listed). Empty when /proc cannot be read.
TRESK_TESTABLE std::vector<DWORD> ListedProcessIds();

// Whether a process of this id is listed and has not ended (a child that
// ended and has not been awaited is listed, but no longer runs).
TRESK_TESTABLE bool IsRunningProcess(DWORD id);

// The path of the program file the process runs (/proc/<id>/exe); empty
// when it cannot be read: the process has ended, or belongs to another user.
TRESK_TESTABLE std::wstring ProcessProgramPath(DWORD id);

// The absolute path of the file `path` names with every link and "." or
// ".." resolved, as ProcessProgramPath reports a program; empty when the
// file does not exist.
TRESK_TESTABLE std::wstring ResolvedFilePath(std::wstring_view path);

}  // namespace tresk::processes
