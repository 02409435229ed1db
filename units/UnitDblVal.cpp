// The number bound to a unit setting.
#include <tresk/units/UnitDblVal.h>

#include <cfloat>
#include <cmath>

#include <tresk/units/ExpressionInput.h>
#include <tresk/units/UnitExpression.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/ValueText.h>

// Holds one number in base units and leaves reading and writing of text to the units library,
// passing the setting along each time. The setting is a bare pointer that no destructor releases,
// so it must outlive the object. Assignment changes the number alone.
kovUnitDblVal::kovUnitDblVal(const double& value, kovUnitSetting* setting) : m_setting(setting), m_value(value) {}

kovUnitDblVal::kovUnitDblVal(kovUnitSetting* setting) : m_setting(setting), m_value(0.0) {}

kovUnitDblVal::kovUnitDblVal(const wchar_t* baseText, kovUnitSetting* setting) : m_setting(setting), m_value(0.0) {
    // A text that cannot be read leaves the 0.0.
    setFromBaseString(baseText);
}

kovUnitDblVal& kovUnitDblVal::operator=(const double& value) {
    m_value = value;
    return *this;
}

kovUnitDblVal& kovUnitDblVal::operator=(int value) {
    m_value = value;
    return *this;
}

kovUnitDblVal& kovUnitDblVal::operator=(const kovUnitDblVal& other) {
    m_value = other.m_value;
    return *this;
}

// DBL_MAX is itself finite, so isfinite cannot catch the mark; NaN differs from DBL_MAX, so the
// comparison cannot catch NaN.
bool kovUnitDblVal::isDefined() const { return m_value != DBL_MAX && std::isfinite(m_value); }

void kovUnitDblVal::undefine() { m_value = DBL_MAX; }

CString kovUnitDblVal::getBaseString() const {
    if (!m_setting) return CString();
    CString text;
    kovUnits::formatVal(text, m_value, m_setting->baseFormat, m_setting->basePrecision);
    return text;
}

CString kovUnitDblVal::getTargetString() const { return kovUnits::base2TargetString(m_value, m_setting); }

bool kovUnitDblVal::setFromBaseString(const wchar_t* baseText) {
    // ReadBaseText evaluates plain numbers even without a setting, so the m_setting test makes
    // that case fail. An empty text stores 0.
    return m_setting && tresk::units::ReadBaseText(m_value, baseText, m_setting, nullptr);
}

bool kovUnitDblVal::setFromTargetString(const wchar_t* text) {
    return kovUnits::targetString2Base(m_value, text, m_setting);
}
