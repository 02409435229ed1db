// The search behind CFindFiles and the name lists: the entries of a folder
// whose names match a wildcard pattern, sorted by name.
// Internal to the library.
#pragma once

#include <optional>
#include <vector>

#include <tresk/core/files/DirPath.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/system/Files.h>

namespace tresk::foldersearch {

struct Match {
    CString name;
    files::FileStatus status;
};

// The entries that a search for `folder` joined with `pattern` finds; empty
// when the folder is missing.
std::optional<std::vector<Match>> FindMatches(const CDirPath& folder, const wchar_t* pattern);

}  // namespace tresk::foldersearch
