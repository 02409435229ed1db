// CPrintEngine: pages printed. A single page goes to a printer the caller
// gives or the user chooses, in a job of its own or of the caller's; the
// whole document goes to the chosen or the default printer as one job.
#include <tresk/platform/ui/dialogs/PrintDialog.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/print/engine/PrintEngine.h>

namespace {

constexpr DWORD kPrintDialogFlags =
    PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;

// A printer context wrapped for drawing and marked as printing; it deletes
// the context when it goes if it owns it, whatever left the print job.
class PrinterContext {
public:
    PrinterContext(HDC printer, bool owned) : m_owned(owned) {
        m_dc.Attach(printer);
        m_dc.m_hAttribDC = printer;
        m_dc.m_bPrinting = TRUE;
    }
    ~PrinterContext() {
        const HDC printer = m_dc.Detach();
        if (m_owned && printer) ::DeleteDC(printer);
    }
    PrinterContext(const PrinterContext&) = delete;
    PrinterContext& operator=(const PrinterContext&) = delete;

    CDC& DC() { return m_dc; }

private:
    CDC m_dc;
    bool m_owned;
};

// Makes a context the engine's device context until it goes.
class EngineContext {
public:
    EngineContext(CPrintEngine& engine, CDC& dc) : m_engine(engine), m_previous(engine.SetEngineDC(&dc)) {}
    ~EngineContext() { m_engine.SetEngineDC(m_previous); }
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

private:
    CPrintEngine& m_engine;
    CDC* m_previous;
};

}  // namespace

void CPrintEngine::PrintPage(int page, int ownJob, HDC printer) {
    bool owned = false;
    if (!printer) {
        CPrintDialog dialog(FALSE, kPrintDialogFlags);
        if (dialog.DoModal() != IDOK || !dialog.m_pd.hDC) return;
        printer = dialog.m_pd.hDC;
        owned = true;
    }
    PrinterContext context(printer, owned);
    CDC& dc = context.DC();
    EngineContext engineContext(*this, dc);
    if (ownJob) dc.StartDoc(L"Kovena PrintEngine - SinglePagePrint");
    dc.StartPage();
    SetCurPage(page);
    RenderPage(0, 0);
    dc.EndPage();
    if (ownJob) dc.EndDoc();
}

void CPrintEngine::PrintAll(int showDialog) {
    const int remembered = m_nCurPage;
    CPrintDialog dialog(FALSE, kPrintDialogFlags);
    // Without a dialog the document goes to the default printer.
    const bool chosen = showDialog ? dialog.DoModal() == IDOK : dialog.GetDefaults() != FALSE;
    if (!chosen || !dialog.m_pd.hDC) return;
    PrinterContext context(dialog.m_pd.hDC, true);
    CDC& dc = context.DC();
    if (dc.StartDoc(L"Kovena PrintEngine - MultiPagePrint") <= 0) return;
    for (int page = 0; page < m_nPageCount; ++page) PrintPage(page, 0, dc.GetSafeHdc());
    dc.EndDoc();
    // After a generation that left no page current there is none to go back to.
    if (remembered >= 0 && remembered < m_nPageCount) SetCurPage(remembered);
}
