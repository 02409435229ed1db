// Print jobs as views see them, and what a frame keeps during a preview.
#include <tresk/platform/ui/frames/PrintInfo.h>

#include <tresk/platform/ui/dialogs/PrintDialog.h>
#include <tresk/platform/ui/frames/FrameIds.h>
#include <tresk/platform/ui/frames/FrameWnd.h>
#include <tresk/platform/ui/gdi/DC.h>

// Keeps a job's page range in the print dialog's own structure, so the dialog and the views work
// on the same numbers.
CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() {
    // The handle is read from the dialog, so the context goes before the dialog does.
    if (m_pPD && m_pPD->m_pd.hDC) ::DeleteDC(m_pPD->m_pd.hDC);
    delete m_pPD;
}

void CPrintInfo::SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage); }

// The field holds 16 bits: 0xFFFF is the largest page number, and 70000 would be stored as 4464.
void CPrintInfo::SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }

UINT CPrintInfo::GetMinPage() const { return m_pPD->m_pd.nMinPage; }

UINT CPrintInfo::GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }

UINT CPrintInfo::GetFromPage() const {
    // PD_PAGENUMS marks a range the user typed; without it the dialog's from and to fields are
    // ignored.
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const { return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nToPage : GetMaxPage(); }

namespace {

BOOL SendPreviewClose(CFrameWnd* frame) {
    // Sent, not posted, so the command has been handled when this returns. The frame offers it to
    // its active view first.
    frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    return TRUE;
}

}  // namespace

CPrintPreviewState::CPrintPreviewState()
    : nIDMainPane(0), bMainPaneVisible(FALSE), pViewActiveOld(nullptr), lpfnCloseProc(&SendPreviewClose) {}
