// Conversion between Linux file names (bytes, normally UTF-8) and the wide
// texts of the interface. Bytes that are not part of valid UTF-8 map to the
// lone surrogates U+DC80 to U+DCFF and back, so every name read from the file
// system can be given back to it unchanged. Internal to the library.
#pragma once

#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::files {

// The wide text of a file name. Each byte of an invalid UTF-8 sequence
// (overlong forms, encoded surrogates, values beyond U+10FFFF, stray or
// missing continuation bytes) becomes U+DC00 plus the byte.
TRESK_TESTABLE std::wstring FromFileName(std::string_view bytes);

// The file name of a wide text: U+DC80 to U+DCFF become their byte again,
// every other character is written as UTF-8. Characters that no file name can
// hold (other lone surrogates, values beyond U+10FFFF) become U+FFFD.
TRESK_TESTABLE std::string ToFileName(std::wstring_view text);
// Appends one character in the form ToFileName gives it.
void AppendToFileName(std::string& bytes, wchar_t character);

}  // namespace tresk::files
