// Unit labels (the symbol beside a number) and unit names (the entry of a
// unit list), translated through the library's translation module.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>

class kovUnitSetting;

namespace kovUnits {

// The label of `code`: untranslated, the bare symbol ("m2"); otherwise the
// translation of its key, written with superscript 2 and 3 unless
// `plainDigits`. Empty for group ids, 0, data types and unknown codes.
TRESK_API CString getUnitLabel(enUnit code, bool plainDigits, bool untranslated);
// The translated label of the setting's target unit; empty without a setting.
TRESK_API CString getUnitLabel(const kovUnitSetting* setting, bool plainDigits);

// The translated name of `code`; units named by their label give the label.
TRESK_API CString getUnitName(enUnit code, bool plainDigits);

}  // namespace kovUnits
