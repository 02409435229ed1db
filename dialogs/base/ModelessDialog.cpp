// CModelessDialog.
#include <tresk/dialogs/base/ModelessDialog.h>

// Overrides the framework's OK and Cancel handlers so that Cancel travels up from an embedded
// dialog to the windows that contain it.
CModelessDialog::CModelessDialog(UINT nIDTemplate, CWnd* pParent) : CDialogExt(nIDTemplate, pParent) {}

CModelessDialog::~CModelessDialog() = default;

void CModelessDialog::OnOK() {}

void CModelessDialog::OnCancel() {
    CWnd* parent = GetParent();
    CWnd* mainWindow = AfxGetMainWnd();
    // Handles are compared because two CWnd objects can stand for one window.
    const HWND parentHandle = parent ? parent->m_hWnd : nullptr;
    const HWND mainHandle = mainWindow ? mainWindow->m_hWnd : nullptr;
    // A dialog without a parent has nobody to hand Cancel to, and closes.
    if (parentHandle == mainHandle || !parent) {
        CDialogExt::OnCancel();
        return;
    }
    parent->SendMessage(WM_COMMAND, IDCANCEL, 0);
    if (CWnd* grandParent = parent->GetParent()) grandParent->SendMessage(WM_COMMAND, IDCANCEL, 0);
}
