// Internal to the library. Registry key paths as CRegUtil builds them: key
// names joined by '\' (the registry also reads '/' as a separator).
#pragma once

#include <tresk/platform/base/String.h>

namespace tresk::registry {

// `path` extended by `part` and a final '\', with one separator between
// them; `path` unchanged for an empty part.
CString AppendKeyPath(const CString& path, const wchar_t* part);

}  // namespace tresk::registry
