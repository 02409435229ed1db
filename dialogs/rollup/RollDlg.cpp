// CRollDlg: creation under the page's resources, Enter and Escape.
#include <tresk/dialogs/rollup/RollDlg.h>

#include <cwctype>

#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace {

// The key data of an Escape press as the keyboard reports it.
constexpr LPARAM kEscapeKeyData = 0x10001;

// Tells whether Enter belongs to the focused control. A null window gives false, so Enter becomes
// Tab when nothing has the focus; a class name cut to 15 characters still cannot equal "Edit".
bool IsMultiLineEdit(HWND window) {
    if (!window) return false;
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    const CString className(name);
    return className.CompareNoCase(L"Edit") == 0 &&
           (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & ES_MULTILINE) != 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CRollDlg, CDialog)
END_MESSAGE_MAP()

CRollDlg::CRollDlg(UINT nIDTemplate, CWnd* pParent, HINSTANCE hResource)
    : CDialog(nIDTemplate, pParent), m_nIDTemplate(nIDTemplate), m_pParent(pParent), m_hResource(hResource),
      m_pButton(nullptr) {}

// The id stays 0 here, because Create chooses the template by whether the name is empty.
CRollDlg::CRollDlg(const wchar_t* lpszTemplateName, CWnd* pParent, HINSTANCE hResource)
    : CDialog(lpszTemplateName, pParent), m_strTemplateName(lpszTemplateName), m_nIDTemplate(0), m_pParent(pParent),
      m_hResource(hResource), m_pButton(nullptr) {}

// The window goes while this is still a CRollDlg; in the base destructor, virtual calls would no
// longer reach this class.
CRollDlg::~CRollDlg() {
    if (m_hWnd) DestroyWindow();
}

// The suffix in 0u selects the id constructor; a plain 0 would fit the name pointer equally well
// and be ambiguous.
CRollDlg* CRollDlg::CreateObject() { return new CRollDlg(0u, nullptr, nullptr); }

int CRollDlg::Create(CWnd* pParent) {
    // The host's resources stay current for what it loads after the page.
    const HINSTANCE saved = AfxGetResourceHandle();
    if (m_hResource) AfxSetResourceHandle(m_hResource);
    m_pParent = pParent;
    const BOOL made = m_strTemplateName.IsEmpty() ? CDialog::Create(m_nIDTemplate, pParent)
                                                  : CDialog::Create(m_strTemplateName.GetString(), pParent);
    // Restored before the result is looked at, so a failed creation leaves the host's resource
    // handle in place too.
    if (m_hResource) AfxSetResourceHandle(saved);
    // A page is hidden until its button opens it, whatever its template says
    // (a dialog made from a template is not asked PreCreateWindow).
    if (made && (GetStyle() & WS_VISIBLE)) ShowWindow(SW_HIDE);
    return made;
}

// The page's parent is the header button, so the dialog is one level further up.
CWnd* CRollDlg::GetDialog() const { return m_pParent ? m_pParent->GetParent() : nullptr; }

BOOL CRollDlg::DestroyWindow() { return CDialog::DestroyWindow(); }

int CRollDlg::dataValid() { return 0; }
CString CRollDlg::dataNotValidMsg() { return CString(); }
void CRollDlg::onParentOk() {}
void CRollDlg::onParentCancel() {}

bool CRollDlg::OnInitDialog(DWORD helpIdBase, CTranslationModule* translation) {
    DialogEx::OnInitDialog(this, helpIdBase, translation);
    if (CWnd* first = GetDlgItem(1)) first->SetFocus();
    return true;
}

BOOL CRollDlg::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style &= ~WS_VISIBLE;
    return CDialog::PreCreateWindow(cs);
}

BOOL CRollDlg::PreTranslateMessage(MSG* pMsg) {
    // The message is rewritten in place before the base class sees it, so dialog handling receives
    // Tab and moves the focus instead of pressing the default button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && !IsMultiLineEdit(::GetFocus())) {
        pMsg->wParam = VK_TAB;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CRollDlg::OnCancel() {
    // The base OnCancel is not called, so the page itself stays. Posting puts the key in the
    // message queue, where the message loop can treat it like a typed one; a sent message would
    // bypass that loop.
    if (m_pParent && m_pParent->m_hWnd) m_pParent->PostMessage(WM_KEYDOWN, VK_ESCAPE, kEscapeKeyData);
}

void CRollDlg::DoDataExchange(CDataExchange*) {}
