// The process-wide list of registered unit settings: registering, finding
// and listing them. A setting leaves the list when it is destroyed.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/TypedArrays.h>

class kovUnitSetting;

namespace kovUnits {

// Appends the setting to the list; a null pointer and a setting that is
// registered already are refused, so each setting is in the list once.
TRESK_API void addUnitSetting(kovUnitSetting* setting);
// The first registered setting, in registration order, whose name is exactly
// `name`; null when there is none.
TRESK_API kovUnitSetting* findUnitSetting(const wchar_t* name);
// Empties `settings`, then appends every registered setting in registration order.
TRESK_API void getUnitSettingsArray(CTypedPtrArray<CPtrArray, kovUnitSetting*>& settings);

}  // namespace kovUnits
