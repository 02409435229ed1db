// The whole row-based export: the output file, the two workbooks, the column
// widths, the pages of heads, rows and footers, and the save.
#include <tresk/export/excellist/ExcelListExport.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/excel/ReplaceableOutput.h>
#include <tresk/export/excel/SheetDimensions.h>
#include <tresk/export/excel/WorkbookClosing.h>
#include <tresk/export/objectmodel/Range.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/window/WaitCursor.h>

#include <algorithm>

namespace {

// The article row of "SpaltenInhalt" (row 5), whose first cell is C5.
constexpr int kArticleRow = 4;
constexpr int kFirstContentColumn = 2;
// The most a row can be high, in points.
constexpr double kMostRowHeight = 409.5;

void ShowError(const CString& text) { tresk::messages::ShowBox(text, MB_ICONERROR | MB_OK); }

void ShowOutputInUse(const CString& path) {
    CString text;
    text.Format(tresk::TranslateLibraryText(L"Die Datei \"%s\" ist in Excel noch offen.\nBitte schliessen Sie die "
                                            L"Datei oder speichern Sie\nsie unter einem anderen Namen."),
                path.GetString());
    tresk::messages::ShowBox(text, MB_OK);
}

// Whether the export may put its output at `path`; when appending, the file
// there is also read as the base of the new workbook.
bool OutputUsable(const CString& path, bool append) {
    if (!tresk::excel::OutputCanBeReplaced(path)) return false;
    if (!append) return true;
    const auto status = tresk::files::GetEntryStatus(path.View());
    return !status || (status->permissions & 0400) != 0;
}

// What a cell writes into its column: an empty text is a single blank.
COleVariant ValueOfCell(const CExcelCell& cell) {
    int integer = 0;
    float single = 0;
    double number = 0;
    CString text;
    if (cell.getValue(integer)) return COleVariant(static_cast<LONG>(integer));
    if (cell.getValue(single)) return COleVariant(single);
    if (cell.getValue(number)) return COleVariant(number);
    if (cell.getValue(text)) return COleVariant(text.IsEmpty() ? CString(L" ") : text);
    return COleVariant();
}

}  // namespace

CExcelListExport::CExcelListExport() = default;

CExcelListExport::~CExcelListExport() = default;

bool CExcelListExport::doExport(CExcelRowArray& rows, const CString& outputFile, const CString& sheetName,
                                const CString& formatTemplate, const CString& outputTemplate, int& pageCount,
                                CExcelProjectInfo* info, CProgressCtrl* progress, bool append) {
    if (rows.GetCount() == 0) return false;
    const CWaitCursor waitCursor;
    if (progress) {
        progress->SetRange(0, static_cast<short>(rows.GetCount() + 10));
        progress->SetStep(1);
    }
    // The old output stays until the new one replaces it whole; it only has
    // to be replaceable.
    if (!OutputUsable(outputFile, append)) {
        ShowOutputInUse(outputFile);
        return false;
    }
    if (!m_excel.RunMSExcel(1)) return false;
    if (!OpenWorkbook(m_formatBook, L"Die Formatvorlage \"%s\" konnte nicht geöffnet werden..", formatTemplate)) {
        return false;
    }
    if (progress) progress->SetPos(2);
    const CString& base = append && pageCount > 1 ? outputFile : outputTemplate;
    if (!OpenWorkbook(m_outputBook, L"Die Vorlage \"%s\" konnte nicht geöffnet werden..", base)) return false;
    if (progress) progress->SetPos(4);
    m_strSheetName = sheetName;
    if (!initSheets()) return false;
    if (progress) progress->SetPos(6);
    if (info) {
        for (CWorksheet* sheet : {&m_firstHead, &m_laterHead, &m_footer}) {
            if (!insertProjectInfos(*sheet, info)) return false;
        }
    }
    // Not guarded: a failure reaches the caller as the framework's exception.
    m_lineHeight = m_columnContents.GetHeight(kArticleRow);
    if (!tresk::excel::CopyColumnWidths(m_columnContents, kFirstContentColumn, m_output, m_nPrintableColumns,
                                        L"Couldn't find table \"SpaltenInhalt\"!",
                                        L"Couldn't write data into table \"Datenliste\"!")) {
        return false;
    }
    if (progress) progress->SetPos(10);
    const int lastPage = WriteRows(rows, progress);
    if (lastPage < 0) return false;
    try {
        m_output.Activate();
        Range(m_output.GetRange(COleVariant(L"A1"), COleVariant(L"A1"))).Select();
    } catch (CException* error) {
        error->Delete();
    }
    if (!tresk::excel::OutputCanBeReplaced(outputFile)) {
        ShowOutputInUse(outputFile);
        return false;
    }
    if (!tresk::excel::CloseWorkbook(m_outputBook, outputFile, m_excel.m_true, m_excel.m_missing)) return false;
    // Page numbers start again on a new sheet: the pages of the last sheet count.
    pageCount += lastPage + 1;
    return true;
}

