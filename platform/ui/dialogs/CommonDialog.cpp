// CCommonDialog: the owner of a common dialog and the focus around it.
#include <tresk/platform/ui/dialogs/CommonDialog.h>

#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

// Brackets a modal run: PreModal notes the focused window and finds the owner, and PostModal,
// called afterwards, gives the focus back.
CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<UINT>(0), pParentWnd) {}

CCommonDialog::~CCommonDialog() = default;

HWND CCommonDialog::PreModal() {
    m_hFocusBefore = ::GetFocus();
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return owner && owner->m_hWnd ? ::GetAncestor(owner->m_hWnd, GA_ROOT) : nullptr;
}

void CCommonDialog::PostModal() {
    // The noted window may have been destroyed while the dialog ran.
    if (m_hFocusBefore && ::IsWindow(m_hFocusBefore)) ::SetFocus(m_hFocusBefore);
    m_hFocusBefore = nullptr;
}
