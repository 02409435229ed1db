// CPreviewView: the preview job, the pages drawn into recordings in printer
// pixels and shown scaled, and the toolbar's commands.
#include <tresk/platform/ui/frames/PreviewView.h>

#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <memory>

#include <tresk/platform/ui/dialogs/PrintDialog.h>
#include <tresk/platform/ui/frames/ControlBar.h>
#include <tresk/platform/ui/frames/FrameIds.h>
#include <tresk/platform/ui/frames/PrintInfo.h>
#include <tresk/platform/ui/gdi/ContextDevice.h>
#include <tresk/platform/ui/gdi/ContextMapping.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>

namespace {

// Takes a print view through a preview job and paints its pages scaled down. SetPrintView comes
// first and creates the job information and the context that painting needs. The page, page count
// and zoom commands change their member and then go through SetCurrentPage, which limits the page,
// invalidates the window and refreshes the toolbar. OnDraw has RecordPage record each shown page
// and plays it into the rectangle from PageRect. Closing passes the job to the original view,
// which ends it.
constexpr int kMargin = 8;
// Two steps allow 1.5 and 2 times the height of a whole page.
constexpr UINT kMostZoomSteps = 2;
const COLORREF kBackground = RGB(128, 128, 128);
const COLORREF kShadow = RGB(64, 64, 64);

// Page `page` of the preview's job drawn by its print view, in printer
// pixels, into a recording.
std::unique_ptr<QPicture> RecordPage(CPreviewView& preview, UINT page) {
    CDC& dc = *preview.m_pPreviewDC;
    CPrintInfo& info = *preview.m_pPreviewInfo;
    auto picture = std::make_unique<QPicture>();
    const int saved = ::SaveDC(dc.m_hDC);
    if (!tresk::ui::BeginDrawing(dc.m_hDC, *picture)) return nullptr;
    // Set before OnPrepareDC and OnPrint, which learn from it which page is meant.
    info.m_nCurPage = page;
    preview.m_pPrintView->OnPrepareDC(&dc, &info);
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    // Converted only after OnPrepareDC, since the view may set its mapping there and the rectangle
    // has to be in those logical units.
    dc.DPtoLP(&info.m_rectDraw);
    preview.m_pPrintView->OnPrint(&dc, &info);
    tresk::ui::EndDrawing(dc.m_hDC);
    // Each page starts from the context's state before it.
    ::RestoreDC(dc.m_hDC, saved);
    return picture;
}

}  // namespace

IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() {
    if (m_pPreviewDC) {
        const HDC own = m_pPreviewDC->m_hDC;
        // Both handles are taken out before the object is deleted. The context's own handle is
        // deleted here; the printer's belongs to m_pPreviewInfo, whose destructor deletes it.
        m_pPreviewDC->m_hDC = nullptr;
        m_pPreviewDC->m_hAttribDC = nullptr;
        if (own) ::DeleteDC(own);
        delete m_pPreviewDC;
    }
    delete m_pPreviewInfo;
    delete m_pPreviewState;
}

BOOL CPreviewView::SetPrintView(CView* pPrintView) {
    // One object takes one job: the information stays until the destructor, so a second call is
    // refused even after a failed first one.
    if (!pPrintView || m_pPreviewInfo) return FALSE;
    m_pPrintView = pPrintView;
    m_pPreviewInfo = new CPrintInfo;
    // Has to be set before OnPreparePrinting, because it makes the default preparation take the
    // default printer without asking the user.
    m_pPreviewInfo->m_bPreview = TRUE;
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo)) return FALSE;
    const HDC printer = m_pPreviewInfo->m_pPD->m_pd.hDC;
    const auto device = printer ? tresk::ui::DeviceOf(printer) : nullptr;
    if (!device) return FALSE;
    // Measures as the printer does; draws only into a page's recording.
    m_pPreviewDC = new CDC;
    m_pPreviewDC->m_hDC = tresk::ui::AddDeviceContext(device);
    m_pPreviewDC->m_hAttribDC = printer;
    m_pPreviewDC->m_bPrinting = TRUE;
    if (!m_pPreviewDC->m_hDC) return FALSE;
    pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    // Read after OnBeginPrinting, where the view can still set the page count and range. A count
    // of 0 becomes 1, and 5 becomes 2.
    m_nPages = std::clamp<UINT>(m_pPreviewInfo->m_nNumPreviewPages, 1, 2);
    SetCurrentPage(m_pPreviewInfo->m_nCurPage);
    return TRUE;
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL) {
    if (!m_pPreviewInfo) return;
    // In a job of pages 1 to 5, page 0 becomes 1 and page 7 becomes 5. The inner maximum keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow.
    m_nCurrentPage = std::clamp(nPage, m_pPreviewInfo->GetMinPage(),
                                std::max(m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage()));
    if (m_hWnd) Invalidate();
    UpdateToolBar();
}

void CPreviewView::UpdateToolBar() {
    // Sent at once, so the buttons match the new page and zoom without waiting for idle time.
    if (m_pToolBar && m_pToolBar->m_hWnd) m_pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
}

