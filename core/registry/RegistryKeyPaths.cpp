// Joining registry key paths.
#include <tresk/core/registry/RegistryKeyPaths.h>

namespace tresk::registry {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

CString AppendKeyPath(const CString& path, const wchar_t* part) {
    CString tail(part);
    // Separators inside `part` stay; a part of separators only leaves nothing to append.
    tail.TrimLeft(L"\\/");
    if (tail.IsEmpty()) return path;
    CString joined = path;
    if (!joined.IsEmpty() && !IsSeparator(joined[joined.GetLength() - 1])) joined += L'\\';
    joined += tail;
    // `tail` is not empty here, so the index is valid. "Software\Firm" and "\App" give
    // "Software\Firm\App\".
    if (!IsSeparator(joined[joined.GetLength() - 1])) joined += L'\\';
    return joined;
}

}  // namespace tresk::registry
