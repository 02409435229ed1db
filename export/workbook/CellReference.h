// Cell addresses of a worksheet: 0-based row and column numbers, their A1
// names ("B3", "$B$3") and rectangles of cells ("A1:C4"). Internal to the
// library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::workbook {

// A worksheet has 1,048,576 rows and 16,384 columns (A to XFD).
inline constexpr std::uint32_t kRowCount = 1048576;
inline constexpr std::uint32_t kColumnCount = 16384;

struct CellAddress {
    std::uint32_t row = 0;
    std::uint32_t column = 0;
    friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

// The cells from `first` to `last`, both included; first is never below or
// right of last.
struct CellRange {
    CellAddress first;
    CellAddress last;

    std::uint32_t Rows() const { return last.row - first.row + 1; }
    std::uint32_t Columns() const { return last.column - first.column + 1; }
    bool Contains(CellAddress cell) const {
        return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column &&
               cell.column <= last.column;
    }
    bool Overlaps(const CellRange& other) const {
        return first.row <= other.last.row && other.first.row <= last.row && first.column <= other.last.column &&
               other.first.column <= last.column;
    }
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// The rectangle spanned by two cells, whichever corners they are.
TRESK_TESTABLE CellRange Span(CellAddress one, CellAddress other);

// "A1", "ab12" or "$A$1"; nothing for other texts and cells outside the sheet.
TRESK_TESTABLE std::optional<CellAddress> ParseCellName(std::string_view name);
TRESK_TESTABLE std::optional<CellAddress> ParseCellName(std::wstring_view name);
// A cell name or two joined by ':' ("A1:C4", "C4:A1" for the same cells).
TRESK_TESTABLE std::optional<CellRange> ParseRangeName(std::string_view name);
TRESK_TESTABLE std::optional<CellRange> ParseRangeName(std::wstring_view name);

// The letters of a column (0 is "A", 26 is "AA").
TRESK_TESTABLE std::string ColumnLetters(std::uint32_t column);
// The A1 name of a cell, and of a range ("A1:C4"; a single cell's name alone).
TRESK_TESTABLE std::string CellName(CellAddress cell);
TRESK_TESTABLE std::string RangeName(const CellRange& range);

}  // namespace tresk::workbook
