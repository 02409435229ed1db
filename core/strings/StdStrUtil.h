// kovStdStrUtil: text functions for the standard library's strings.
#pragma once

#include <string>

#include <tresk/platform/base/String.h>

namespace kovStdStrUtil {

// Replaces every occurrence from left to right; the search goes on after each
// replacement. An empty `find` does nothing.
void replaceAll(std::wstring& text, const std::wstring& find, const std::wstring& replacement);

// UTF-8 bytes of a text and back; what cannot be converted becomes U+FFFD.
// The UTF-8 input is read up to its first NUL byte.
std::string convertUnicodeToUtf8(CString text);
CString convertUtf8ToUnicode(std::string utf8);

// Remove white space (space and U+0009 to U+000D) at both ends, at the start
// or at the end.
void trim(std::wstring& text);
void trimLeft(std::wstring& text);
void trimRight(std::wstring& text);

}  // namespace kovStdStrUtil
