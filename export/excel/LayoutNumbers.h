// The layout numbers the Excel exports read from their format templates'
// "Variablen" sheet. Internal to the library.
#pragma once

#include <tresk/export/workbook/CellReference.h>
#include <tresk/platform/base/Variant.h>

namespace tresk::excel {

// The most printable columns: the article row is copied from C5 up to the
// column after the last printable one, and cells have names up to ZZ.
inline constexpr double kMostPrintableColumns = 700;
// The most rows or lines a layout number can count: those of a sheet.
inline constexpr double kMostLayoutRows = workbook::kRowCount;

// What a layout cell may hold: empty (counting 0) or not, and the bounds of
// its number.
struct LayoutBounds {
    bool emptyAllowed;
    double least;
    double most;
};

// The whole number a layout cell gives, cut toward zero; -1 when the cell
// holds no number within the bounds (texts, booleans, errors, NaN included).
[[nodiscard]] int LayoutNumberOfCell(const VARIANT& value, const LayoutBounds& bounds);

}  // namespace tresk::excel
