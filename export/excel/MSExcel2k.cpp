// Starting and ending the Excel instance.
#include <tresk/export/excel/MSExcel2k.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/export/automation/Dispatch.h>
#include <tresk/platform/system/MessageSink.h>

// A VT_ERROR holding DISP_E_PARAMNOTFOUND is how automation marks an optional argument as omitted.
CMSExcel2k::CMSExcel2k()
    : m_missing(static_cast<LONG>(DISP_E_PARAMNOTFOUND), VT_ERROR),
      m_true(static_cast<short>(VARIANT_TRUE), VT_BOOL) {}

CMSExcel2k::~CMSExcel2k() {
    // An exception must not leave the destructor, so a failed call is dropped and the releases
    // below still run.
    try {
        if (m_application.m_lpDispatch) {
            // Must come before Quit, which could otherwise stop to ask about unsaved workbooks.
            m_application.SetDisplayAlerts(FALSE);
            m_application.Quit();
            m_application.ReleaseDispatch();
        }
    } catch (CException* error) {
        error->Delete();
    }
    m_missing.Clear();
    m_true.Clear();
    m_empty.Clear();
    m_workbook.ReleaseDispatch();
    m_workbooks.ReleaseDispatch();
    // Does nothing after a normal end; it releases Excel when a call above threw before the first
    // release.
    m_application.ReleaseDispatch();
}

int CMSExcel2k::RunMSExcel() {
    try {
        if (!m_application.CreateDispatch(L"Excel.Application")) return 0;
        m_application.SetScreenUpdating(FALSE);
        // If this throws, m_application still holds the started Excel, and the destructor quits
        // it.
        m_workbooks.AttachDispatch(m_application.GetWorkbooks());
        return 1;
    } catch (CException* error) {
        error->Delete();
        return 0;
    }
}

int CMSExcel2k::RunMSExcel(int showError) {
    const int started = RunMSExcel();
    if (!started && showError) ShowExcelStartFailedMessage();
    return started;
}

void CMSExcel2k::ShowExcelStartFailedMessage() {
    CString text = tresk::TranslateLibraryText(
        L"Microsoft Excel konnte nicht gestartet werden...\nDas könnte folgende Ursachen haben:\n\n"
        L"1.) Excel ist nicht korrekt installiert, oder\n2.) Es handelt sich um eine inkompatible Version");
    text += L".";
    // Runs after translation, so three dots in the translated text also become one: "werden..." is
    // shown as "werden."
    text.Replace(L"...", L".");
    tresk::messages::ShowBox(text, MB_ICONERROR | MB_OK);
}
