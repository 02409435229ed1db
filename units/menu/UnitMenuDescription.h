// Menu descriptions of units: the menu of a unit setting (its units, formats
// and precisions under a title naming the setting's use) and unit lists for
// host menus. Names and labels holding the description's own delimiters
// have them replaced by look-alike characters, so no text breaks the menu.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>

class kovUnitSetting;

namespace kovUnits {

// "|CMD|", the title item "T", then the unit items "U<code>" (none for a
// data type), the format items "F<format>" and the precision items
// "P<precision>", each block after a separator; DN, NPS and PN settings end
// after their units, boolean ones have no precisions. Empty without a setting.
TRESK_API CString getKovUnitsMenuString(kovUnitSetting* setting);
// Without `withUnits` just "|CMD|". With a unit, the items of its group's
// units alone; with 0, "|CMD|" and one submenu per named group. The second
// and third flags do not change the result.
TRESK_API CString getKovUnitsMenuString(bool withUnits, bool, bool, enUnit unit);

}  // namespace kovUnits
