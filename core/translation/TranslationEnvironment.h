// What the translation layer asks of the rest of the system: the system's
// language, the current region and the print language kept in the registry.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace TranslationEnvironment {

// The two-letter code of the system's language, upper-cased ("DE", "FR"), or
// an empty text when the system's language has no code or nothing knows it.
using SystemLanguageQuery = CString (*)();
TRESK_API CString GetSystemLanguage();
// Installs the function that knows the system's language (null: none known).
TRESK_API void SetSystemLanguageQuery(SystemLanguageQuery query);

// The token of the current region ("DEU", "CHE") into `token`; false while no
// region is known.
using RegionTokenQuery = bool (*)(CString& token);
TRESK_API bool GetRegionToken(CString& token);
// Installs the function that knows the current region (null: none known).
TRESK_API void SetRegionTokenQuery(RegionTokenQuery query);

// The print language kept in the registry.
TRESK_API CString GetRegistryPrintLanguage();

}  // namespace TranslationEnvironment
