// LocalizedNames: the fixed tables of two-letter language codes (native and
// German names, locale ids, ANSI code pages) and three-letter region codes,
// and the system's default language. Nothing here fails: what the tables do
// not hold gives an empty text or -1.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace LocalizedNames {

// The locale id of a language code ("de" finds "DE"); -1 when it has none.
TRESK_API int GetLCID(const CString& code);
// The ANSI code page of a language code; -1 when it has none.
TRESK_API int GetLanguageCodepage(const CString& code);
// The language code of a locale id; empty when the tables hold none.
TRESK_API CString GetLanguageAbbr(unsigned short lcid);
// The language code of a native name, or with `displayForm` of a name as
// GetLanguageName(code, 1) shows it; empty when no name matches.
TRESK_API CString GetLanguageAbbr(const CString& name, int displayForm);
// `displayForm` 0: the translated German name of the language; otherwise the
// native name, followed by the translated name in brackets when they differ.
// Empty for a code the tables do not hold.
TRESK_API CString GetLanguageName(const CString& code, int displayForm);
// The region code of a locale id ("INT" for every locale without one).
TRESK_API CString GetRegionAbbr(unsigned short lcid);
// The name of a region code; any other code comes back upper-cased.
TRESK_API CString GetRegionName(const CString& code);
// The locale id of the system's language (from LC_ALL, LC_MESSAGES and LANG);
// 0 when it names none the library knows.
TRESK_API unsigned short GetSystemLCID();

}  // namespace LocalizedNames
