// One worksheet of the workbook model: its cells with their values and
// formats, row heights and column widths, merged cells, and what the
// package keeps of its view and page settings. Internal to the library.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/export/workbook/CellFormats.h>
#include <tresk/export/workbook/CellReference.h>
#include <tresk/export/workbook/SharedTexts.h>
#include <tresk/platform/base/Export.h>

namespace tresk::workbook {

class WorkbookModel;

enum class CellKind : std::uint8_t { Empty, Number, Text, Boolean, Error };

// The error values a cell can hold, in the order of their codes.
inline constexpr const char* kErrorTexts[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
inline constexpr std::uint8_t kErrorCount = 7;

struct Cell {
    std::uint32_t column = 0;
    std::uint32_t format = 0;
    CellKind kind = CellKind::Empty;
    union {
        double number = 0;
        std::uint32_t text;  // an index into the workbook's texts
        bool boolean;
        std::uint8_t error;  // an index into kErrorTexts
    };
};

struct Row {
    std::uint32_t index = 0;
    // A height of its own in points; negative for the sheet's default.
    double height = -1;
    std::optional<std::uint32_t> format;
    bool hidden = false;
    std::vector<Cell> cells;  // by ascending column
};

struct Column {
    // A width of its own in the package's unit; negative for the default.
    double width = -1;
    std::optional<std::uint32_t> format;
    bool hidden = false;
    friend bool operator==(const Column&, const Column&) = default;
};

enum class SheetState : std::uint8_t { Visible, Hidden, VeryHidden };

// What the sheet's first view keeps: its attributes (written as they stand,
// escaped) and, for a sheet with panes, its pane and selection elements.
struct SheetView {
    std::string attributes;
    std::string panes;
    CellRange selection;
    CellAddress activeCell;
};

// A copied block of cells, independent of any workbook: positions relative
// to its top left cell, formats and texts as values.
struct CopiedCell {
    CellAddress offset;
    CellKind kind = CellKind::Empty;
    double number = 0;
    bool boolean = false;
    std::uint8_t error = 0;
    TextEntry text;
    CellFormat format;
};

struct CopiedBlock {
    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
    std::vector<CopiedCell> cells;
    std::vector<CellRange> merges;
};

class TRESK_TESTABLE SheetModel {
public:
    SheetModel(WorkbookModel& workbook, std::wstring name);
    SheetModel(const SheetModel&) = delete;
    SheetModel& operator=(const SheetModel&) = delete;

    WorkbookModel& Workbook() const { return *m_workbook; }
    const std::wstring& Name() const { return m_name; }
    // The workbook checks the name (WorkbookModel::Rename).
    void SetName(std::wstring name) { m_name = std::move(name); }

    // Values. Writing a value keeps the cell's format; a new cell takes the
    // format of its row, else of its column.
    const Cell* Find(CellAddress cell) const;
    void SetNumber(CellAddress cell, double value);
    void SetText(CellAddress cell, std::string_view stored);
    void SetText(CellAddress cell, const TextEntry& text);
    void SetBoolean(CellAddress cell, bool value);
    void SetError(CellAddress cell, std::uint8_t error);
    void ClearValue(CellAddress cell);

    // The format a cell shows: its own, else its row's, else its column's.
    std::uint32_t FormatAt(CellAddress cell) const;
    void SetFormat(CellAddress cell, std::uint32_t format);

    // Heights in points, widths in the package's unit.
    double RowHeight(std::uint32_t row) const;
    void SetRowHeight(std::uint32_t row, double points);
    double ColumnWidth(std::uint32_t column) const;
    void SetColumnWidth(std::uint32_t column, double width);

    // The values, formats and merged cells of `range`.
    CopiedBlock Copy(const CellRange& range) const;
    // Replaces the cells and merged cells of the block's size at `at` by the
    // block's. False, changing nothing, when the block would leave the sheet.
    bool Paste(const CopiedBlock& block, CellAddress at);

    // The rows in ascending order, and the row to append for a reader, which
    // must give rows in ascending order.
    const std::vector<Row>& Rows() const { return m_rows; }
    Row& AppendRow(std::uint32_t index);
    std::map<std::uint32_t, Column>& Columns() { return m_columns; }
    const std::map<std::uint32_t, Column>& Columns() const { return m_columns; }
    std::vector<CellRange>& Merges() { return m_merges; }
    const std::vector<CellRange>& Merges() const { return m_merges; }
    // The smallest rectangle that holds every cell; nothing for an empty sheet.
    std::optional<CellRange> UsedRange() const;

    SheetState state = SheetState::Visible;
    double defaultRowHeight = 15;
    std::optional<double> defaultColumnWidth;
    std::optional<int> baseColumnWidth;
    SheetView view;
    // Kept elements of the package's sheet part, as written: the sheet's
    // properties before its data, and its print and page settings after it.
    std::string properties;
    std::string pageSettings;

private:
    Row* FindRow(std::uint32_t index);
    const Row* FindRow(std::uint32_t index) const;
    Row& TouchRow(std::uint32_t index);
    Cell& TouchCell(CellAddress cell);
    void PlaceCopy(const CopiedCell& copied, CellAddress cell);

    WorkbookModel* m_workbook;
    std::wstring m_name;
    std::vector<Row> m_rows;
    std::map<std::uint32_t, Column> m_columns;
    std::vector<CellRange> m_merges;
};

}  // namespace tresk::workbook
