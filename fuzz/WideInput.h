// The wide text of a fuzz input, from its bytes as UTF-8 or as UTF-16
// little-endian units (an odd last byte is left out), and the way a fuzz
// target reports a broken promise.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <tresk/platform/base/CodePage.h>

namespace tresk::fuzzing {

[[noreturn]] inline void Fail(const char* target, const char* what) {
    std::fprintf(stderr, "%s fuzz: %s\n", target, what);
    std::abort();
}

inline std::wstring WideInput(std::string_view bytes, bool utf16) {
    if (!utf16) return codepage::FromUtf8(bytes);
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return codepage::FromUtf16(units);
}

}  // namespace tresk::fuzzing
