// The print view of one-call printing: generation and drawing through the
// print engine.
#include <tresk/print/preview/MyPrintView.h>

#include <tresk/platform/ui/frames/PrintInfo.h>
#include <tresk/print/engine/PrintEngine.h>

// Prints by letting the engine generate all pages when the job begins and then render one page for
// each OnDraw call. The page to draw comes from the print information that the base class stores
// while preparing the job, so preparation must come first.
IMPLEMENT_DYNCREATE(CMyPrintView, CPrintView)

CMyPrintView::CMyPrintView() = default;

CMyPrintView::~CMyPrintView() {
    // The engine may hold a pointer to this tree; the member itself outlives the engine, emptied
    // but still valid.
    m_data.cleanUp();
    delete m_pEngine;
}

void CMyPrintView::OnDraw(CDC* pDC) {
    if (!m_pEngine || !m_pPrintInfo || m_pPrintInfo->m_nCurPage < 1) return;
    // The job counts pages from 1 and the engine from 0, so page 3 is the engine's page 2.
    m_pEngine->SetCurPage(static_cast<int>(m_pPrintInfo->m_nCurPage) - 1);
    m_pEngine->SetEngineDC(pDC);
    m_pEngine->RenderPage(0, 0);
}

void CMyPrintView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    if (m_pEngine && pInfo) {
        m_pEngine->SetEngineDC(pDC);
        // Pages must be generated before the count is read for the job's page range.
        m_pEngine->WriteTempFile(-1);
        pInfo->SetMaxPage(static_cast<UINT>(m_pEngine->GetPageCount()));
    }
    CPrintView::OnBeginPrinting(pDC, pInfo);
}

void CMyPrintView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { CPrintView::OnEndPrinting(pDC, pInfo); }
