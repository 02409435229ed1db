// Dialog data exchange of unit values: loading writes a base-unit value
// into an edit in the setting's target unit, format and precision, and the
// translated unit label into its label buddy; saving reads numbers and
// expressions back into the base unit, holds them to an optional range and
// fails the exchange with a translated message when the text is no number
// or out of range. An edit whose text is still the one loaded keeps the
// stored value with all its digits.
#pragma once

#include <cfloat>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>

class CDataExchange;
class kovUnitSetting;
class kovUnitsVarValEval;

namespace kovUnits {

// A minimum of DBL_MAX: no range. The range is given in `rangeUnit` (0: the
// setting's base unit); its bounds pass. `nIDLabel` 0 or less: no label
// buddy; `labelFormat` gets the label for its one "%s".
TRESK_API void ddx(CDataExchange* pDX, int nIDC, double& value, const kovUnitSetting* setting, int nIDLabel = 0,
                   double minValue = DBL_MAX, double maxValue = DBL_MAX, enUnit rangeUnit = static_cast<enUnit>(0),
                   const wchar_t* labelFormat = L"%s");
// The same through a double, narrowed back into `value`.
TRESK_API void ddx(CDataExchange* pDX, int nIDC, float& value, const kovUnitSetting* setting, int nIDLabel = 0,
                   double minValue = DBL_MAX, double maxValue = DBL_MAX, enUnit rangeUnit = static_cast<enUnit>(0),
                   const wchar_t* labelFormat = L"%s");
// A base-unit text: a number, an expression or a host variable, shown as
// written for variables.
TRESK_API void ddx(CDataExchange* pDX, int nIDC, CString& baseText, const kovUnitSetting* setting, int nIDLabel = 0,
                   const kovUnitsVarValEval* evaluator = nullptr, double minValue = DBL_MAX, double maxValue = DBL_MAX,
                   enUnit rangeUnit = static_cast<enUnit>(0), const wchar_t* labelFormat = L"%s");

}  // namespace kovUnits
