// Stored and folded names and key paths of the registry store.
#include <tresk/platform/system/registry/RegistryNames.h>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/FileNames.h>

namespace tresk::registry {

// Turns wide names into the strings the store keeps and compares, and splits, joins and shortens
// key paths. ParseKeyPath keeps each name both as written and folded, because creating keys needs
// both; FoldedKeyPath builds only the folded path and must give the same text, or lookups would
// miss keys created through the other. The functions share no state, and an empty path stands for
// the root.
std::string StoredName(std::wstring_view name) { return files::ToFileName(name); }

std::wstring NameFromStore(std::string_view stored) { return files::FromFileName(stored); }

std::string FoldedName(std::wstring_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (const wchar_t c : name) files::AppendToFileName(folded, text::FoldCase(c));
    return folded;
}

KeyPath ParseKeyPath(std::wstring_view path) {
    KeyPath parsed;
    std::size_t start = 0;
    // For `a\b`, of size 3, `start` goes 0, 2, 4 and the loop ends after two names. An empty path
    // makes one pass, adds no name and leaves the folded path empty.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of(L"\\/", start);
        if (end == std::wstring_view::npos) end = path.size();
        if (end > start) {
            const std::wstring_view name = path.substr(start, end - start);
            parsed.names.push_back(StoredName(name));
            parsed.foldedNames.push_back(FoldedName(name));
            parsed.folded = JoinKeyPaths(parsed.folded, parsed.foldedNames.back());
        }
        start = end + 1;
    }
    return parsed;
}

std::string FoldedKeyPath(std::wstring_view path) {
    std::string folded;
    folded.reserve(path.size());
    for (const wchar_t c : path) {
        if (c == L'\\' || c == L'/') {
            // Empty names drop out: no separator at the start or twice.
            if (!folded.empty() && folded.back() != kKeySeparator) folded += kKeySeparator;
        } else {
            files::AppendToFileName(folded, text::FoldCase(c));
        }
    }
    // The loop lets at most one separator remain at the end, so one removal is enough: `\a\\b\`
    // becomes `a\b`.
    if (!folded.empty() && folded.back() == kKeySeparator) folded.pop_back();
    return folded;
}

std::string JoinKeyPaths(std::string_view parent, std::string_view child) {
    // A key directly below the root has no leading separator, so its path is just its own folded
    // name.
    if (parent.empty()) return std::string(child);
    if (child.empty()) return std::string(parent);
    std::string joined;
    joined.reserve(parent.size() + 1 + child.size());
    joined.append(parent).append(1, kKeySeparator).append(child);
    return joined;
}

// Parsed names contain no separator, so the last one marks where the final name starts. The result
// points into `folded` and must not outlive it.
std::string_view LastKeyName(std::string_view folded) {
    const std::size_t separator = folded.rfind(kKeySeparator);
    return separator == std::string_view::npos ? folded : folded.substr(separator + 1);
}

}  // namespace tresk::registry
