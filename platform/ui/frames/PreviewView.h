// CPreviewView: the print preview in a frame's pane. It shows one or two
// pages of a print view side by side, scaled, on a grey background; each
// page is drawn by the print view's OnPrint on a device context that prints
// (IsPrinting, the printer's capabilities, the default printer's context as
// its attribute context) and is shown on the screen. Its commands: next and
// previous page, one or two pages, zoom in and out, print and close.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/frames/CmdUI.h>
#include <tresk/platform/ui/frames/View.h>

class CDialogBar;

class TRESK_API CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)

public:
    CPreviewView();
    // Deletes the preview's device context, its print information and the
    // preview state.
    ~CPreviewView() override;

    // Prepares the preview job of `pPrintView` (OnPreparePrinting and
    // OnBeginPrinting on the preview's context); FALSE when the view refuses
    // or no printer answers.
    virtual BOOL SetPrintView(CView* pPrintView);
    // Shows the page (from the job's first page on) first.
    void SetCurrentPage(UINT nPage, BOOL bClearRatios = TRUE);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // How many pages are shown side by side: 1 or 2.
    UINT GetShownPages() const { return m_nPages; }
    // 0 shows whole pages; each step zooms in by half a page.
    UINT GetZoomState() const { return m_nZoomState; }

    void OnDraw(CDC* pDC) override;

    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);

    // Owned from DoPrintPreview on.
    CPrintPreviewState* m_pPreviewState = nullptr;
    // Deletes itself with its window.
    CDialogBar* m_pToolBar = nullptr;
    // The view that started the preview, and the one whose pages it shows.
    CView* m_pOrigView = nullptr;
    CView* m_pPrintView = nullptr;
    // The job's device context: printing, its attribute context the
    // printer's; it draws only while a page is drawn.
    CDC* m_pPreviewDC = nullptr;
    // Owned; holds the default printer's context.
    CPrintInfo* m_pPreviewInfo = nullptr;

protected:
    // The rectangle page `index` (0 or 1 of those shown) takes in the client
    // area, in the printer page's proportions.
    CRect PageRect(UINT index) const;
    void UpdateToolBar();

    UINT m_nCurrentPage = 1;
    UINT m_nPages = 1;
    UINT m_nZoomState = 0;

    DECLARE_MESSAGE_MAP()
};
