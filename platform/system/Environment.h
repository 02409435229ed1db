// Environment variables in texts: "%NAME%" replaced by the variable's value
// (the exact name first, then the first whose name matches without regard
// to case); a name that no variable has, and a '%' without its partner, stay
// as they are. Values are read as file-name texts (UTF-8).
#pragma once

#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

namespace tresk::environment {

std::wstring Expand(std::wstring_view text);

}  // namespace tresk::environment

// Writes the expanded `source` into `destination` when it has room for it
// and its terminator; returns the number of characters that needs, the
// terminator included.
TRESK_API DWORD ExpandEnvironmentStringsW(const wchar_t* source, wchar_t* destination, DWORD size);
// Expands `text` in place. When the result fits into `size` characters: TRUE
// in the high word and the new length in the low word; else the text stays
// as it was, with FALSE in the high word and its length in the low word.
TRESK_API DWORD DoEnvironmentSubstW(wchar_t* text, UINT size);
