// The number or text bound to a unit setting.
#include <tresk/units/UnitVarVal.h>

#include <cfloat>

#include <tresk/units/ExpressionInput.h>
#include <tresk/units/UnitExpression.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitsVarValEval.h>
#include <tresk/units/ValueText.h>

// Keeps a value as a number, as a text, or as a text still waiting to be converted. A non-empty
// m_expression takes precedence over m_value; CurrentValue, through which the reading methods go,
// evaluates a variable anew on each read but converts other text once, stores the number and drops
// the text. Const reads can therefore change both members. Writing a number clears the text.
kovUnitVarVal::kovUnitVarVal(const double& value, kovUnitSetting* setting, kovUnitsVarValEval* evaluator)
    : m_setting(setting), m_evaluator(evaluator), m_value(value) {}

kovUnitVarVal::kovUnitVarVal(kovUnitSetting* setting, kovUnitsVarValEval* evaluator)
    : m_setting(setting), m_evaluator(evaluator), m_value(0.0) {}

kovUnitVarVal::kovUnitVarVal(const wchar_t* baseText, kovUnitSetting* setting, kovUnitsVarValEval* evaluator)
    : m_setting(setting), m_evaluator(evaluator), m_value(0.0) {
    // A text that cannot be read leaves the 0.0.
    setFromBaseString(baseText);
}

kovUnitVarVal& kovUnitVarVal::operator=(const double& value) {
    m_expression.Empty();
    m_value = value;
    return *this;
}

kovUnitVarVal& kovUnitVarVal::operator=(int value) { return *this = static_cast<double>(value); }

// Copies the content alone; the target keeps its own setting and evaluator.
kovUnitVarVal& kovUnitVarVal::operator=(const kovUnitVarVal& other) {
    m_expression = other.m_expression;
    m_value = other.m_value;
    return *this;
}

// With an evaluator every text is shown as written, since the evaluator may
// resolve more than the names it calls variables.
bool kovUnitVarVal::ShowsTextAsItIs() const {
    if (m_expression.IsEmpty()) return false;
    return m_evaluator || tresk::units::SettingKnowsVariable(m_setting, m_expression);
}

double kovUnitVarVal::CurrentValue() const {
    if (m_expression.IsEmpty()) return m_value;
    if (m_evaluator && m_evaluator->isVariable(m_expression)) return m_evaluator->evaluate(m_expression);
    double variable = 0;
    if (tresk::units::SettingEvaluatesVariable(m_setting, m_expression, variable)) return variable;
    m_value = kovUnits::baseString2BaseVal(m_expression, m_setting, m_evaluator);
    m_expression.Empty();
    return m_value;
}

kovUnitVarVal::operator double() { return CurrentValue(); }

kovUnitVarVal::operator double() const { return CurrentValue(); }

double& kovUnitVarVal::doubleRW() {
    // The value must be fetched before the text is emptied, since it may have to be computed from
    // that text.
    m_value = CurrentValue();
    m_expression.Empty();
    return m_value;
}

// Whatever the caller writes through the reference is not checked here; the next read of the
// number interprets it.
CString& kovUnitVarVal::stringRW() {
    m_expression = getBaseString();
    return m_expression;
}

CString kovUnitVarVal::getBaseString() const {
    if (ShowsTextAsItIs()) return m_expression;
    if (!m_setting) return CString();
    CString text;
    kovUnits::formatVal(text, CurrentValue(), m_setting->baseFormat, m_setting->basePrecision);
    return text;
}

CString kovUnitVarVal::getTargetString(bool keepVariables) const {
    if (keepVariables && ShowsTextAsItIs()) return m_expression;
    if (!m_setting) return CString();
    return kovUnits::base2TargetString(CurrentValue(), m_setting);
}

bool kovUnitVarVal::setFromBaseString(const wchar_t* baseText) {
    if (!m_setting) return false;
    const CString text(baseText);
    // Also covers an empty text while no text is held: the call succeeds and the number stays as
    // it is.
    if (text.CompareNoCase(m_expression) == 0) return true;
    if (kovUnits::isVariableText(text, m_setting, m_evaluator)) {
        m_expression = text;
        // A placeholder: while the text is held, reads go to the variable and not to this number.
        m_value = DBL_MAX;
        return true;
    }
    double value = 0;
    if (!tresk::units::ReadBaseText(value, text, m_setting, m_evaluator)) return false;
    m_expression.Empty();
    m_value = value;
    return true;
}

// Converts to base text first, so variables and numbers take the same path as base input; a failed
// conversion leaves the value unchanged.
bool kovUnitVarVal::setFromTargetString(const wchar_t* text) {
    CString baseText;
    if (!kovUnits::targetString2Base(baseText, text, m_setting, m_evaluator)) return false;
    return setFromBaseString(baseText);
}
