// The process's private temporary folder: $TMPDIR/tresk-<uid>/ (/tmp when
// TMPDIR is unset or not absolute), created with mode 0700 and used only
// when it is a real folder owned by the user; and the private runtime folder
// for the endpoints that the user's programs meet at. Internal to the library.
#pragma once

#include <optional>
#include <string>

#include <tresk/platform/base/Export.h>

namespace tresk::files {

// The folder's wide path, ending with '/'; empty with the last error set when
// it cannot be created or is not safe to use (a link, another owner's).
TRESK_TESTABLE std::optional<std::wstring> PrivateTemporaryFolder();
// $XDG_RUNTIME_DIR/tresk/ when XDG_RUNTIME_DIR names a real folder of the
// user's with mode 0700 (the folder below made and checked as the temporary
// one is), else the private temporary folder; ends with '/'.
TRESK_TESTABLE std::optional<std::wstring> PrivateRuntimeFolder();

}  // namespace tresk::files
