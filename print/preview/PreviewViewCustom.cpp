// The print frame's preview view: closing and printing.
#include <tresk/print/preview/PreviewViewCustom.h>

#include <tresk/platform/ui/frames/ControlBar.h>
#include <tresk/platform/ui/frames/FrameIds.h>
#include <tresk/platform/ui/frames/PrintInfo.h>
#include <tresk/platform/ui/window/MessageQueue.h>

// Ends a preview together with the frame around it. Both commands finish in OnPreviewClose, which
// removes the toolbar, ends the preview through the original view and then sends the frame
// WM_CLOSE, where CPrintFrame gives the host window back.
IMPLEMENT_DYNCREATE(CPreviewViewCustom, CPreviewView)

BEGIN_MESSAGE_MAP(CPreviewViewCustom, CPreviewView)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewViewCustom::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewViewCustom::OnPreviewPrint)
END_MESSAGE_MAP()

void CPreviewViewCustom::OnPreviewClose() {
    if (m_pToolBar) {
        m_pToolBar->DestroyWindow();
        m_pToolBar = nullptr;
    }
    // Hands the page last shown to the code that ends the preview.
    if (m_pPreviewInfo) m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    // Ending the preview destroys this view, so the frame is found first.
    CView* printView = m_pPrintView ? m_pPrintView : m_pOrigView;
    const HWND frame = printView && printView->m_hWnd ? ::GetParent(printView->m_hWnd) : nullptr;
    // Members must not be touched after this call; only the local window handle is used.
    m_pOrigView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, POINT{0, 0}, this);
    if (frame) ::SendMessageW(frame, WM_CLOSE, 0, 0);
}

void CPreviewViewCustom::OnPreviewPrint() {
    if (m_pPrintView && m_pPrintView->GetParent()) m_pPrintView->GetParent()->ShowWindow(SW_HIDE);
    // Sent, not posted, so the print command has returned before the preview and its frame are
    // torn down.
    if (m_pPrintView) m_pPrintView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    OnPreviewClose();
}
