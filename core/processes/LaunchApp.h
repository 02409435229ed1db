// Starting programs, documents and addresses, and waiting for them. A
// program starts with its parameter text split into arguments by the
// original platform's command-line rules and never runs through a shell; a
// document, folder or web or mail address opens with the desktop's opener.
// Success is 1 and failure 0; nothing is shown to the user.
#pragma once

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/ProcessLauncher.h>
#include <tresk/platform/ui/window/WindowTypes.h>

// Starts `file` with `parameters` in `folder` (when given, else the folder of
// `file`). With `wait` non-zero it waits at most `waitMs` milliseconds
// (INFINITE: until the program ends). `exitCode`, when given, receives the
// exit code, STILL_ACTIVE while the program runs. `owner` and `show` have no
// effect on Linux.
TRESK_API int LaunchApp(HWND owner, const CFilePath& file, const wchar_t* parameters, const wchar_t* folder, int wait,
                        DWORD waitMs, int show, DWORD* exitCode);

// LaunchApp without the exit code.
TRESK_API int LaunchAppAndWaitEx(HWND owner, const CFilePath& file, const wchar_t* parameters, const wchar_t* folder,
                                 int wait, DWORD waitMs, int show);

// Starts `file` with `parameters` in the folder of `file`. With `wait`
// non-zero it then sleeps `pollMs` at a time until the program is no longer
// found running (IsModuleRunning) or, when `maxWaitMs` is not 0, until
// `maxWaitMs` milliseconds have passed on the tick count; either way 1.
TRESK_API int LaunchAppAndWait(HWND owner, const wchar_t* file, const wchar_t* parameters, int wait,
                               unsigned int maxWaitMs, unsigned int pollMs);
