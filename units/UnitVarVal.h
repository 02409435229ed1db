// kovUnitVarVal: a value bound to a unit setting that holds a number in the
// base unit or, instead, a base-unit text: the name of a host variable,
// resolved anew at every read, or a number text not yet read.
#pragma once

#include <cfloat>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>

class CDataExchange;
class kovUnitSetting;
class kovUnitsVarValEval;

class TRESK_API kovUnitVarVal {
public:
    kovUnitVarVal(const double& value, kovUnitSetting* setting, kovUnitsVarValEval* evaluator);
    kovUnitVarVal(kovUnitSetting* setting, kovUnitsVarValEval* evaluator);
    // 0.0, then the base text taken as by setFromBaseString.
    kovUnitVarVal(const wchar_t* baseText, kovUnitSetting* setting, kovUnitsVarValEval* evaluator);
    kovUnitVarVal(const kovUnitVarVal&) = default;

    // A plain number.
    kovUnitVarVal& operator=(const double& value);
    kovUnitVarVal& operator=(int value);
    // Copies text and number: setting and evaluator stay.
    kovUnitVarVal& operator=(const kovUnitVarVal& other);

    // The current number: a variable's value, or a number text read once and
    // kept as a plain number (DBL_MAX when it cannot be read).
    operator double();
    operator double() const;
    // Freezes the current number as a plain number and gives it for writing.
    double& doubleRW();
    // Puts the base text of the value into the text and gives the text for
    // reading and writing.
    CString& stringRW();

    // A variable (any text, when there is an evaluator) as it is, else the
    // number with the setting's base format and precision.
    CString getBaseString() const;
    // With `keepVariables`, a variable as it is; else the number in the
    // target unit, format and precision (DN as NPS for an NPS target).
    CString getTargetString(bool keepVariables) const;
    // A text equal to the current one without regard to case changes
    // nothing; a variable is kept as text; any other text is read into a
    // plain number. False, with nothing changed, without a setting and for a
    // text that is no variable and cannot be evaluated.
    bool setFromBaseString(const wchar_t* baseText);
    // Reads what the user typed in the target unit; false, with nothing
    // changed, when it cannot be read.
    bool setFromTargetString(const wchar_t* text);
    // Exchanges the value with an edit control through the unit dialog
    // exchange of UnitDataExchange.h; an edit left as it was loaded keeps
    // the value or text.
    void ddx(CDataExchange* pDX, int nIDC, int nIDLabel = 0, double minValue = DBL_MAX, double maxValue = DBL_MAX,
             enUnit rangeUnit = static_cast<enUnit>(0), const wchar_t* labelFormat = L"%s");

private:
    bool ShowsTextAsItIs() const;
    double CurrentValue() const;

    kovUnitSetting* m_setting;
    kovUnitsVarValEval* m_evaluator;
    // DBL_MAX while the text names a variable.
    mutable double m_value;
    // Empty while the value is a plain number.
    mutable CString m_expression;
};
