// Unit conversion: a value goes from one unit to the base unit of its group
// and from there into another unit of the same group; absolute temperatures
// have their own offsets. Results are the exact bits of the rules' order of
// operations.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/units/Unit.h>

class kovUnitSetting;

namespace kovUnits {

// `x` in the unit `code` as a value in the base unit of its group; unchanged
// for codes without a rule.
TRESK_API double convertToBaseUnit(const double& x, enUnit code);

// `x` in the unit `from` as a value in the unit `to`; unchanged unless both
// are units of one group (not group ids, not data types).
TRESK_API double unitTrans(const double& x, enUnit from, enUnit to);

// `x` from the setting's base unit into its target unit; unchanged without a setting.
TRESK_API double unitTransB2T(const double& x, const kovUnitSetting* setting);
// The same rounded half up to the target precision; 0.0 without a setting.
TRESK_API double base2TargetVal(double x, const kovUnitSetting* setting);
// `x` from the setting's target unit into its base unit; 0.0 without a setting.
TRESK_API double target2BaseVal(double x, const kovUnitSetting* setting);

}  // namespace kovUnits
