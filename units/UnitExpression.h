// The evaluator of the numbers and small arithmetic expressions that users
// type into unit fields: numbers with a decimal point or comma, hexadecimal
// numbers after "0x", + - * / ^ and parentheses, feet and inches (5'6, 5'-6,
// 5' 6 1/2''), mixed fractions (1 1/2) and host variables. Internal to the
// library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class kovUnitSetting;
class kovUnitsVarValEval;

namespace kovUnits {

// The value of the whole text, or false (with `value` 0) when the text is
// empty or any part of it is no expression: an unknown character or name, a
// missing operand or ')', a division by zero, a malformed or too long number,
// a result that is no finite number, or parentheses and signs nested too
// deeply. Names are asked of the evaluator first, then of the setting's
// variable callbacks; `convertVariables` takes their values from the
// setting's base unit into its target unit.
TRESK_TESTABLE bool evaluateExpression(double& value, const wchar_t* text, const kovUnitSetting* setting,
                                       const kovUnitsVarValEval* evaluator, bool convertVariables);

// Whether the text is a variable: false without a setting; the evaluator's
// answer when it says yes, else the setting's variable test.
TRESK_TESTABLE bool isVariableText(const CString& text, const kovUnitSetting* setting,
                                   const kovUnitsVarValEval* evaluator);

}  // namespace kovUnits

namespace tresk::units {

// Whether the setting's variable test accepts the text; false without a
// setting or a test.
bool SettingKnowsVariable(const kovUnitSetting* setting, const CString& text);
// The value of a variable of the setting's callbacks: true, with `value`,
// when the setting has both callbacks and its test accepts the text.
bool SettingEvaluatesVariable(const kovUnitSetting* setting, const CString& text, double& value);

// The value of a base-unit text as stored: a variable of the evaluator or of
// the setting's callbacks, 0 for an empty text, else the text evaluated with
// the setting and without converting. False when the text cannot be evaluated.
bool ReadBaseText(double& value, const wchar_t* text, const kovUnitSetting* setting,
                  const kovUnitsVarValEval* evaluator);

}  // namespace tresk::units
