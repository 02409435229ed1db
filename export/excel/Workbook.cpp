// Closing and saving a workbook under a file name given as a text.
#include <tresk/export/excel/Workbook.h>
#include <tresk/export/excel/WorkbookClosing.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/export/automation/OleVariant.h>
#include <tresk/platform/system/MessageSink.h>

void CWorkbook::Close(LPCTSTR fileName, const VARIANT& saveChanges, const VARIANT& routeWorkbook) {
    // The caller of this form learns nothing but the message.
    static_cast<void>(tresk::excel::CloseWorkbook(*this, fileName, saveChanges, routeWorkbook));
}

namespace tresk::excel {

bool CloseWorkbook(CWorkbook& book, LPCTSTR fileName, const VARIANT& saveChanges, const VARIANT& routeWorkbook) {
    try {
        // The qualified name reaches the driver's own Close; CWorkbook::Close would call back into
        // this function without end. The driver takes saveChanges before the file name, the
        // reverse of the order here.
        book.Workbook::Close(saveChanges, COleVariant(fileName), routeWorkbook);
        return true;
    } catch (CException* error) {
        // A caught framework exception that is not rethrown has to be deleted here, or it leaks.
        error->Delete();
        CString text;
        // A null name is shown as an empty one, since %s needs a valid string.
        text.Format(tresk::TranslateLibraryText(L"Speichern der Excel-Datei \"%s\" fehlgeschlagen..."),
                    fileName ? fileName : L"");
        tresk::messages::ShowBox(text, MB_ICONERROR | MB_OK);
        return false;
    }
}

}  // namespace tresk::excel

void CWorkbook::SaveAs(LPCTSTR fileName, const VARIANT& fileFormat, const VARIANT& password,
                       const VARIANT& writeReservationPassword, const VARIANT& readOnlyRecommended,
                       const VARIANT& createBackup, LONG accessMode, const VARIANT& conflictResolution,
                       const VARIANT& addToRecentFiles, const VARIANT& textCodePage, const VARIANT& textVisualLayout) {
    // No try block here, unlike in CloseWorkbook, so the exception passes through. Only the file
    // name is converted; the other arguments go on unchanged and in the same order.
    Workbook::SaveAs(COleVariant(fileName), fileFormat, password, writeReservationPassword, readOnlyRecommended,
                     createBackup, accessMode, conflictResolution, addToRecentFiles, textCodePage, textVisualLayout);
}
