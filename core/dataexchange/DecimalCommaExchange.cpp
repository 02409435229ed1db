// DDX_BFText and DDX_TextEx.
#include <tresk/core/dataexchange/DecimalCommaExchange.h>

#include <cstddef>
#include <string_view>

#include <tresk/core/dataexchange/ControlText.h>
#include <tresk/core/startup/App.h>
#include <tresk/core/strings/NumberText.h>
#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/ui/dialogs/FrameworkStrings.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace {

using tresk::dataexchange::ControlText;
using tresk::dataexchange::SetTextKeepingSelection;

constexpr int kNumberTextLength = 31;
constexpr int kTextLength = 399;

bool IsBlankOrTab(wchar_t c) { return c == L' ' || c == L'\t'; }

// One number with nothing but blanks and tabs around it. A zero counts only
// when it is written with a leading '0', so texts that hold no number at all
// are not taken for zero.
bool ReadWholeNumber(const CString& text, double& number) {
    const std::wstring_view whole = text.View();
    std::size_t start = 0;
    while (start < whole.size() && IsBlankOrTab(whole[start])) ++start;
    std::size_t used = 0;
    // `used` receives the number of characters read, counted from `start` and not from the
    // beginning of the text.
    number = tresk::numbertext::ToDouble(whole.substr(start), used);
    // A result of 0 can mean a written zero or no number at all, so the first character decides:
    // "0.0" passes, while ".0" and "-0" are refused. Testing for the end first keeps the index in
    // range for an empty or blank text.
    if (number == 0.0 && (start == whole.size() || whole[start] != L'0')) return false;
    // For " 12 mm", `start` is 1 and `used` is 2, so the scan begins at index 3, passes the blank
    // and fails on 'm'.
    for (std::size_t i = start + used; i < whole.size(); ++i) {
        if (!IsBlankOrTab(whole[i])) return false;
    }
    return true;
}

// The framework's prompt for a number, from the library's string table, in
// the user's language; also where the host's resource chain lacks the
// library.
CString NumberPrompt() {
    CTranslationManager& manager = CTranslationManager::GetInstance();
    const CString prompt = manager.GetStringTableText(AFX_IDP_PARSE_REAL, gpLibTranslation);
    if (!prompt.IsEmpty()) return prompt;
    return manager.GetDataText(tresk::ui::FrameworkString(AFX_IDP_PARSE_REAL), gpLibTranslation);
}

// Loading writes this text and saving compares with it, so both must format in the same way.
// 1234.5678 gives "1234.57".
CString LoadedText(double value) {
    CString text;
    text.Format(L"%.*g", 6, value);
    return text;
}

template <typename Number>
void ExchangeNumberText(CDataExchange* pDX, int nIDC, Number& value) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    // When saving, this text is made afresh from the variable and not remembered from loading. If
    // the variable changed in between, an untouched control counts as edited.
    const CString loaded = LoadedText(value);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowTextW(control, loaded);
        return;
    }
    CString text = ControlText(control, kNumberTextLength);
    // With 1234.5678 shown as "1234.57", returning here keeps the digits that reading the text
    // back would lose.
    if (text == loaded) return;
    if (const int comma = text.Find(L','); comma >= 0) {
        // The control is rewritten before the number is checked, so the user sees the point even
        // when the text is then refused.
        text.SetAt(comma, L'.');
        SetTextKeepingSelection(control, text);
    }
    double number = 0.0;
    if (!ReadWholeNumber(text, number)) {
        AfxMessageBox(NumberPrompt(), MB_OK);
        // Fail leaves by an exception, as in MFC, so after a bad text `value` keeps what it held.
        pDX->Fail();
    }
    value = static_cast<Number>(number);
}

}  // namespace

void DDX_BFText(CDataExchange* pDX, int nIDC, float& value) { ExchangeNumberText(pDX, nIDC, value); }

void DDX_BFText(CDataExchange* pDX, int nIDC, double& value) { ExchangeNumberText(pDX, nIDC, value); }

void DDX_TextEx(CDataExchange* pDX, int nIDC, float& value) {
    double number = value;
    DDX_TextEx(pDX, nIDC, number);
    // Going from float to double and back is exact, so loading leaves the caller's value
    // unchanged.
    value = static_cast<float>(number);
}

void DDX_TextEx(CDataExchange* pDX, int nIDC, double& value) {
    if (pDX->m_bSaveAndValidate) {
        if (const HWND control = pDX->PrepareEditCtrl(nIDC)) {
            const CString text = ControlText(control, kTextLength);
            if (text.IsEmpty()) {
                // Returning here keeps the empty text away from DDX_Text.
                value = 0.0;
                return;
            }
            if (text.Find(L',') >= 0) {
                CString pointed = text;
                pointed.Replace(L',', L'.');
                // DDX_Text below reads the control for itself, so the points have to be in the
                // control; changing only the local copy would have no effect on the result.
                SetTextKeepingSelection(control, pointed);
            }
        }
    }
    DDX_Text(pDX, nIDC, value);
}
