// kovUnitDblVal: a number kept in the base unit of a unit setting, shown in
// the setting's target unit and read back from what the user typed.
#pragma once

#include <cfloat>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>

class CDataExchange;
class kovUnitSetting;

class TRESK_API kovUnitDblVal {
public:
    kovUnitDblVal(const double& value, kovUnitSetting* setting);
    kovUnitDblVal(kovUnitSetting* setting);
    // 0.0, then the base text read as by setFromBaseString.
    kovUnitDblVal(const wchar_t* baseText, kovUnitSetting* setting);
    kovUnitDblVal(const kovUnitDblVal&) = default;

    kovUnitDblVal& operator=(const double& value);
    kovUnitDblVal& operator=(int value);
    // Copies the number only: the object keeps its own setting.
    kovUnitDblVal& operator=(const kovUnitDblVal& other);

    operator double&() { return m_value; }
    operator const double&() const { return m_value; }

    // False for DBL_MAX (the undefined mark), infinities and NaN.
    bool isDefined() const;
    void undefine();

    // The value with the setting's base format and precision; empty without a setting.
    CString getBaseString() const;
    // The value in the target unit, format and precision, a DN value with an
    // NPS target as its NPS size; empty without a setting.
    CString getTargetString() const;
    // Reads a stored base-unit text. False, with the value unchanged, without
    // a setting and for a text that cannot be evaluated.
    bool setFromBaseString(const wchar_t* baseText);
    // Reads what the user typed in the target unit. False, with the value
    // unchanged, when the text could not be read.
    bool setFromTargetString(const wchar_t* text);
    // Exchanges the value with an edit control through the unit dialog
    // exchange of UnitDataExchange.h; an edit left as it was loaded keeps
    // the value.
    void ddx(CDataExchange* pDX, int nIDC, int nIDLabel = 0, double minValue = DBL_MAX, double maxValue = DBL_MAX,
             enUnit rangeUnit = static_cast<enUnit>(0), const wchar_t* labelFormat = L"%s");

private:
    kovUnitSetting* m_setting;
    double m_value;
};
