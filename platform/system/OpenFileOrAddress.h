// Opening what a host names, as the original platform's "open" verb does: a
// program file starts with its arguments; a document, a folder or a web or
// mail address goes to the desktop's opener, xdg-open. Every start goes
// through the process launcher (ProcessLauncher.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/system/ProcessLauncher.h>

namespace tresk::processes {

// Opens `target` and returns the started process; null with the thread's
// last error set when nothing could be started.
// - An address ("scheme:...") opens with xdg-open when its scheme is file,
//   http, https or mailto; any other scheme is refused (ERROR_NOT_SUPPORTED).
// - A path (it names a folder, '\' or '/') to a regular file that the user
//   may run starts as the program, with `arguments` and the working folder
//   `folder` (empty: the caller's).
// - A path to any other existing file or folder opens with xdg-open, its
//   absolute path the one argument, in `folder`; `arguments` are not used.
// - A bare name starts the program of that name found on PATH.
// A path that names nothing fails with ERROR_FILE_NOT_FOUND.
TRESK_TESTABLE std::unique_ptr<ChildProcess> OpenFileOrAddress(std::wstring_view target,
                                                              std::vector<std::wstring> arguments,
                                                              std::wstring_view folder);

}  // namespace tresk::processes
