// CWorksheet: a worksheet driver that reads and writes cells, colours, row
// heights and column widths by 0-based column and row numbers, and copies
// and pastes ranges through the application's clipboard.
#pragma once

#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/objectmodel/Range.h>
#include <tresk/export/objectmodel/Worksheet.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API CWorksheet : public Worksheet {
public:
    CWorksheet();
    ~CWorksheet();
    CWorksheet(const CWorksheet&) = delete;
    CWorksheet& operator=(const CWorksheet&) = delete;

    // The A1 name of a cell: (0, 0) is "A1", (27, 4) is "AB5"; columns 0 to
    // 701 (A to ZZ) have names.
    CString IndexToString(int column, int row) const;

    // Reading and writing let the framework's exception reach the caller,
    // after releasing the range they hold.
    void GetValueAt(COleVariant& value, COleVariant cell);
    void GetValueAt(COleVariant& value, int column, int row);
    // A text as it is, a number rounded to a whole number, an empty cell as an
    // empty text; other values leave `text` unchanged.
    void GetStringValueAt(CString& text, int column, int row);
    // A text read as a decimal number, any other value as its number.
    void GetFloatValueAt(float& value, int column, int row);
    // As GetFloatValueAt, cut toward zero.
    void GetIntValueAt(int& value, int column, int row);
    void SetValueAt(COleVariant value, COleVariant cell);
    void SetValueAt(COleVariant value, int column, int row);
    void SetColorAt(VARIANT color, COleVariant cell);
    void SetColorAt(VARIANT color, int column, int row);

    // The height of a row in points (read in column B).
    double GetHeight(int row);
    // 1, or 0 on failure (set in column A).
    int SetHeight(double height, int row);
    // The width of a column in characters (read in row 2).
    double GetWidth(int column);
    // 1, or 0 on failure (set in row 2).
    int SetWidth(double width, int column);

    // Keeps the name, then gives it to the sheet.
    void SetName(CString name);
    // Puts the cells from `first` to `last` on the clipboard: 1, or 0 on failure.
    int Copy(COleVariant first, COleVariant last);
    // Pastes the clipboard at `target`: 1, or 0 on failure.
    int Paste(COleVariant target);

    // The range last used by an operation of this sheet.
    Range m_range;
    // The name last given with SetName.
    CString m_name;
    // Prepared arguments: an omitted optional one, true, and empty.
    COleVariant m_missing;
    COleVariant m_true;
    COleVariant m_empty;

private:
    // The range of `cell` to itself, kept in m_range.
    void UseCell(const COleVariant& cell);
};
