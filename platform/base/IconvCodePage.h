// Conversions through the C library's iconv for the code pages the library has
// no table of its own for. Internal to the library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tresk/platform/base/Types.h>

namespace tresk::codepage {

// Whether iconv knows a converter for `codePage`, both ways.
bool IconvConverts(UINT codePage);
// Bytes of `codePage` to a wide text; bytes the code page does not define
// become U+FFFD. Empty when iconv knows no converter for the code page.
std::optional<std::wstring> IconvToWide(std::string_view bytes, UINT codePage);
// A wide text to bytes of `codePage`; characters it cannot hold become the
// code page's '?' and set `lossy`. Empty when iconv knows no converter.
std::optional<std::string> IconvFromWide(std::wstring_view text, UINT codePage, bool& lossy);

}  // namespace tresk::codepage
