// The process's private temporary folder: $TMPDIR/tresk-<uid>/ (/tmp when
// TMPDIR is unset or not absolute), created with mode 0700 and used only
// when it is a real folder owned by the user. Internal to the library.
#pragma once

#include <optional>
#include <string>

#include <tresk/platform/base/Export.h>

namespace tresk::files {

// The folder's wide path, ending with '/'; empty with the last error set when
// it cannot be created or is not safe to use (a link, another owner's).
TRESK_TESTABLE std::optional<std::wstring> PrivateTemporaryFolder();

}  // namespace tresk::files
