// The "please wait" window.
#include <tresk/dialogs/waiting/WaitMessage.h>

#include <tresk/core/startup/App.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/base/LibraryResourceScope.h>
#include <tresk/dialogs/waiting/WaitMessageIds.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

using tresk::dialogs::kWaitProgress;
using tresk::dialogs::kWaitText;

// Runs a modeless progress window that keeps its owner disabled while it shows. Create has to come
// before Show, which records the owner and its enabled state in OwnerState and then disables it.
// GiveOwnerBack undoes this and clears the record, so Hide followed by DestroyWindow restores the
// owner just once. The text passes through m_strText and the data exchange, while the bar is set
// directly on its control.
CWaitMessage::CWaitMessage(CWnd* pParent) : CDialog(IDD, pParent), m_pOwnerState(std::make_unique<OwnerState>()) {}

CWaitMessage::~CWaitMessage() {
    // Destroyed here, while the window is still this class's, so that the
    // owner is given back.
    if (m_hWnd) DestroyWindow();
}

BOOL CWaitMessage::Create(CWnd* pParent) {
    const tresk::dialogs::LibraryResourceScope scope;
    return CDialog::Create(IDD, pParent);
}

void CWaitMessage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kWaitProgress, m_progress);
    DDX_Text(pDX, kWaitText, m_strText);
}

BOOL CWaitMessage::OnInitDialog() {
    // Without a text of the caller's the template's text shows, translated.
    const bool templateText = m_strText.IsEmpty();
    // Read before anything else, since a data exchange towards the window would write the empty
    // m_strText over the template's text.
    if (templateText) GetDlgItemText(kWaitText, m_strText);
    DialogEx::OnInitDialog(this, 0, gpLibTranslation);
    // Read again after the translation; otherwise m_strText would keep the untranslated text and a
    // later exchange would put it back.
    if (templateText) GetDlgItemText(kWaitText, m_strText);
    m_progress.SetRange(0, 100);
    CenterWindow();
    return TRUE;
}

void CWaitMessage::Show(CWnd* pParent) {
    // For a popup window such as this one, GetParent yields the owner.
    const HWND current = ::GetParent(m_hWnd);
    HWND target = current;
    if (pParent && pParent->m_hWnd != current) {
        SetOwner(pParent);
        target = pParent->m_hWnd;
    }
    OwnerState& state = *m_pOwnerState;
    if (target) {
        // Without this, a second Show on the same owner would find it disabled and record 0, and
        // Hide would then leave it disabled.
        if (state.ownerWasEnabled == 1 && ::IsWindow(state.owner)) ::EnableWindow(state.owner, TRUE);
        state.owner = target;
    }
    if (state.owner && ::IsWindow(state.owner)) {
        state.ownerWasEnabled = ::IsWindowEnabled(state.owner) ? 1 : 0;
        ::EnableWindow(state.owner, FALSE);
    }
    CenterWindow(target ? CWnd::FromHandle(target) : AfxGetMainWnd());
    ShowWindow(SW_SHOW);
}

void CWaitMessage::GiveOwnerBack() {
    OwnerState& state = *m_pOwnerState;
    // An owner that was already disabled before Show (0) stays so but still comes to the front; -1
    // means nothing was recorded.
    if (state.owner && ::IsWindow(state.owner) && (state.ownerWasEnabled == 0 || state.ownerWasEnabled == 1)) {
        if (state.ownerWasEnabled == 1) ::EnableWindow(state.owner, TRUE);
        ::SetForegroundWindow(state.owner);
    }
    state = OwnerState{};
}

void CWaitMessage::Hide() {
    // The owner is enabled before the window goes, because Windows would otherwise pass activation
    // to some other window.
    GiveOwnerBack();
    ShowWindow(SW_HIDE);
}

BOOL CWaitMessage::DestroyWindow() {
    GiveOwnerBack();
    return CDialog::DestroyWindow();
}

LRESULT CWaitMessage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSetPercentMessage) SetProzent(static_cast<int>(lParam));
    return CDialog::WindowProc(message, wParam, lParam);
}

void CWaitMessage::SetText(CString text) {
    m_strText = text;
    if (!m_hWnd) return;
    UpdateData(FALSE);
    Invalidate(TRUE);
    // Paints at once, so the new text appears even if the caller stays busy and handles no
    // messages.
    UpdateWindow();
}

void CWaitMessage::SetRange(int lower, int upper) {
    if (m_hWnd) m_progress.SetRange32(lower, upper);
}

void CWaitMessage::SetPosition(int pos) {
    if (m_hWnd) m_progress.SetPos(pos);
}

void CWaitMessage::SetProzent(int percent) {
    if (m_hWnd && m_progress.GetPos() != percent) m_progress.SetPos(percent);
}
