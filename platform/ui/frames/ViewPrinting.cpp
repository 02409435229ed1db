// CView's print job: the printer from the print dialog or the default
// printer, then one document of the job's pages.
#include <algorithm>

#include <tresk/platform/ui/dialogs/PrintDialog.h>
#include <tresk/platform/ui/frames/FrameWnd.h>
#include <tresk/platform/ui/frames/PrintInfo.h>
#include <tresk/platform/ui/frames/View.h>
#include <tresk/platform/ui/gdi/DC.h>

// Prepares a print job and then prints its pages in one document. Preparation fits the page range
// to the job and obtains a printer context, either from the defaults or from the dialog.
// OnFilePrint attaches that context to a CDC, brackets the work with OnBeginPrinting and
// OnEndPrinting, and runs each page through OnPrepareDC, StartPage, OnPrint and EndPage.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (!pInfo || !pInfo->m_pPD) return FALSE;
    PRINTDLGW& request = pInfo->m_pPD->m_pd;
    // For a job of pages 1 to 10, a request from 0 to 65535 becomes 1 to 10, so the dialog opens
    // with a range the job has.
    request.nFromPage = static_cast<WORD>(std::clamp<UINT>(request.nFromPage, pInfo->GetMinPage(), pInfo->GetMaxPage()));
    request.nToPage = static_cast<WORD>(std::clamp<UINT>(request.nToPage, pInfo->GetMinPage(), pInfo->GetMaxPage()));
    // Without this flag the dialog would hand back no printer context, and the final test on hDC
    // relies on one.
    request.Flags |= PD_RETURNDC;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (!pInfo->m_pPD->GetDefaults()) return FALSE;
    } else {
        CWnd* owner = GetParentFrame();
        request.hwndOwner = owner ? owner->m_hWnd : nullptr;
        if (pInfo->m_pPD->DoModal() != IDOK) return FALSE;
    }
    return request.hDC ? TRUE : FALSE;
}

void CView::OnFilePrint() {
    CPrintInfo printInfo;
    if (!OnPreparePrinting(&printInfo)) return;
    CDC dcPrint;
    dcPrint.Attach(printInfo.m_pPD->m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;
    OnBeginPrinting(&dcPrint, &printInfo);

    CString title;
    if (CFrameWnd* frame = GetParentFrame()) frame->GetWindowText(title);
    DOCINFOW document{static_cast<int>(sizeof(DOCINFOW)), title, nullptr, nullptr, 0};
    if (dcPrint.StartDoc(&document) > 0) {
        // The range the user chose, within the pages the job has.
        const UINT first = std::max(printInfo.GetFromPage(), printInfo.GetMinPage());
        const UINT last = std::min(printInfo.GetToPage(), printInfo.GetMaxPage());
        bool failed = false;
        // If first exceeds last, no page is started and the document is simply ended.
        for (printInfo.m_nCurPage = first; printInfo.m_nCurPage <= last; ++printInfo.m_nCurPage) {
            OnPrepareDC(&dcPrint, &printInfo);
            // A view ends the job early by clearing this in OnPrepareDC. That is no failure: the
            // pages already done are kept through EndDoc.
            if (!printInfo.m_bContinuePrinting) break;
            if (dcPrint.StartPage() < 0) {
                failed = true;
                break;
            }
            // Starting a page gives the context its defaults again.
            OnPrepareDC(&dcPrint, &printInfo);
            // The page size comes in device pixels and is converted with the mapping OnPrepareDC
            // has just set, so OnPrint receives the rectangle in its own logical units.
            printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
            dcPrint.DPtoLP(&printInfo.m_rectDraw);
            OnPrint(&dcPrint, &printInfo);
            if (dcPrint.EndPage() < 0) {
                failed = true;
                break;
            }
        }
        if (failed) {
            dcPrint.AbortDoc();
        } else {
            dcPrint.EndDoc();
        }
    }
    // Runs even when StartDoc failed, so that each OnBeginPrinting has its counterpart.
    OnEndPrinting(&dcPrint, &printInfo);
    // The job's print information deletes the printer's context.
    dcPrint.Detach();
}
