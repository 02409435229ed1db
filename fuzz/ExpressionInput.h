// The inputs of the expression-field fuzz targets: UTF-8 text split at the
// byte 0x01. The first part is the field's text; each further part defines a
// macro "NAME=TEXT" or, for the fields that know them, an array macro
// "NAME[ELEMENT|ELEMENT|...".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/CodePage.h>

namespace tresk::fuzzing {

struct MacroDefinition {
    std::wstring name;
    std::wstring text;
    bool array = false;
};

struct ExpressionInput {
    std::wstring field;
    std::vector<MacroDefinition> macros;
};

inline std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
        if (end == std::wstring_view::npos) return parts;
        start = end + 1;
    }
}

inline ExpressionInput ReadExpressionInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = codepage::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::wstring> parts = Split(text, L'\x01');
    ExpressionInput input{parts[0], {}};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::size_t mark = parts[i].find_first_of(L"=[");
        if (mark == std::wstring::npos || mark == 0) continue;
        input.macros.push_back({parts[i].substr(0, mark), parts[i].substr(mark + 1), parts[i][mark] == L'['});
    }
    return input;
}

}  // namespace tresk::fuzzing
