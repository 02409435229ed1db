// Internal to the library. The quoted texts of registry scripts, which the
// library writes and tresk-reg reads and writes: inside quotation marks a
// backslash and a quotation mark are preceded by a backslash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tresk::registry {

inline std::wstring EscapeScriptText(std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (const wchar_t c : text) {
        if (c == L'\\' || c == L'"') escaped += L'\\';
        escaped += c;
    }
    return escaped;
}

// The text of a quoted script text that starts at `text[position]` (the
// opening quotation mark); `position` moves past the closing one. Empty when
// the text does not close.
inline std::optional<std::wstring> ReadScriptText(std::wstring_view text, std::size_t& position) {
    if (position >= text.size() || text[position] != L'"') return std::nullopt;
    std::wstring read;
    for (std::size_t at = position + 1; at < text.size(); ++at) {
        if (text[at] == L'"') {
            position = at + 1;
            return read;
        }
        if (text[at] == L'\\' && at + 1 < text.size()) ++at;
        read += text[at];
    }
    return std::nullopt;
}

}  // namespace tresk::registry
