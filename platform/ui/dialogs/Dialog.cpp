// CDialog over the dialog manager.
#include <tresk/platform/ui/dialogs/Dialog.h>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/UiThreadState.h>

// Runs CDialog on top of the dialog manager. A constructor, Create, CreateIndirect or
// InitModalIndirect records where the template comes from, ReadTemplate turns that record into a
// parsed template and a module, and CreateFrom makes the window. WM_INITDIALOG arrives while
// CreateFrom is still running and reaches OnInitDialog through HandleInitDialog. DoModal adds the
// disabled owner and the modal loop, and EndDialog supplies its result. The CWnd members at the
// end pass dialog-item work on to the global functions.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_lpszTemplateName(nullptr), m_nIDHelp(0), m_lpDialogTemplate(nullptr), m_lpDialogInit(nullptr),
      m_pParentWnd(nullptr) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog() {
    m_lpszTemplateName = MAKEINTRESOURCEW(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
}

CDialog::CDialog(const wchar_t* lpszTemplateName, CWnd* pParentWnd) : CDialog() {
    m_lpszTemplateName = lpszTemplateName;
    // The number is packed in the pointer value, so it can be taken back out as the help id. A
    // real name leaves the help id at 0.
    if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    m_pParentWnd = pParentWnd;
}

bool CDialog::ReadTemplate(tresk::ui::DialogTemplate& dialogTemplate, HINSTANCE& module) const {
    // A template in memory wins over the resource name. It has no module of its own, so the
    // current resource handle stands in for one.
    if (m_lpDialogTemplate) {
        auto read = tresk::ui::ReadDialogTemplate(m_lpDialogTemplate);
        if (!read) return false;
        dialogTemplate = std::move(*read);
        module = AfxGetResourceHandle();
        return true;
    }
    // Templates are registered by number; a template name is not found.
    if (!m_lpszTemplateName || !IS_INTRESOURCE(m_lpszTemplateName)) return false;
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(m_lpszTemplateName));
    return tresk::ui::FindDialogResource(id, dialogTemplate, module);
}

BOOL CDialog::CreateFrom(const tresk::ui::DialogTemplate& dialogTemplate, HINSTANCE module, CWnd* pParentWnd) {
    if (m_hWnd) return FALSE;
    // A dialog placed at 0,0 by its template is centred on its owner.
    m_autoCenter = dialogTemplate.x == 0 && dialogTemplate.y == 0 &&
                   !(dialogTemplate.style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN | WS_CHILD));
    auto& state = tresk::ui::ThreadState();
    // Nothing in this function assigns m_hWnd, so the window must be attached to this object while
    // it is being created. Publishing the object here is what allows that.
    state.creatingWnd = this;
    const HWND dialog = tresk::ui::CreateDialogFromTemplate(dialogTemplate, module, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                                                            nullptr, reinterpret_cast<LPARAM>(m_lpDialogInit));
    // The slot is cleared only if it still names this object, so that a value put there by other
    // code during creation survives.
    if (state.creatingWnd == this) state.creatingWnd = nullptr;
    // Success needs the returned handle to be the one attached to this object. A dialog destroyed
    // during WM_INITDIALOG comes back as null and gives FALSE.
    return dialog && dialog == m_hWnd ? TRUE : FALSE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(const wchar_t* lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    // ReadTemplate prefers a template in memory, so one left from an earlier call would hide the
    // name given here.
    m_lpDialogTemplate = nullptr;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    tresk::ui::DialogTemplate dialogTemplate;
    HINSTANCE module = nullptr;
    if (!ReadTemplate(dialogTemplate, module)) return FALSE;
    return CreateFrom(dialogTemplate, module, m_pParentWnd);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
    // Only the pointer is kept. A null template makes ReadTemplate fall back to the resource name.
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpDialogInit = lpDialogInit;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    tresk::ui::DialogTemplate dialogTemplate;
    HINSTANCE module = nullptr;
    if (!ReadTemplate(dialogTemplate, module)) return FALSE;
    return CreateFrom(dialogTemplate, module, m_pParentWnd);
}

BOOL CDialog::InitModalIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
    if (!lpDialogTemplate) return FALSE;
    // The template is not read until DoModal, so the caller's memory must stay valid until then.
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpDialogInit = lpDialogInit;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    tresk::ui::DialogTemplate dialogTemplate;
    HINSTANCE module = nullptr;
    if (m_hWnd || !ReadTemplate(dialogTemplate, module)) return -1;
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner && AfxGetMainWnd()) owner = AfxGetMainWnd()->m_hWnd;
    if (!owner) owner = ::GetActiveWindow();
    // A child window given as parent is replaced by its top-level window, so that the whole window
    // is blocked and not just one part of it.
    if (owner) owner = ::GetAncestor(owner, GA_ROOT);
    // An owner that was already disabled, for example by an outer modal dialog, must stay disabled
    // afterwards.
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner) ::EnableWindow(owner, FALSE);
    // EndDialog called while the dialog starts up ends it before its loop.
    m_nModalResult = -1;
    m_bContinueModal = true;
    if (CreateFrom(dialogTemplate, module, CWnd::FromHandle(owner)) && m_bContinueModal) {
        ShowWindow(SW_SHOWNORMAL);
        RunModalLoop();
    }
    m_bContinueModal = false;
    // The owner is enabled before the dialog is destroyed. Otherwise the system could not activate
    // it when the dialog goes and would pick another window.
    if (disableOwner && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
    if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
    if (m_hWnd) DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    // Inside DoModal the modal loop takes the result; otherwise it is only stored. Neither path
    // destroys the window, which DoModal does after its loop.
    if (m_bContinueModal) {
        EndModalLoop(nResult);
    } else {
        m_nModalResult = nResult;
    }
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    // Centring comes first, so an OnInitDialog override sees the final position and can still
    // change it.
    if (m_autoCenter) CenterWindow();
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    // TRUE lets the dialog manager focus the first tab stop. An override that sets the focus
    // itself returns FALSE to keep it.
    return TRUE;
}

void CDialog::OnOK() {
    // When the data exchange fails, the dialog stays open.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // The last argument of 1 marks the first as a window handle; with 0, as in NextDlgCtrl and
    // PrevDlgCtrl, it is a direction.
    if (pWndCtrl) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }

// The low word is the id and the high word DC_HASDEFID; 0 means there is no default button.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // IsDialogMessageW dispatches the messages it accepts, so TRUE must end their handling here.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && ::IsDialogMessageW(m_hWnd, pMsg)) return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
    }
    // 0 means that no button in the range is checked, so a button whose id is 0 cannot be told
    // from none.
    return 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    // A null control starts the search at the first tab stop, or at the last one when going
    // backwards.
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}
