// The blocks a page is made of besides its rows: the heads and the footer
// copied from the format template, and the project placeholders in them.
#include <tresk/export/excellist/ExcelListExport.h>

#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/excel/SheetDimensions.h>
#include <tresk/export/partslist/ProjectPlaceholders.h>
#include <tresk/platform/system/MessageSink.h>

namespace {

void ShowError(const wchar_t* text) { tresk::messages::ShowBox(text, MB_ICONERROR | MB_OK); }

}  // namespace

// Gives back the number of output rows the head takes up, 0 for a head without rows, and -1 once a
// message has been shown. Page 0 uses the first head, and later pages share the other one.
int CExcelListExport::insertTop(int page, int row) {
    CWorksheet& head = page == 0 ? m_firstHead : m_laterHead;
    const int rows = page == 0 ? m_nFirstHeadRows : m_nLaterHeadRows;
    if (rows == 0) return 0;
    // Copying the head replaces the range that was copied before, so an article row copied earlier
    // can't be pasted again after this point.
    m_articleRowCopied = false;
    if (!tresk::excel::CopyRowHeights(head, m_output, rows, row, L"Couldn't find table \"KopfSeite1\"!",
                                      L"Couldn't write into table \"Datenliste\"!")) {
        return -1;
    }
    // Indexes count from 0: with 8 printable columns and 3 rows the copied block is A1 to H3.
    if (!head.Copy(COleVariant(L"A1"), COleVariant(head.IndexToString(m_nPrintableColumns - 1, rows - 1))) ||
        !m_output.Paste(COleVariant(m_output.IndexToString(0, row)))) {
        ShowError(L"Couldn't copy header into parts list!");
        return -1;
    }
    return rows;
}

bool CExcelListExport::insertBottom(int row) {
    if (m_nFooterRows == 0) return true;
    m_articleRowCopied = false;
    if (!m_footer.Copy(COleVariant(L"A1"),
                       COleVariant(m_footer.IndexToString(m_nPrintableColumns - 1, m_nFooterRows - 1))) ||
        !m_output.Paste(COleVariant(m_output.IndexToString(0, row)))) {
        tresk::messages::ShowBox(L"Couldn't copy footer into parts list!", MB_OK);
        return false;
    }
    // Pasting a block of cells leaves the row heights as they were, so they are copied on their
    // own.
    return tresk::excel::CopyRowHeights(m_footer, m_output, m_nFooterRows, row, L"Couldn't find table \"Fussleiste\"!",
                                        L"Couldn't write data into table \"Datenliste\"!");
}

// The sheet is recognised by its address, so the argument must be the member itself. A copy of
// m_footer would be given the rows of the first head.
int CExcelListExport::BlockRows(const CWorksheet& sheet) const {
    // Each sheet is searched in the block that is copied of it.
    if (&sheet == &m_laterHead) return m_nLaterHeadRows;
    if (&sheet == &m_footer) return m_nFooterRows;
    return m_nFirstHeadRows;
}

bool CExcelListExport::insertProjectInfos(CWorksheet& sheet, CExcelProjectInfo* info) {
    // A head or footer the template lacks has no rows.
    if (!info || !sheet.m_lpDispatch) return true;
    try {
        // Only the block that is copied into the pages is searched; cells right of the printable
        // columns or below the block keep their text.
        tresk::partslist::ReplaceProjectPlaceholders(sheet, BlockRows(sheet), m_nPrintableColumns, info->m_strName,
                                                     info->m_strNumber, info->m_strDate);
    } catch (CException* error) {
        error->Delete();
        ShowError(L"Couldn't read from table \"KopfSeite1\"!");
        return false;
    }
    return true;
}
