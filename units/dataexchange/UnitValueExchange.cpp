// The dialog exchange of kovUnitDblVal and kovUnitVarVal with their own
// settings: an unchanged edit keeps the value or text as it was.
#include <tresk/units/UnitDblVal.h>
#include <tresk/units/UnitVarVal.h>

#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/window/Wnd.h>
#include <tresk/units/ValueText.h>
#include <tresk/units/dataexchange/UnitDataExchange.h>

void kovUnitDblVal::ddx(CDataExchange* pDX, int nIDC, int nIDLabel, double minValue, double maxValue,
                        enUnit rangeUnit, const wchar_t* labelFormat) {
    kovUnits::ddx(pDX, nIDC, m_value, m_setting, nIDLabel, minValue, maxValue, rangeUnit, labelFormat);
}

void kovUnitVarVal::ddx(CDataExchange* pDX, int nIDC, int nIDLabel, double minValue, double maxValue,
                        enUnit rangeUnit, const wchar_t* labelFormat) {
    if (!pDX) return;
    if (m_expression.IsEmpty()) {
        if (!pDX->m_bSaveAndValidate) {
            kovUnits::ddx(pDX, nIDC, m_value, m_setting, nIDLabel, minValue, maxValue, rangeUnit, labelFormat);
            return;
        }
        // A plain number goes through the text road (variables may be
        // typed), and a text still as loaded keeps the number.
        const CString text = kovUnits::base2TargetString(m_value, m_setting);
        CString typed;
        pDX->m_pDlgWnd->GetDlgItemText(nIDC, typed);
        if (typed == text) return;
    }
    CString baseText = m_expression.IsEmpty() ? getBaseString() : m_expression;
    kovUnits::ddx(pDX, nIDC, baseText, m_setting, nIDLabel, m_evaluator, minValue, maxValue, rangeUnit, labelFormat);
    if (pDX->m_bSaveAndValidate) setFromBaseString(baseText);
}
