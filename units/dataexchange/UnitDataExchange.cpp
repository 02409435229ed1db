// The exchange functions of unit values and their two messages.
#include <tresk/units/dataexchange/UnitDataExchange.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/base/Formatter.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/window/Wnd.h>
#include <tresk/units/ExpressionInput.h>
#include <tresk/units/UnitConversion.h>
#include <tresk/units/UnitLabels.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/ValueText.h>
#include <tresk/units/dataexchange/UnitLabelBuddy.h>

namespace {

// Moves unit values between dialog edits and variables held in the base unit. Each exchange first
// renders the stored value as display text. Loading writes that text to the edit, and saving
// compares it with the edit to see whether anything was typed. A changed text is parsed into a
// local, held to the range and only then stored, so a failed exchange leaves the caller's variable
// as it was. The float overload goes through the double one.
constexpr const wchar_t* kNumberMessage = L"Geben Sie eine Zahl ein";
constexpr const wchar_t* kRangeMessage = L"Geben Sie bitte einen Wert zwischen %s und %s %s an.";

// Callers rely on this never returning: they have no return of their own after a failed parse. The
// box therefore has to come before Fail.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& message) {
    tresk::messages::ShowBox(message, MB_OK);
    pDX->Fail();
}

// The translated range message, or the German one when the translation
// would read the three texts differently.
CString RangeMessageFormat() {
    const CString translated = tresk::TranslateLibraryText(kRangeMessage);
    // Format receives three string pointers as variable arguments, so a translation with "%d" or a
    // fourth "%s" would misread them.
    if (tresk::format::ConversionSignature(translated) != tresk::format::ConversionSignature(kRangeMessage)) {
        return kRangeMessage;
    }
    return translated;
}

void CheckRange(CDataExchange* pDX, double value, const kovUnitSetting* setting, double minValue, double maxValue,
                enUnit rangeUnit) {
    // The minimum alone switches the check on; a maximum given with the default minimum is
    // ignored.
    if (!(minValue < DBL_MAX)) return;
    if (rangeUnit != 0) {
        // The value arrives in the base unit, so the bounds must be brought there before they are
        // compared.
        minValue = kovUnits::unitTrans(minValue, rangeUnit, setting->baseUnit);
        maxValue = kovUnits::unitTrans(maxValue, rangeUnit, setting->baseUnit);
    }
    if (!(minValue > value) && !(value > maxValue)) return;
    CString message;
    // The bounds go back into the target unit here, so the user reads them in the unit being
    // typed.
    message.Format(RangeMessageFormat(), kovUnits::base2TargetString(minValue, setting).GetString(),
                   kovUnits::base2TargetString(maxValue, setting).GetString(),
                   kovUnits::getUnitLabel(setting->targetUnit, false, false).GetString());
    FailWith(pDX, message);
}

// The edit's whole text; null edit: none.
bool ReadEdit(CDataExchange* pDX, int nIDC, CString& text) {
    CWnd* const edit = CWnd::FromHandle(pDX->PrepareEditCtrl(nIDC));
    if (!edit) return false;
    edit->GetWindowText(text);
    return true;
}

void WriteEdit(CDataExchange* pDX, int nIDC, const CString& text, const kovUnitSetting* setting, int nIDLabel,
               const wchar_t* labelFormat) {
    const HWND edit = pDX->PrepareEditCtrl(nIDC);
    if (!edit) return;
    CWnd::FromHandle(edit)->SetWindowText(text);
    if (nIDLabel > 0) {
        // A dialog without this control passes null here, which the label function ignores.
        kovUnits::createOrUpdateLabelBuddyCtrl(pDX->m_pDlgWnd->GetDlgItem(nIDLabel), labelFormat, setting, edit);
    }
}

}  // namespace

namespace kovUnits {

void ddx(CDataExchange* pDX, int nIDC, double& value, const kovUnitSetting* setting, int nIDLabel, double minValue,
         double maxValue, enUnit rangeUnit, const wchar_t* labelFormat) {
    if (!pDX || !setting) return;
    // Rendered with the setting as it is now, so the setting must not change between typing and
    // saving. The label click keeps to this by saving the dialog before it opens the menu.
    const CString shown = base2TargetString(value, setting);
    if (!pDX->m_bSaveAndValidate) {
        WriteEdit(pDX, nIDC, shown, setting, nIDLabel, labelFormat);
        return;
    }
    CString text;
    // Parsing an untouched text would round the value: 1.23456 shown with two decimals would come
    // back as 1.23.
    if (!ReadEdit(pDX, nIDC, text) || text == shown) return;
    double parsed = 0.0;
    if (!targetString2Base(parsed, text, setting)) FailWith(pDX, tresk::TranslateLibraryText(kNumberMessage));
    CheckRange(pDX, parsed, setting, minValue, maxValue, rangeUnit);
    value = parsed;
}

void ddx(CDataExchange* pDX, int nIDC, float& value, const kovUnitSetting* setting, int nIDLabel, double minValue,
         double maxValue, enUnit rangeUnit, const wchar_t* labelFormat) {
    // Every float survives the way to double and back, so an unchanged edit gives back the same
    // float.
    double wide = value;
    ddx(pDX, nIDC, wide, setting, nIDLabel, minValue, maxValue, rangeUnit, labelFormat);
    value = static_cast<float>(wide);
}

void ddx(CDataExchange* pDX, int nIDC, CString& baseText, const kovUnitSetting* setting, int nIDLabel,
         const kovUnitsVarValEval* evaluator, double minValue, double maxValue, enUnit rangeUnit,
         const wchar_t* labelFormat) {
    if (!pDX || !setting) return;
    const CString shown = base2TargetString(baseText, setting, evaluator, true);
    if (!pDX->m_bSaveAndValidate) {
        WriteEdit(pDX, nIDC, shown, setting, nIDLabel, labelFormat);
        return;
    }
    CString text;
    if (!ReadEdit(pDX, nIDC, text) || text == shown) return;
    // A separate text takes the result, so baseText stays intact when parsing or the range check
    // fails.
    CString read;
    if (!targetString2Base(read, text, setting, evaluator)) {
        FailWith(pDX, tresk::TranslateLibraryText(kNumberMessage));
    }
    // CheckRange makes the same test, but this one also spares evaluating the text when there is
    // no range.
    if (minValue < DBL_MAX) {
        CheckRange(pDX, baseString2BaseVal(read, setting, evaluator), setting, minValue, maxValue, rangeUnit);
    }
    baseText = read;
}

}  // namespace kovUnits
