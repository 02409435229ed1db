// Internal to the library. Key and value names as the registry store keeps
// them: UTF-8 in the file-name form (platform/system/FileNames.h), so every
// wide name goes back unchanged, and a folded form through the library's case
// fold, by which names compare. A key path is kept as its folded names joined
// by '\'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tresk::registry {

inline constexpr char kKeySeparator = '\\';

// The stored spelling of a name.
std::string StoredName(std::wstring_view name);
// The name a stored spelling gives back.
std::wstring NameFromStore(std::string_view stored);
// The stored folded form by which names compare.
std::string FoldedName(std::wstring_view name);

// A key path below some key: its names as written and folded, and the
// folded path. '\' and '/' both separate names; empty names (doubled,
// leading or trailing separators) are dropped.
struct KeyPath {
    std::vector<std::string> names;
    std::vector<std::string> foldedNames;
    std::string folded;
};
KeyPath ParseKeyPath(std::wstring_view path);
// The folded path alone, as ParseKeyPath gives it.
std::string FoldedKeyPath(std::wstring_view path);

// The folded path of `child` below `parent` (either may be empty).
std::string JoinKeyPaths(std::string_view parent, std::string_view child);
// The folded name of the last key of a folded path.
std::string_view LastKeyName(std::string_view folded);

}  // namespace tresk::registry
