// CPrintView: the print frame's view and its preview.
#include <tresk/print/preview/PrintView.h>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/FrameworkStrings.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>
#include <tresk/platform/ui/frames/FrameIds.h>
#include <tresk/platform/ui/frames/FrameWnd.h>
#include <tresk/platform/ui/frames/PrintInfo.h>
#include <tresk/print/preview/MyDialogBar.h>
#include <tresk/print/preview/PreviewViewCustom.h>

// Connects a view to the framework's printing and preview. Preparing a job stores its print
// information, which derived views read when drawing; beginning and ending a preview job show and
// hide the parent frame. OnFilePrintPreview starts the preview with this view as the source of the
// pages and CPreviewViewCustom as the window that shows them.
IMPLEMENT_DYNCREATE(CPrintView, CView)

BEGIN_MESSAGE_MAP(CPrintView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
END_MESSAGE_MAP()

CPrintView::CPrintView() = default;

CPrintView::~CPrintView() = default;

void CPrintView::OnDraw(CDC*) {}

BOOL CPrintView::OnPreparePrinting(CPrintInfo* pInfo) {
    // Stored before the print dialog runs, so it is set even when the job is then cancelled.
    m_pPrintInfo = pInfo;
    const BOOL prepared = DoPreparePrinting(pInfo);
    if (!prepared) SendMessage(WM_DESTROY);
    return prepared;
}

void CPrintView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    // The frame is created hidden and first appears here. CMyPrintView calls this after generating
    // its pages, so the frame stays hidden during that work.
    if (pInfo && pInfo->m_bPreview && GetParent()) GetParent()->ShowWindow(SW_SHOW);
    CView::OnBeginPrinting(pDC, pInfo);
}

void CPrintView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    CView::OnEndPrinting(pDC, pInfo);
    if (pInfo && pInfo->m_bPreview && GetParent()) GetParent()->ShowWindow(SW_HIDE);
}

void CPrintView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
}

void CPrintView::OnFilePrintPreview() {
    // Allocated on the heap because the preview goes on after this function returns. It is deleted
    // here only when the start fails.
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewViewCustom), state)) {
        tresk::messages::ShowBox(tresk::ui::FrameworkString(AFX_IDP_COMMAND_FAILURE), MB_OK | MB_ICONEXCLAMATION);
        delete state;
    }
}

int CPrintView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                               CPrintPreviewState* pState) {
    return StartPrintPreview(new CMyDialogBar, nIDResource, pPrintView, pPreviewViewClass, pState) ? 1 : 0;
}
