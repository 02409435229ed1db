// The preview toolbar's refresh after each click.
#include <tresk/print/preview/MyDialogBar.h>

#include <tresk/platform/system/Resources.h>

// Creates the bar from a numeric template and queues a refresh of its buttons whenever a
// left-button release passes through.
BOOL CMyDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    return CDialogBar::Create(pParentWnd, MAKEINTRESOURCEW(nIDTemplate), nStyle, nID);
}

BOOL CMyDialogBar::PreTranslateMessage(MSG* pMsg) {
    // Posted rather than sent, so the refresh runs after the click itself has been handled.
    if (m_hWnd && pMsg->message == WM_LBUTTONUP) PostMessage(WM_IDLEUPDATECMDUI, 1);
    return CControlBar::PreTranslateMessage(pMsg);
}
