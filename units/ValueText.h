// Numbers as display text: a value written in one of the seven formats, and a
// value stored in a unit setting's base unit written in the setting's target
// unit, format and precision, optionally with the unit label. Pipe sizes
// stored as DN are shown as NPS sizes when the target unit is NPS.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/UnitFormat.h>

class kovUnitSetting;
class kovUnitsVarValEval;

namespace kovUnits {

// Writes `value` into `text`: decimal rounded half up to `precision`
// decimals (trimmed of trailing zeros in format 4), a fraction in
// 2^precision-ths, feet and inches (decimal or fractional inches, the value
// being inches), or the translated yes/no or true/false word. A negative
// fraction or feet-and-inches value gets one '-' before the whole text
// ("-1 2/4", "-2'-6''"). A decimal precision outside 0 to 8 writes two
// decimals; a format outside 0 to 6 gives an empty text. Always true.
TRESK_API bool formatVal(CString& text, const double& value, enUnitFormat format, enUnitPrec precision);

// The base value in the setting's target unit with its target format and
// precision; a DN base value with an NPS target is its NPS size, with another
// target its whole number of millimetres. Empty without a setting.
TRESK_API CString base2TargetString(double baseValue, const kovUnitSetting* setting);
// The same for a base-unit text: a text setting's text and, with
// `keepVariables`, a variable come back as they are; other texts are
// evaluated with the setting's variable callbacks (not the evaluator), and a
// text that cannot be evaluated comes back as it is.
TRESK_API CString base2TargetString(const wchar_t* baseText, const kovUnitSetting* setting,
                                    const kovUnitsVarValEval* evaluator, bool keepVariables);

// The value text with the translated unit label: "12.50 m", or the label
// first for DN and NPS ("DN 100"). Empty without a setting.
TRESK_API CString base2TargetStringLabeled(double baseValue, const kovUnitSetting* setting);
TRESK_API CString base2TargetStringLabeled(const wchar_t* baseText, const kovUnitSetting* setting,
                                           const kovUnitsVarValEval* evaluator);

// A value already in the target unit, written with the target format and
// precision. Empty without a setting.
TRESK_API CString targetVal2TargetString(double targetValue, const kovUnitSetting* setting);

}  // namespace kovUnits
