// The blocks a page is made of besides its article rows: the heads and the
// footer copied from the format template, the project placeholders in them,
// and the range over one output row.
#include <tresk/export/exceltemplate/StListExport.h>

#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/excel/SheetDimensions.h>
#include <tresk/export/partslist/ProjectPlaceholders.h>
#include <tresk/platform/system/MessageSink.h>

namespace {

// Shared by the heads and the footer, whose row heights are written to the same output sheet.
const wchar_t* const kListWriteFailure = L"Schreibzugriff auf Tabelle \"Stueckliste\" fehlgeschlagen...";

void ShowError(const wchar_t* text) { tresk::messages::ShowBox(text, MB_ICONERROR | MB_OK); }

}  // namespace

// WritePages moves its output row on by the result and gives up on -1. The heights are set first
// and the cells pasted after them.
int CStListExport::InsertTop(int page, int row) {
    CWorksheet& head = page == 0 ? m_firstHead : m_laterHead;
    const int rows = page == 0 ? m_nFirstHeadRows : m_nLaterHeadRows;
    // Without this the last cell below would get the row index -1.
    if (rows == 0) return 0;
    if (!tresk::excel::CopyRowHeights(head, m_list, rows, row,
                                      L"Lesezugriff auf Tabelle \"KopfSeite1\" fehlgeschlagen...", kListWriteFailure)) {
        return -1;
    }
    // The last cell counts from 0: 9 printable columns and 4 rows copy A1 to I4, which lands in
    // column A of `row`.
    if (!head.Copy(COleVariant(L"A1"), COleVariant(head.IndexToString(m_nPrintableColumns - 1, rows - 1))) ||
        !m_list.Paste(COleVariant(m_list.IndexToString(0, row)))) {
        ShowError(L"Kopieren der Kopfleiste in die Stückliste ist fehlgeschlagen.");
        return -1;
    }
    return rows;
}

// Answers 1 or 0 for success, not a number of rows as InsertTop does; WritePages adds
// m_nFooterRows itself.
int CStListExport::InsertBottom(int row) {
    if (m_nFooterRows == 0) return 1;
    if (!m_footer.Copy(COleVariant(L"A1"), COleVariant(m_footer.IndexToString(m_nPrintableColumns - 1,
                                                                               m_nFooterRows - 1))) ||
        !m_list.Paste(COleVariant(m_list.IndexToString(0, row)))) {
        tresk::messages::ShowBox(L"Kopieren der Fußleiste fehlgeschlagen...", MB_OK);
        return 0;
    }
    // Excel's paste of a cell block doesn't bring the row heights along, so they follow as a step
    // of their own.
    return tresk::excel::CopyRowHeights(m_footer, m_list, m_nFooterRows, row,
                                        L"Lesezugriff auf Tabelle \"Fussleiste\" fehlgeschlagen...", kListWriteFailure)
               ? 1
               : 0;
}

// Compares addresses, not contents, so it works only for the member sheets themselves.
// CreateStList passes them by reference for this reason; any other sheet is treated like the first
// head.
int CStListExport::BlockRows(const CWorksheet& sheet) const {
    // Each sheet is searched in the block that is copied of it.
    if (&sheet == &m_laterHead) return m_nLaterHeadRows;
    if (&sheet == &m_footer) return m_nFooterRows;
    return m_nFirstHeadRows;
}

int CStListExport::InsertProjectInfos(CWorksheet& sheet, CProjectInfo* info) {
    // Without project data there is nothing to replace, which counts as success.
    if (!info) return 1;
    try {
        // The search stays inside the block that InsertTop or InsertBottom copies, so placeholders
        // outside it are left as they are.
        tresk::partslist::ReplaceProjectPlaceholders(sheet, BlockRows(sheet), m_nPrintableColumns, info->m_strName,
                                                     info->m_strNumber, info->m_strDate);
    } catch (CException* error) {
        error->Delete();
        ShowError(L"Aus Tabelle \"KopfSeite1\" konnte nicht gelesen werden");
        return 0;
    }
    return 1;
}

// The range is allocated with new and belongs to the caller; null means that a message has been
// shown. Each call with a sheet also overwrites m_strFirstCell and m_strLastCell: row 4 with 9
// printable columns gives A5 and I5.
Range* CStListExport::GetRowSel(CWorksheet* sheet, int row) {
    if (!sheet) {
        ShowError(L"Lesezugriff auf neues Dokument fehlgeschlagen...");
        return nullptr;
    }
    m_strFirstCell = sheet->IndexToString(0, row);
    m_strLastCell = sheet->IndexToString(m_nPrintableColumns - 1, row);
    try {
        return new Range(sheet->GetRange(COleVariant(m_strFirstCell), COleVariant(m_strLastCell)));
    } catch (CException* error) {
        error->Delete();
        ShowError(L"Lesezugriff auf neues Dokument fehlgeschlagen...");
        return nullptr;
    }
}
