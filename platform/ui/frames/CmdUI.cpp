// The state of a command's control, set by its update handler.
#include <tresk/platform/ui/frames/CmdUI.h>

#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Wnd.h>

void CCmdUI::Enable(BOOL bOn) {
    m_bEnableChanged = TRUE;
    if (!m_pOther) return;
    // A disabled control keeps no focus: it goes on to the next control.
    if (!bOn && CWnd::GetFocus() == m_pOther) {
        if (CWnd* parent = m_pOther->GetParent()) ::SendMessageW(parent->m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(bOn);
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pOther) m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CCmdUI::SetText(const wchar_t* lpszText) {
    if (m_pOther && lpszText) m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL bDisableIfNoHndler) {
    if (!target) return FALSE;
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && bDisableIfNoHndler && !m_bEnableChanged) {
        // Without an update handler the command is enabled exactly when
        // something would handle it.
        int query = 0;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &query) ? TRUE : FALSE);
    }
    return handled;
}
