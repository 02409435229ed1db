// CExcelRow and CExcelRowArray: the rows of named cells that the row-based
// Excel export writes, with the rows that ask for a page break, an empty row
// or another sheet.
#pragma once

#include <tresk/export/excelrows/ExcelCell.h>
#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// A row of cells allocated with new, which it owns.
class TRESK_API CExcelRow : public CArray<CExcelCell*, CExcelCell*> {
public:
    CExcelRow();
    ~CExcelRow();
    CExcelRow(const CExcelRow&) = delete;
    CExcelRow& operator=(const CExcelRow&) = delete;

    // A cell of the same name (without regard to case) takes over the name
    // and value of `cell`, which stays the caller's; without one, `cell` is
    // added and the row owns it.
    void append(CExcelCell* cell);
    // The cell at `index`, null at or beyond the count; a negative index
    // raises CInvalidArgException.
    CExcelCell* getAt(int index) const;
    // The most lines a cell of the row has, 1 without cells.
    int getMaxTextLines() const;
    bool isNewPage() const;
    bool isEmptyRow() const;
    // The row switches the output to the sheet of that name (the first 31
    // characters are kept).
    void setNewSheet(const CString& name);
    // A new row, owned by the caller, with a cell of each name: the text
    // beyond `lines` lines of each text cell that has more, a single blank
    // for the other text cells, an empty cell for the cells that are not
    // text, which keep their values here.
    CExcelRow* splitRow(int lines);

    bool m_bNewPage;
    bool m_bEmptyRow;
    bool m_bNewSheet;
    CString m_strSheetName;

private:
    // False when a cell of that name took the value over.
    bool AppendOrMerge(CExcelCell* cell);
};

// The rows, allocated with new, which it owns.
class TRESK_API CExcelRowArray : public CArray<CExcelRow*, CExcelRow*> {
public:
    CExcelRowArray();
    ~CExcelRowArray();
    CExcelRowArray(const CExcelRowArray&) = delete;
    CExcelRowArray& operator=(const CExcelRowArray&) = delete;

    // The row at `index`, null at or beyond the count; a negative index
    // raises CInvalidArgException.
    CExcelRow* getAt(int index) const;
    // Inserts `row` before the row at `index` and owns it; false, with
    // nothing inserted, when `index` is at or beyond the count.
    bool insertAt(int index, CExcelRow* row);
};
