// Translation of the unit symbols host programs show ("mm", "m3/h", "kW")
// through a fixed table, each entry translated once through the library's own
// translation module under a key that names the unit's quantity.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedMaps.h>

namespace kovTranslation {

// The table's entry for `text` (exact comparison), or `text` unchanged. The
// flag chooses one of two tables that hold the same entries, each translated
// at its first use.
TRESK_API CString TranslateUnits(const wchar_t* text, bool flag);

// Sets the table's entries in `table`, adding to or replacing what is there.
TRESK_API void fillTextMap(CMapStringToString& table, bool flag);

}  // namespace kovTranslation
