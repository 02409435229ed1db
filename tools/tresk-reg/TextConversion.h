// Texts between tresk-reg's wide strings and bytes: UTF-8 on the command line
// and on the terminal, the ANSI code page and UTF-16 in registry scripts.
#pragma once

#include <string>
#include <string_view>

#include <tresk/platform/base/Types.h>

namespace treskreg {

// Code page numbers of UTF-16 as the library's converters take them.
inline constexpr UINT kUtf16LittleEndian = 1200;
inline constexpr UINT kUtf16BigEndian = 1201;

std::wstring Widen(std::string_view bytes, UINT codePage);
// Characters the code page cannot hold become '?'; `lossy` tells whether any did.
std::string Narrow(std::wstring_view text, UINT codePage, bool* lossy = nullptr);

}  // namespace treskreg
