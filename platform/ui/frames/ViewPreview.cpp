// CView's print preview: starting it in the view's frame and ending it.
#include <tresk/platform/ui/frames/ControlBar.h>
#include <tresk/platform/ui/frames/FrameIds.h>
#include <tresk/platform/ui/frames/FrameWnd.h>
#include <tresk/platform/ui/frames/PreviewView.h>
#include <tresk/platform/ui/frames/PrintInfo.h>
#include <tresk/platform/ui/frames/View.h>

// Opens a print preview inside the view's parent frame and later takes it down again. Starting
// puts the frame into preview mode, creates the toolbar and then the preview view, and a failure
// in either creation takes the frame out of that mode again. Once created, the preview view
// carries the state, in which the formerly active view is remembered. Ending reads that state to
// reactivate the old view, lets the printed view finish, and destroys the preview view last.
BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState) {
    return StartPrintPreview(new CDialogBar, nIDResource, pPrintView, pPreviewViewClass, pState);
}

BOOL CView::StartPrintPreview(CDialogBar* pToolBar, UINT nIDResource, CView* pPrintView,
                              CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState) {
    CFrameWnd* frame = GetParentFrame();
    // The class check comes before the cast, so a null or unrelated class gives a null preview,
    // which the next test turns into FALSE.
    auto* preview = pPreviewViewClass && pPreviewViewClass->IsDerivedFrom(RUNTIME_CLASS(CPreviewView))
                        ? static_cast<CPreviewView*>(pPreviewViewClass->CreateObject())
                        : nullptr;
    if (!frame || !pState || !preview) {
        // The toolbar arrives already allocated, so this exit has to delete it too. The frame has
        // not changed mode yet.
        delete pToolBar;
        delete preview;
        return FALSE;
    }
    frame->OnSetPreviewMode(TRUE, pState);
    pToolBar->m_bAutoDelete = TRUE;
    if (!pToolBar->Create(frame, nIDResource, CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
        frame->OnSetPreviewMode(FALSE, pState);
        delete pToolBar;
        delete preview;
        return FALSE;
    }
    preview->m_pToolBar = pToolBar;
    preview->m_pOrigView = this;
    if (!preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), frame,
                         AFX_IDW_PANE_FIRST, nullptr)) {
        frame->OnSetPreviewMode(FALSE, pState);
        pToolBar->DestroyWindow();
        return FALSE;
    }
    // From here on the preview view owns the state.
    preview->m_pPreviewState = pState;
    // Read before SetActiveView below replaces the active view; OnEndPrintPreview needs the old
    // one.
    pState->pViewActiveOld = frame->GetActiveView();
    if (CView* active = frame->GetActiveView()) active->OnActivateView(FALSE, active, active);
    if (!preview->SetPrintView(pPrintView)) {
        // As the command, so that a derived preview view closes its way.
        preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        // TRUE although no preview stays open: the state has already passed to the preview view,
        // and FALSE would tell the caller that nothing had started.
        return TRUE;
    }
    frame->SetActiveView(preview);
    pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    frame->RecalcLayout();
    frame->UpdateWindow();
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView) {
    CFrameWnd* frame = pView ? pView->GetParentFrame() : nullptr;
    if (!frame) return;
    frame->OnSetPreviewMode(FALSE, pView->m_pPreviewState);
    frame->SetActiveView(pView->m_pPreviewState ? pView->m_pPreviewState->pViewActiveOld : nullptr);
    // SetActiveView above acted on the preview's frame. When this view lives in another frame, it
    // is activated directly.
    if (frame != GetParentFrame()) OnActivateView(TRUE, this, this);
    frame->RecalcLayout();
    frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    frame->UpdateWindow();
    if (pView->m_pPrintView) pView->m_pPrintView->OnEndPrinting(pDC, pInfo);
    // Last, because the steps above still read the state and the printed view through pView.
    pView->DestroyWindow();
}
