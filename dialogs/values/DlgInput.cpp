// The value dialog and its two variants.
#include <tresk/dialogs/values/DlgInput.h>

#include <tresk/core/startup/App.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/values/NumberEntry.h>
#include <tresk/dialogs/values/ValueDialogIds.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace {

using namespace tresk::dialogs;

// Runs a dialog that asks for a single value. OnInitDialog settles whether it is a number,
// completes the texts, fills the combo box or leaves the edit field, and then loads the controls.
// From then on DoDataExchange carries values between members and controls, and ExchangeNumber
// keeps m_dValue in step with the text in m_strValue.
constexpr const wchar_t* kNumberMessage = L"Geben Sie eine Zahl ein";

// Template texts that only hold a control's place.
bool IsPlaceholder(const CString& text) {
    return text == L"einh" || text == L"Das ist ein Dummytext, der kann 1 Zeile lang sein";
}

}  // namespace

CDlgInput::CDlgInput(const CString& label, const CString& title, const CString& unit, double value)
    : CDialogExt(IDD, nullptr), m_strTitle(title), m_strUnit(unit), m_strLabel(label), m_dValue(value) {}

// m_dValue stays DBL_MAX here, so a caller who wants a number must set it before the dialog opens.
CDlgInput::CDlgInput(UINT nIDTemplate, CWnd* pParent) : CDialogExt(nIDTemplate, pParent) {}

CDlgInput::~CDlgInput() = default;

CComboBox* CDlgInput::GetCombo() {
    // Attaches the combo box on the first call that finds the dialog's window and reuses it later;
    // null before that or when attaching fails.
    if (!m_combo.m_hWnd && (!m_hWnd || !m_combo.SubclassDlgItem(kValueCombo, this))) return nullptr;
    return &m_combo;
}

void CDlgInput::DoDataExchange(CDataExchange* pDX) {
    CDialogExt::DoDataExchange(pDX);
    // With combo items the text comes from the list, so the number must not overwrite it.
    if (m_bNumber && !pDX->m_bSaveAndValidate && !m_pComboItems) m_strValue = tresk::dialogs::FormatEnteredNumber(m_dValue);
    DDX_Text(pDX, kValueUnit, m_strUnit);
    DDX_Text(pDX, kValueLabel, m_strLabel);
    if (GetDlgItem(kValueCheck)) DDX_Check(pDX, kValueCheck, m_nCheck);
    DDX_Text(pDX, m_pComboItems ? kValueCombo : kValueEdit, m_strValue);
    // Must follow the exchange of m_strValue, which it reads.
    if (m_bNumber) ExchangeNumber(pDX);
}

// Loading reads back the number as shown; saving keeps the value while the
// text is as shown and otherwise takes only a whole number.
void CDlgInput::ExchangeNumber(CDataExchange* pDX) {
    double number = 0.0;
    if (!pDX->m_bSaveAndValidate) {
        m_strShownValue = m_strValue;
        // A text that is no number, such as a combo item in words, leaves the caller's number in
        // place.
        if (tresk::dialogs::ReadEnteredNumber(m_strValue, number)) m_dValue = number;
        return;
    }
    // Returning before the parsing keeps digits that reading the text again might lose, and leaves
    // a decimal comma in the text as it is.
    if (m_strValue == m_strShownValue) return;
    if (!tresk::dialogs::ReadEnteredNumber(m_strValue, number)) {
        tresk::messages::ShowBox(tresk::TranslateLibraryText(kNumberMessage), MB_OK);
        // Fail leaves by an exception, so m_dValue keeps its earlier number.
        pDX->Fail();
    }
    // An entry of "12,5" leaves "12.5" in m_strValue and 12.5 in m_dValue.
    m_strValue.Replace(L',', L'.');
    m_dValue = number;
}

BOOL CDlgInput::OnInitDialog() {
    // Decided once: a number the user enters may be DBL_MAX itself.
    m_bNumber = m_dValue != DBL_MAX;
    // A label or unit the caller left empty shows the template's own text,
    // translated, unless that only holds the place.
    struct TemplateText {
        int id;
        CString& member;
        // Marks a member filled from the template, to be read again after the translation; a
        // caller's own text is not replaced.
        bool taken;
    };
    TemplateText texts[] = {{kValueLabel, m_strLabel, false}, {kValueUnit, m_strUnit, false}};
    for (TemplateText& text : texts) {
        CString shown;
        GetDlgItemText(text.id, shown);
        text.taken = text.member.IsEmpty() && !IsPlaceholder(shown);
        // Filled already at this point because loading the controls writes the members into them,
        // and an empty member would wipe out the template's text.
        if (text.taken) text.member = shown;
    }
    DialogEx::OnInitDialog(this, 0, gpLibTranslation);
    for (const TemplateText& text : texts) {
        if (text.taken) GetDlgItemText(text.id, text.member);
    }
    SetWindowText(m_strTitle);
    if (CWnd* unused = GetDlgItem(m_pComboItems ? kValueEdit : kValueCombo)) unused->ShowWindow(SW_HIDE);
    if (m_pComboItems) {
        if (CComboBox* combo = GetCombo()) {
            for (INT_PTR i = 0; i < m_pComboItems->GetSize(); ++i) combo->AddString(m_pComboItems->GetAt(i));
            if (!m_pComboItems->IsEmpty()) {
                combo->SetCurSel(0);
                // The loading below writes m_strValue into the combo box, so it has to hold the
                // chosen item.
                m_strValue = m_pComboItems->GetAt(0);
            }
        }
    }
    if (CWnd* check = GetDlgItem(kValueCheck)) check->SetWindowText(m_strCheckText);
    // Comes after the texts and items are set, since it shows the members as they are now.
    UpdateData(FALSE);
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    // SWP_NOSIZE makes the two zeros for the size ignored.
    SetWindowPos(nullptr, cursor.x, cursor.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(SW_SHOW);
    return TRUE;
}

// IDD is this class's own 2002, which hides the 2001 of the base class.
CDlgInputCheck::CDlgInputCheck() : CDlgInput(IDD, nullptr) {}

CDlgInputPasslaenge::CDlgInputPasslaenge() : CDlgInput(IDD, nullptr) {}
