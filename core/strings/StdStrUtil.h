// kovStdStrUtil: text functions for the standard library's strings.
#pragma once

#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace kovStdStrUtil {

// Replaces every occurrence from left to right; the search goes on after each
// replacement. An empty `find` does nothing.
TRESK_API void replaceAll(std::wstring& text, const std::wstring& find, const std::wstring& replacement);

// UTF-8 bytes of a text and back; what cannot be converted becomes U+FFFD.
// The UTF-8 input is read up to its first NUL byte.
TRESK_API std::string convertUnicodeToUtf8(CString text);
TRESK_API CString convertUtf8ToUnicode(std::string utf8);

// Remove white space (space and U+0009 to U+000D) at both ends, at the start
// or at the end.
TRESK_API void trim(std::wstring& text);
TRESK_API void trimLeft(std::wstring& text);
TRESK_API void trimRight(std::wstring& text);

}  // namespace kovStdStrUtil
