// CExcelListExport: writes rows of named, typed cells into the first sheet of
// a workbook made from an output template (or, when appending, from the
// output file itself), page by page (head, rows, footer), in the look that the
// control sheets of a format template describe, and saves it. Each cell goes
// into the output column whose key is the cell's name; rows may ask for a new
// page, an empty row or another sheet.
#pragma once

#include <vector>

#include <tresk/export/excel/MSExcel2k.h>
#include <tresk/export/excel/Workbook.h>
#include <tresk/export/excel/Worksheet.h>
#include <tresk/export/excel/Worksheets.h>
#include <tresk/export/excelrows/ExcelRow.h>
#include <tresk/export/partslist/ExcelProjectInfo.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/controls/ProgressCtrl.h>

class TRESK_API CExcelListExport {
public:
    CExcelListExport();
    // Ends the Excel instance, discarding the workbooks still open in it.
    virtual ~CExcelListExport();
    CExcelListExport(const CExcelListExport&) = delete;
    CExcelListExport& operator=(const CExcelListExport&) = delete;

    // The whole export: true once `outputFile` is written, and `pageCount`
    // grown by the pages of the last sheet written; false on every failure,
    // each shown in a message box (an empty `rows` fails at once without
    // one), with `pageCount` unchanged. An existing `outputFile` is replaced
    // only by a completely written new one. In `append` mode a `pageCount`
    // above 1 makes `outputFile` the base of the output workbook. Rows that
    // are split to fit a page are inserted into `rows`, which owns them.
    // `info` and `progress` may be null. A sheet name the workbook refuses
    // raises the framework's exception.
    bool doExport(CExcelRowArray& rows, const CString& outputFile, const CString& sheetName,
                  const CString& formatTemplate, const CString& outputTemplate, int& pageCount,
                  CExcelProjectInfo* info, CProgressCtrl* progress, bool append);

    // The steps of doExport, for hosts that build their own sequence; each
    // relies on the fields the steps before it set.
    // Attaches the control sheets and the output sheet and reads the layout.
    bool initSheets();
    // Reads and checks the layout numbers and the column keys.
    bool checkPrintParameter();
    // Attaches `sheet` to the sheet of `sheets` named by the first 31
    // characters of `name`; false, and `sheet` as it was, when there is none.
    bool selectSheet(const CString& name, CWorksheets& sheets, CWorksheet& sheet, bool showError);
    // Makes sure `sheets` has a sheet named by the first 31 characters of
    // `name`, adding one when it has not.
    bool createSheet(const CString& name, CWorksheets& sheets);
    // Copies the head of `page` (0 for page 1) to output row `row`: the rows
    // inserted, or -1 on failure.
    int insertTop(int page, int row);
    // Copies the footer to output row `row`.
    bool insertBottom(int row);
    // Replaces the project placeholders in the text cells of the block that
    // is copied of `sheet`.
    bool insertProjectInfos(CWorksheet& sheet, CExcelProjectInfo* info);

    CMSExcel2k m_excel;
    CWorkbook m_formatBook;
    CWorkbook m_outputBook;
    CWorksheets m_formatSheets;
    CWorksheets m_outputSheets;
    CWorksheet m_firstHead;
    CWorksheet m_laterHead;
    CWorksheet m_footer;
    CWorksheet m_variables;
    CWorksheet m_columnContents;
    // The name the output sheet gets.
    CString m_strSheetName;
    // The sheet the rows are written into.
    CWorksheet m_output;
    // The text of the last failure that has one.
    CString m_strMessage;
    // The key of each printable column, in lower case.
    std::vector<CString> m_keys;
    int m_nPrintableColumns = 0;
    int m_nFooterRows = 0;
    int m_nFirstHeadRows = 0;
    int m_nLaterHeadRows = 0;
    int m_nFirstPageLines = 0;
    int m_nLaterPageLines = 0;

private:
    bool OpenWorkbook(CWorkbook& book, const wchar_t* failure, const CString& path);
    // Writes every row: the number of the last page, or -1 on failure.
    int WriteRows(CExcelRowArray& rows, CProgressCtrl* progress);
    bool WriteDataRow(const CExcelRow& row, int outputRow, int lines);
    bool WriteEmptyRow(int outputRow);
    // Sets the height of an output row, at most what a row can have; a
    // failure is left unreported, as the export goes on without it.
    void SetOutputHeight(double height, int row);
    // The rows that the placeholders of `sheet` are looked for in.
    int BlockRows(const CWorksheet& sheet) const;

    // The height of one text line, from the article row of "SpaltenInhalt".
    double m_lineHeight = 0;
    // Whether the instance's copied cells are still the article row, which
    // then need not be copied again for the next data row.
    bool m_articleRowCopied = false;
};
