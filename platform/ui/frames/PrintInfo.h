// CPrintInfo: one print or preview job as a view sees it: the print dialog
// with the job's page range, the page being printed and the area to draw;
// and CPrintPreviewState, what a frame puts aside while it shows a preview.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

class CFrameWnd;
class CPrintDialog;
class CView;

struct TRESK_API CPrintInfo {
    // A job of all pages, 1 to an unknown last page (0xFFFF), from page 1.
    CPrintInfo();
    // Deletes the dialog and the printer device context it returned.
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // Owned.
    CPrintDialog* m_pPD;
    BOOL m_bDirect = FALSE;
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    // Pages the preview shows side by side (1 or 2).
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    void* m_lpUserData = nullptr;
    // The printable area of the page, in logical units of the printer's
    // device context.
    CRect m_rectDraw;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The range the user chose: the dialog's pages when it asked for them,
    // else all pages.
    UINT GetFromPage() const;
    UINT GetToPage() const;
};

struct TRESK_API CPrintPreviewState {
    CPrintPreviewState();

    UINT nIDMainPane;
    BOOL bMainPaneVisible;
    CView* pViewActiveOld;
    // Closes the preview of a frame; by default it sends the frame the
    // command AFX_ID_PREVIEW_CLOSE.
    BOOL (*lpfnCloseProc)(CFrameWnd* pFrameWnd);
};
