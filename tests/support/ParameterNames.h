// Names of parameterised test cases made from the text a case is about, so
// that CTest lists every case under the same readable name from build to
// build. GoogleTest allows letters, digits and underscores: the characters of
// printf formats are spelled out, any other run of characters becomes one
// underscore, and the case's index in its list keeps the names unique.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tresk::testing {

inline std::string ParameterName(std::size_t index, std::wstring_view text) {
    constexpr std::size_t kLongest = 48;
    std::string name = std::to_string(index);
    const auto separate = [&name] {
        if (name.back() != '_') name += '_';
    };
    separate();
    for (const wchar_t c : text) {
        if (name.size() >= kLongest) break;
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
            name += static_cast<char>(c);
            continue;
        }
        switch (c) {
            case L'%': name += "Pct"; break;
            case L'.': name += "Dot"; break;
            case L'-': name += "Minus"; break;
            case L'+': name += "Plus"; break;
            case L'#': name += "Hash"; break;
            case L'*': name += "Star"; break;
            case L'!': name += "Bang"; break;
            default: separate(); break;
        }
    }
    while (name.back() == '_') name.pop_back();
    return name;
}

}  // namespace tresk::testing
