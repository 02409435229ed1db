// The text dialog.
#include <tresk/dialogs/values/DlgInputText.h>

#include <algorithm>

#include <tresk/core/startup/App.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/values/ValueDialogIds.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/window/WindowMessages.h>

using tresk::dialogs::kTextEdit;
using tresk::dialogs::kTextPrompt;

CDlgInputText::CDlgInputText(const CString& title, const CString& prompt, const CString& text, CWnd* pParent)
    : CDialogExt(IDD, pParent), m_strTitle(title), m_strPrompt(prompt), m_strText(text) {}

CDlgInputText::~CDlgInputText() {
    if (m_bPassword) std::fill_n(m_strText.GetBuffer(), m_strText.GetLength(), L'\0');
}

void CDlgInputText::DoDataExchange(CDataExchange* pDX) {
    CDialogExt::DoDataExchange(pDX);
    DDX_Text(pDX, kTextEdit, m_strText);
}

BOOL CDlgInputText::OnInitDialog() {
    // The password character comes first, so that the translation of the
    // window texts passes the password by.
    if (m_bPassword) SendDlgItemMessage(kTextEdit, EM_SETPASSWORDCHAR, L'*', 0);
    DialogEx::OnInitDialog(this, 0, gpLibTranslation);
    SetWindowText(m_strTitle);
    SetDlgItemText(kTextPrompt, m_strPrompt);
    // The translation of the window texts may have changed the text in the
    // edit: it is put back as given.
    SetDlgItemText(kTextEdit, m_strText);
    return TRUE;
}

LRESULT CDlgInputText::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY && m_bPassword) SetDlgItemText(kTextEdit, L"");
    return CDialogExt::WindowProc(message, wParam, lParam);
}
