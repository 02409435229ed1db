// Whether an export may put a new file where its output file is. Internal to
// the library.
#pragma once

#include <tresk/platform/base/String.h>

namespace tresk::excel {

// True when no file is at `path`, or when a writable file (no folder, no
// link) is there in a folder that takes new files, so that a save can
// replace it whole.
[[nodiscard]] bool OutputCanBeReplaced(const CString& path);

}  // namespace tresk::excel
