// Template workbooks for the Excel exports' fuzz targets, made through the
// automation layer: one sheet per entry, named and filled cell by cell.
#pragma once

#include <tresk/export/excel/MSExcel2k.h>
#include <tresk/export/excel/Worksheet.h>
#include <tresk/export/excel/Worksheets.h>

#include <utility>
#include <vector>

namespace tresk::fuzzing {

using SheetCells = std::vector<std::pair<const wchar_t*, COleVariant>>;

// Saves a new workbook at `path` holding `sheets` after its own first sheet;
// false when a sheet could not be added.
inline bool SaveSheets(CMSExcel2k& excel, const CString& path,
                       const std::vector<std::pair<const wchar_t*, SheetCells>>& sheets) {
    CWorkbook book;
    book.AttachDispatch(excel.m_workbooks.Add(excel.m_missing));
    CWorksheets collection;
    collection.AttachDispatch(book.GetWorksheets());
    COleVariant missing(excel.m_missing);
    for (const auto& [name, cells] : sheets) {
        CWorksheet sheet;
        sheet.AttachDispatch(collection.AddSheet(missing, missing, missing, missing));
        if (!sheet.m_lpDispatch) return false;
        sheet.SetName(name);
        for (const auto& [cell, value] : cells) sheet.SetValueAt(value, COleVariant(cell));
    }
    book.Close(path, excel.m_true, excel.m_missing);
    return true;
}

}  // namespace tresk::fuzzing
