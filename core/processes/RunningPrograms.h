// Running programs: whether a program or a process runs, which program a
// process runs, and bringing a program's main window to the front. The
// process table is read from /proc; no process is opened.
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

// 1 when a running process runs the program `path`: with a folder, the
// process's program file is this file (a path that names no file gives 0 at
// once); without one, its file name equals `path`. Both compare without
// regard to case. Processes of other users, whose program cannot be read,
// are not seen.
TRESK_API int IsModuleRunning(const wchar_t* path);

// 1 when a process of this id exists and has not ended, else 0.
TRESK_API int IsProcessRunning(DWORD processId);

// The full path of the program file the process runs; empty when it cannot
// be read (the process has ended or belongs to another user).
TRESK_API CString _GetModuleFileNameEx(DWORD processId);

// Brings the first top-level window without an owner, from the top of the
// Z order, whose process runs the program `path` to the foreground; 1 when
// there was one. Unless `path` contains "Fentra", only windows of the
// framework's generated classes ("Afx:...") count. The window layer knows
// the windows of its own process only.
TRESK_API int SetModuleWindowToForeground(const wchar_t* path);

namespace tresk::processes {

// Whether a module loaded in the calling process comes from `folder`: what
// IsModuleRunning falls back to when the process table cannot be read.
TRESK_TESTABLE bool IsModuleLoadedFromFolder(const CDirPath& folder);

}  // namespace tresk::processes