bool CExcelListExport::OpenWorkbook(CWorkbook& book, const wchar_t* failure, const CString& path) {
    m_strMessage.Format(tresk::TranslateLibraryText(failure), path.GetString());
    try {
        book.AttachDispatch(m_excel.m_workbooks.Add(COleVariant(path)));
        return true;
    } catch (CException* error) {
        error->Delete();
        ShowError(m_strMessage);
        return false;
    }
}

void CExcelListExport::SetOutputHeight(double height, int row) {
    static_cast<void>(m_output.SetHeight(std::min(height, kMostRowHeight), row));
}

int CExcelListExport::WriteRows(CExcelRowArray& rows, CProgressCtrl* progress) {
    // With paging off no page has lines to count, and only new-page rows
    // break pages.
    const bool paging = m_nFirstPageLines > 0;
    m_articleRowCopied = false;
    int page = 0;
    int freeLines = m_nFirstPageLines;
    insertTop(0, 0);
    int outputRow = m_nFirstHeadRows;
    const auto breakPage = [&] {
        insertBottom(outputRow);
        outputRow += m_nFooterRows;
        insertTop(++page, outputRow);
        outputRow += m_nLaterHeadRows;
        freeLines = m_nLaterPageLines;
    };
    // The array grows while it is walked: each split puts its rest after the row.
    for (INT_PTR index = 0; index < rows.GetCount(); ++index) {
        CExcelRow* const row = rows.GetAt(index);
        if (!row) continue;
        if (row->m_bNewPage) {
            // The rest of the page is one row, below which the footer goes.
            if (freeLines > 0) SetOutputHeight(freeLines * m_lineHeight, outputRow++);
            breakPage();
        } else if (row->m_bEmptyRow) {
            if (!WriteEmptyRow(outputRow)) return -1;
        } else if (row->m_bNewSheet && !row->m_strSheetName.IsEmpty()) {
            if (createSheet(row->m_strSheetName, m_outputSheets) &&
                selectSheet(row->m_strSheetName, m_outputSheets, m_output, true)) {
                page = 0;
                freeLines = m_nFirstPageLines;
                insertTop(0, 0);
                outputRow = m_nFirstHeadRows;
            }
        } else {
            int lines = row->getMaxTextLines();
            if (paging) {
                if (lines > freeLines) {
                    rows.InsertAt(index + 1, row->splitRow(freeLines));
                    lines = freeLines;
                }
                freeLines -= lines;
            }
            if (!WriteDataRow(*row, outputRow, lines)) return -1;
        }
        ++outputRow;
        if (progress) progress->StepIt();
        if (paging && freeLines <= 0) breakPage();
    }
    if (freeLines > 0 && m_nFooterRows > 0) SetOutputHeight(freeLines * m_lineHeight, outputRow++);
    insertBottom(outputRow);
    return page;
}

bool CExcelListExport::WriteDataRow(const CExcelRow& row, int outputRow, int lines) {
    const COleVariant first(m_columnContents.IndexToString(kFirstContentColumn, kArticleRow));
    const COleVariant last(m_columnContents.IndexToString(m_nPrintableColumns + 1, kArticleRow));
    if (!m_articleRowCopied && !m_columnContents.Copy(first, last)) {
        tresk::messages::ShowBox(L"Couldn't copy data from table \"SpaltenInhalt\"!", MB_OK);
        return false;
    }
    m_articleRowCopied = true;
    if (!m_output.Paste(COleVariant(m_output.IndexToString(0, outputRow)))) {
        tresk::messages::ShowBox(L"Couldn't insert data from table \"SpaltenInhalt\"!", MB_OK);
        return false;
    }
    SetOutputHeight(lines * m_lineHeight, outputRow);
    std::vector<CString> names(static_cast<std::size_t>(row.GetCount()));
    for (INT_PTR cell = 0; cell < row.GetCount(); ++cell) {
        if (row.GetAt(cell)) names[cell] = row.GetAt(cell)->getName().MakeLower();
    }
    for (int column = 0; column < m_nPrintableColumns; ++column) {
        // The first cell of the column's key; without one the article row's
        // cell keeps what the template gives it.
        const auto match = std::find(names.begin(), names.end(), m_keys[column]);
        if (match == names.end()) continue;
        const CExcelCell& cell = *row.GetAt(match - names.begin());
        try {
            m_output.SetValueAt(ValueOfCell(cell), column, outputRow);
        } catch (CException* error) {
            error->Delete();
            tresk::messages::ShowBox(L"Couldn't write into table \"Datenliste\"!", MB_OK);
            return false;
        }
    }
    return true;
}

bool CExcelListExport::WriteEmptyRow(int outputRow) {
    SetOutputHeight(m_lineHeight, outputRow);
    try {
        for (int column = 0; column < m_nPrintableColumns; ++column) {
            m_output.SetValueAt(COleVariant(), column, outputRow);
        }
    } catch (CException* error) {
        error->Delete();
        tresk::messages::ShowBox(L"Couldn't write data into table \"Datenliste\" ", MB_OK);
        return false;
    }
    return true;
}