CRect CPreviewView::PageRect(UINT index) const {
    CRect client;
    GetClientRect(&client);
    const int pageWidth = m_pPreviewDC->GetDeviceCaps(HORZRES);
    const int pageHeight = m_pPreviewDC->GetDeviceCaps(VERTRES);
    // Avoids dividing by zero below; OnDraw stops at the empty rectangle.
    if (pageWidth <= 0 || pageHeight <= 0) return CRect();
    const int pages = static_cast<int>(m_nPages);
    // Whole pages fit the window; each zoom step makes them half again as
    // high.
    double height = client.Height() - 2.0 * kMargin;
    // Two pages need three margins: left, between and right.
    const double across = (client.Width() - (pages + 1.0) * kMargin) / pages;
    // For a client area of 1000 by 816 and a printer page of 4800 by 6000, two pages have 488
    // across each, which allows a height of 610, less than the 800 available. They start at 8 and
    // 504.
    height = std::min(height, across * pageHeight / pageWidth);
    // Applied after fitting, so a zoomed page may run past the window: 610 becomes 915 at step 1.
    height *= 1.0 + 0.5 * m_nZoomState;
    // At least one pixel, even when the window is smaller than its margins and the height comes
    // out negative.
    const int shownHeight = std::max(1, static_cast<int>(height));
    const int shownWidth = std::max(1, static_cast<int>(height * pageWidth / pageHeight));
    const int total = pages * shownWidth + (pages - 1) * kMargin;
    // Pages are centred, but when they are wider than the window the first one's left edge stays
    // at the margin.
    const int left = std::max(kMargin, (client.Width() - total) / 2) + static_cast<int>(index) * (shownWidth + kMargin);
    return CRect(left, kMargin, left + shownWidth, kMargin + shownHeight);
}

void CPreviewView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kBackground);
    if (!m_pPreviewDC || !m_pPrintView) return;
    const auto painter = tresk::ui::PainterOf(pDC->m_hDC);
    const double pageWidth = m_pPreviewDC->GetDeviceCaps(HORZRES);
    const double pageHeight = m_pPreviewDC->GetDeviceCaps(VERTRES);
    for (UINT index = 0; index < m_nPages; ++index) {
        const UINT page = m_nCurrentPage + index;
        // With two places and the last page shown first, the second place stays empty.
        if (page > m_pPreviewInfo->GetMaxPage()) break;
        const CRect rect = PageRect(index);
        if (rect.IsRectEmpty()) break;
        CRect shadow = rect;
        shadow.OffsetRect(3, 3);
        pDC->FillSolidRect(&shadow, kShadow);
        pDC->FillSolidRect(&rect, RGB(255, 255, 255));
        // Recorded anew on each paint, so the print view's OnPrint has to give the same page
        // however often it runs.
        const std::unique_ptr<QPicture> picture = RecordPage(*this, page);
        if (!painter || !picture) continue;
        painter->save();
        // The clip is set before the transform, in window pixels, and intersects what is already
        // clipped. The shift precedes the scaling so that it is not scaled itself; a page 488 wide
        // from 4800 is drawn at about 0.1.
        painter->setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::IntersectClip);
        painter->translate(rect.left, rect.top);
        painter->scale(rect.Width() / pageWidth, rect.Height() / pageHeight);
        painter->drawPicture(0, 0, *picture);
        painter->restore();
    }
    // Drawing a page walked the job to it; the shown page stays the first.
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void CPreviewView::OnPreviewClose() {
    if (m_pToolBar) {
        m_pToolBar->DestroyWindow();
        m_pToolBar = nullptr;
    }
    if (m_pPreviewInfo) m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    // Stays the last statement: ending the preview destroys this view's window, and the view
    // deletes itself with it.
    m_pOrigView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, POINT{0, 0}, this);
}

void CPreviewView::OnPreviewPrint() {
    // Copied to a local because the members are gone once OnPreviewClose returns.
    CView* printView = m_pPrintView;
    OnPreviewClose();
    if (printView) printView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnNextPage() { SetCurrentPage(m_nCurrentPage + 1); }

void CPreviewView::OnPrevPage() {
    // Page numbers are unsigned: from page 0 the subtraction would wrap to the largest value and
    // be limited to the last page.
    if (m_nCurrentPage > 1) SetCurrentPage(m_nCurrentPage - 1);
}

void CPreviewView::OnNumPageChange() {
    m_nPages = m_nPages == 1 ? 2 : 1;
    if (m_pPreviewInfo) m_pPreviewInfo->m_nNumPreviewPages = m_nPages;
    // The page is unchanged; the call repaints and updates the buttons.
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::OnZoomIn() {
    if (m_nZoomState < kMostZoomSteps) ++m_nZoomState;
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::OnZoomOut() {
    if (m_nZoomState > 0) --m_nZoomState;
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
    // Compares the last page shown. With two of 5 pages shown, page 3 first gives 4 and allows the
    // command; page 4 first gives 5 and disables it.
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage + m_nPages - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
    pCmdUI->SetText(m_nPages == 1 ? L"&Two Page" : L"&One Page");
    // Switching is offered only at whole-page size. Going back to one page stays possible even
    // when the job has a single page.
    pCmdUI->Enable(m_pPreviewInfo && m_nZoomState == 0 &&
                   (m_nPages > 1 || m_pPreviewInfo->GetMaxPage() > m_pPreviewInfo->GetMinPage()));
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState < kMostZoomSteps); }

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState > 0); }
