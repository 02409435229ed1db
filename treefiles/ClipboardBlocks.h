// The clipboard blocks of tree texts: NUL-terminated UTF-16 in the library's
// registered formats. Internal to the library.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::treefiles {

// The block of `text`: its UTF-16 little-endian units and a NUL unit.
TRESK_TESTABLE std::string Utf16Block(std::wstring_view text);
// The text of a block placed by any program: its whole UTF-16 units up to the
// first NUL unit or the block's end, whichever comes first; a last odd byte
// is no unit.
TRESK_TESTABLE CString TextOfUtf16Block(std::string_view bytes);

// The clipboard's text in the first of the formats (registered format names,
// or null for the standard text format) that it holds; empty when it holds
// none of them.
std::optional<CString> ClipboardTextIn(std::initializer_list<const wchar_t*> formats);

}  // namespace tresk::treefiles
