// Matching file names against the wildcard patterns of the framework's find
// functions, without regard to case. Internal to the library.
#pragma once

#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::files {

// Whether `name` matches `pattern`:
// - '*' matches any run of characters; a '*' directly before a '.' matches
//   only up to the name's last '.' (the whole name when it has none);
// - '?' matches one character other than '.'; where the name has a '.' or has
//   ended it matches nothing, so "a?" matches "a" and "ab";
// - a '.' followed by '*', '?' or the end of the pattern matches a '.' or the
//   end of the name, so "*.*" matches every name and "*." the names without a
//   '.';
// - every other character matches itself without regard to case.
// An empty pattern matches no name.
TRESK_TESTABLE bool MatchesFileNamePattern(std::wstring_view name, std::wstring_view pattern);

}  // namespace tresk::files
