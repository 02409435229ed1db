// Whether a path lies in a development build's folder, where the revision
// files are read without a message. Internal to the library.
#pragma once

#include <tresk/platform/base/String.h>

namespace tresk::regions {

// The path holds "/BIN/" or "/bin/" (written with '\' too).
bool IsDevelopmentPath(const CString& path);

}  // namespace tresk::regions
