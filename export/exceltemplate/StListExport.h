// CStListExport: writes a parts list into a new workbook made from an output
// template, page by page (head, article rows, footer), in the look that the
// control sheets of a format template describe, and saves it.
#pragma once

#include <tresk/export/excel/MSExcel2k.h>
#include <tresk/export/excel/Workbook.h>
#include <tresk/export/excel/Worksheet.h>
#include <tresk/export/excel/Worksheets.h>
#include <tresk/export/objectmodel/Range.h>
#include <tresk/export/partslist/Article.h>
#include <tresk/export/partslist/ProjectInfo.h>
#include <tresk/export/partslist/StList.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/controls/ProgressCtrl.h>

class TRESK_API CStListExport {
public:
    // The column keys an output column can carry, in the order of the
    // default key table.
    static constexpr int kKeyCount = 9;

    CStListExport();
    // Ends the Excel instance, discarding the workbooks still open in it.
    virtual ~CStListExport();
    CStListExport(const CStListExport&) = delete;
    CStListExport& operator=(const CStListExport&) = delete;

    // The whole export: 1 once `outputFile` is written, 0 on every failure,
    // each failure shown in a message box. An existing `outputFile` is
    // replaced only by a completely written new one. `info` and `progress`
    // may be null.
    int CreateStList(CStList& list, const CString& outputFile, const CString& formatTemplate,
                     const CString& outputTemplate, CProjectInfo* info, CProgressCtrl* progress);

    // The steps of CreateStList, for hosts that build their own sequence;
    // each relies on the fields the steps before it set.
    // Attaches the five control sheets and the list sheet: 1/0.
    int InitSheets();
    // Reads and checks the layout numbers and the column keys: 1/0.
    int CheckEntries();
    // Replaces the project placeholders in the text cells of `sheet`'s block: 1/0.
    int InsertProjectInfos(CWorksheet& sheet, CProjectInfo* info);
    // Copies the head of `page` (0 for page 1) to output row `row`: the rows
    // inserted, or -1 on failure.
    int InsertTop(int page, int row);
    // Copies the footer to output row `row`: 1/0.
    int InsertBottom(int row);
    // A new range over the printable columns of `row` of `sheet`, owned by
    // the caller; null on failure.
    Range* GetRowSel(CWorksheet* sheet, int row);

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
    CWorksheet m_list;
    // The text shown when the template being opened cannot be opened.
    CString m_strMessage;
    // The key of each output column (empty: an empty value).
    CString m_keys[kKeyCount];
    // The cells of the range of the last GetRowSel.
    CString m_strFirstCell;
    CString m_strLastCell;
    int m_nPrintableColumns = 0;
    int m_nFooterRows = 0;
    int m_nFirstHeadRows = 0;
    int m_nLaterHeadRows = 0;
    int m_nFirstPageLines = 0;
    int m_nLaterPageLines = 0;
    // 1 while the pieces of a split article are being written.
    int m_nSplit = 0;

private:
    int OpenTemplate(CWorkbook& book, const CString& path);
    int WritePages(CStList& list, CProgressCtrl* progress);
    // One article row at `row`: the article row's cells, its height and the
    // values of its keys (only the text for a continuation): 1/0.
    int WriteArticleRow(const CArticle& article, int row, int lines, double lineHeight, bool continuation);
    // The rows that the placeholders of `sheet` are looked for in.
    int BlockRows(const CWorksheet& sheet) const;
};
