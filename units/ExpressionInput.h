// Typed input of unit fields: a number or small expression in the setting's
// target unit (1 1/2, 5'6, 2*(3+4), a host variable) taken back into its
// base unit, as a number or as a base-unit text.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class kovUnitSetting;
class kovUnitsVarValEval;

namespace kovUnits {

// The text in the target unit as a value in the base unit. An NPS target
// takes an NPS size of the table (its DN); a boolean target gives 0.0 for the
// no and false words, "n" and "0", else 1.0. False, with `baseValue`
// unchanged, without a setting and for a text that is no expression or no
// NPS size; variables are the setting's callbacks.
TRESK_API bool targetString2Base(double& baseValue, const wchar_t* text, const kovUnitSetting* setting);
// The same as a base-unit text: a variable comes back as it is, an NPS size
// as its DN, any other value written with the base format and precision.
TRESK_API bool targetString2Base(CString& baseText, const wchar_t* text, const kovUnitSetting* setting,
                                 const kovUnitsVarValEval* evaluator);

// The same for a text that may carry the translated unit label ("12 mm",
// "DN 100"); the text overload also drops leading "> " and trailing "< ".
TRESK_API bool targetStringLabeled2Base(double& baseValue, const wchar_t* text, const kovUnitSetting* setting);
TRESK_API bool targetStringLabeled2Base(CString& baseText, const wchar_t* text, const kovUnitSetting* setting,
                                        const kovUnitsVarValEval* evaluator);

// The value of a base-unit text as stored: a variable, 0 for an empty text,
// or the evaluated text; DBL_MAX (undefined) for a text that cannot be evaluated.
TRESK_API double baseString2BaseVal(const wchar_t* text, const kovUnitSetting* setting,
                                    const kovUnitsVarValEval* evaluator);

}  // namespace kovUnits
