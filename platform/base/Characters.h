// Character classes and case mapping of the library: our own tables, the same
// whatever the process locale is. They cover ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic; other characters have no case and no class but their
// own. Narrow characters are code page 1252.
#pragma once

#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::text {

TRESK_API wchar_t ToUpper(wchar_t c);
TRESK_API wchar_t ToLower(wchar_t c);
TRESK_API char ToUpper(char c);
TRESK_API char ToLower(char c);

// The one case fold of the library: two characters are equal without regard to
// case when their folds are equal.
inline wchar_t FoldCase(wchar_t c) { return ToLower(ToUpper(c)); }
inline char FoldCase(char c) { return ToLower(ToUpper(c)); }

// Three-way comparison of folded characters: <0, 0 or >0.
TRESK_API int CompareNoCase(std::wstring_view a, std::wstring_view b);
TRESK_API int CompareNoCase(std::string_view a, std::string_view b);

TRESK_API bool IsSpace(wchar_t c);
TRESK_TESTABLE bool IsDigit(wchar_t c);
TRESK_TESTABLE bool IsAlpha(wchar_t c);
TRESK_TESTABLE bool IsAlnum(wchar_t c);
TRESK_TESTABLE bool IsUpper(wchar_t c);
TRESK_TESTABLE bool IsLower(wchar_t c);
TRESK_TESTABLE bool IsPunct(wchar_t c);
TRESK_API bool IsSpace(char c);
TRESK_TESTABLE bool IsDigit(char c);
TRESK_TESTABLE bool IsAlpha(char c);
TRESK_TESTABLE bool IsAlnum(char c);
TRESK_TESTABLE bool IsUpper(char c);
TRESK_TESTABLE bool IsLower(char c);
TRESK_TESTABLE bool IsPunct(char c);

}  // namespace tresk::text
