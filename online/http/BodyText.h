// The text of a downloaded body: UTF-8 after a byte-order mark, else the
// process's ANSI code page. Internal to the library.
#pragma once

#include <cstddef>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::http {

// The most bytes a body fetched as text (or a reply to a post) may have;
// a longer one fails the transfer.
inline constexpr std::size_t kMaxTextBodyBytes = 64u << 20;

// A body that starts with the whole byte-order mark EF BB BF is decoded as
// UTF-8 after it, any other in the ANSI code page. Bytes that are no valid
// UTF-8 and NUL bytes become U+FFFD.
TRESK_TESTABLE CString DecodeBody(std::string_view body);

}  // namespace tresk::http
