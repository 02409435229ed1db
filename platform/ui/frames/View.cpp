// CView: painting, the parent frame, activation and the default steps of a
// print job.
#include <tresk/platform/ui/frames/View.h>

#include <tresk/platform/ui/frames/FrameWnd.h>
#include <tresk/platform/ui/frames/PrintInfo.h>
#include <tresk/platform/ui/gdi/DC.h>

// Gives views their defaults, with OnDraw serving both screen and paper: OnPaint calls it after
// OnPrepareDC, and OnPrint passes each page to it. GetParentFrame links a view to its frame by
// walking the window parents.
BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
}

void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    if (!pInfo || !pDC || !pDC->IsPrinting()) return;
    // A job still at 0xFFFF stops at page 2. A view that knows its length sets the last page
    // beforehand, and its job then passes this test.
    if (pInfo->GetMaxPage() == 0xFFFF && pInfo->m_nCurPage > 1) pInfo->m_bContinuePrinting = FALSE;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    // A hidden view or one without a window does not take the focus.
    if (bActivate && pActivateView == this && m_hWnd && IsWindowVisible()) SetFocus();
}

CFrameWnd* CView::GetParentFrame() const {
    if (!m_hWnd) return nullptr;
    // Parents that are no frames are passed over, and with nested frames the innermost one is
    // found.
    for (HWND parent = ::GetParent(m_hWnd); parent; parent = ::GetParent(parent)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(parent))) return frame;
    }
    return nullptr;
}
