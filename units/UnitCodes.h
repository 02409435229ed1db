// Unit codes and groups: the enumerator names, the members of a group, the
// lookups of a code by name, number or label, and two small predicates.
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>

class kovUnitSetting;

namespace kovUnits {

// The enumerator name of a valid code ("eUnitMillimeter"); empty for any other code.
TRESK_API CString getUnitEnumName(enUnit code);

// All members of the group of `code`, ascending; empty unless `code` is a
// member of a group (group ids, 0 and eUnitPN are none).
TRESK_API void getUnitGroupArray(CArray<enUnit, const enUnit&>& units, enUnit code);
// The setting's allowed units as they stand, or else the group of its base unit.
TRESK_API void getUnitGroupArray(CArray<enUnit, const enUnit&>& units, kovUnitSetting* setting);

// The code whose enumerator name equals `name` without regard to case; 0 when none does.
TRESK_API enUnit getEnumValueByNameCaseInsensitive(CString name);
// The code whose untranslated label equals `label` without regard to case
// (when two share one, the higher code); eUnitText for an empty text, 0 when
// none does. Plain 3 and 2 also match the superscript digits of a label.
TRESK_API enUnit getEnumValueByUnitLabelCaseInsensitive(CString label);
// A code given as its number, enumerator name or label.
TRESK_API enUnit getEnumValueByString(CString text);

// Positive codes other than eUnitText and eUnitBoolean.
TRESK_API bool isNumberUnit(enUnit code);
// 1 when a and b differ by at most 10^-precision of the setting's target
// precision, else 0 (also without a setting).
TRESK_API int isEqual(double a, double b, const kovUnitSetting* setting);

}  // namespace kovUnits
