// Character classes and case mapping of the library: our own tables, the same
// whatever the process locale is. They cover ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic; other characters have no case and no class but their
// own. Narrow characters are code page 1252.
#pragma once

#include <string_view>

namespace tresk::text {

wchar_t ToUpper(wchar_t c);
wchar_t ToLower(wchar_t c);
char ToUpper(char c);
char ToLower(char c);

// The one case fold of the library: two characters are equal without regard to
// case when their folds are equal.
inline wchar_t FoldCase(wchar_t c) { return ToLower(ToUpper(c)); }
inline char FoldCase(char c) { return ToLower(ToUpper(c)); }

// Three-way comparison of folded characters: <0, 0 or >0.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
int CompareNoCase(std::string_view a, std::string_view b);

bool IsSpace(wchar_t c);
bool IsDigit(wchar_t c);
bool IsAlpha(wchar_t c);
bool IsAlnum(wchar_t c);
bool IsUpper(wchar_t c);
bool IsLower(wchar_t c);
bool IsPunct(wchar_t c);
bool IsSpace(char c);
bool IsDigit(char c);
bool IsAlpha(char c);
bool IsAlnum(char c);
bool IsUpper(char c);
bool IsLower(char c);
bool IsPunct(char c);

}  // namespace tresk::text
