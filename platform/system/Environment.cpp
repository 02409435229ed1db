// Expansion of environment variables in texts.
#include <tresk/platform/system/Environment.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/FileNames.h>

// Replaces names between percent signs by environment values and delivers the result through two
// buffer functions. Expand scans from left to right, asks Variable for each name and appends the
// value without scanning it again, so a value containing percent signs is not expanded further.
// Both buffer functions build the whole expansion first and copy it only when it fits with its
// terminator, so a short buffer is never partly written.
extern char** environ;

namespace tresk::environment {
namespace {

std::optional<std::wstring> Variable(std::wstring_view name) {
    const std::string native = files::ToFileName(name);
    if (const char* value = std::getenv(native.c_str())) return files::FromFileName(value);
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (!equals) continue;
        const std::wstring entryName = files::FromFileName(std::string_view(*entry, equals - *entry));
        if (text::CompareNoCase(entryName, name) == 0) return files::FromFileName(equals + 1);
    }
    return std::nullopt;
}

}  // namespace

std::wstring Expand(std::wstring_view text) {
    std::wstring result;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find(L'%', position);
        // A missing opening mark counts as a missing closing one; either ends the scan, and the
        // rest is appended after the loop.
        const std::size_t close = open == std::wstring_view::npos ? open : text.find(L'%', open + 1);
        if (close == std::wstring_view::npos) break;
        result.append(text.substr(position, open - position));
        const std::wstring_view name = text.substr(open + 1, close - open - 1);
        const std::optional<std::wstring> value = name.empty() ? std::nullopt : Variable(name);
        if (value) {
            result += *value;
            position = close + 1;
        } else {
            // The closing '%' may open the next name.
            result += L'%';
            result.append(name);
            // With A unset and B set to 1, %A%B% first gives %A, then resumes at the middle mark
            // and expands %B%, ending as %A1.
            position = close;
        }
    }
    result.append(text.substr(std::min(position, text.size())));
    return result;
}

}  // namespace tresk::environment

DWORD ExpandEnvironmentStringsW(const wchar_t* source, wchar_t* destination, DWORD size) {
    const std::wstring expanded = tresk::environment::Expand(source ? source : L"");
    const DWORD needed = static_cast<DWORD>(expanded.size() + 1);
    if (destination && size >= needed) std::wmemcpy(destination, expanded.c_str(), needed);
    return needed;
}

DWORD DoEnvironmentSubstW(wchar_t* text, UINT size) {
    if (!text) return 0;
    const std::wstring expanded = tresk::environment::Expand(text);
    if (expanded.size() + 1 > size) return static_cast<DWORD>(std::wcslen(text)) & 0xFFFF;
    std::wmemcpy(text, expanded.c_str(), expanded.size() + 1);
    // A result of five characters returns 0x00010005.
    return (static_cast<DWORD>(TRUE) << 16) | (static_cast<DWORD>(expanded.size()) & 0xFFFF);
}
