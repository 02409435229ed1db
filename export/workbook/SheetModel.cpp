// The cells, rows, columns and merged cells of a worksheet, and the copying
// of blocks of cells between sheets and workbooks.
#include <tresk/export/workbook/SheetModel.h>

#include <tresk/export/workbook/WorkbookModel.h>

#include <algorithm>

namespace tresk::workbook {
namespace {

// Keeps a sheet as rows sorted by index, each with its cells sorted by column, and finds both by
// binary search; a position nobody has written has no cell. The value setters go through
// TouchCell, which creates the row and the cell where needed, while the const lookups create
// nothing. Cells hold indexes into the workbook's formats and texts, so Copy resolves them to
// values and Paste interns those in the target's workbook. References to rows and cells last only
// until the next insertion.
auto ColumnAtOrAfter(std::vector<Cell>& cells, std::uint32_t column) {
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const Cell& cell, std::uint32_t wanted) { return cell.column < wanted; });
}

auto ColumnAtOrAfter(const std::vector<Cell>& cells, std::uint32_t column) {
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const Cell& cell, std::uint32_t wanted) { return cell.column < wanted; });
}

}  // namespace

SheetModel::SheetModel(WorkbookModel& workbook, std::wstring name) : m_workbook(&workbook), m_name(std::move(name)) {}

// The cast is sound because the row belongs to this object, which is not const here.
Row* SheetModel::FindRow(std::uint32_t index) {
    return const_cast<Row*>(static_cast<const SheetModel&>(*this).FindRow(index));
}

const Row* SheetModel::FindRow(std::uint32_t index) const {
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), index,
                                        [](const Row& row, std::uint32_t wanted) { return row.index < wanted; });
    return found != m_rows.end() && found->index == index ? &*found : nullptr;
}

Row& SheetModel::TouchRow(std::uint32_t index) {
    // Rows are mostly added below the last one.
    if (m_rows.empty() || m_rows.back().index < index) return AppendRow(index);
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), index,
                                        [](const Row& row, std::uint32_t wanted) { return row.index < wanted; });
    if (found != m_rows.end() && found->index == index) return *found;
    Row row;
    row.index = index;
    // Inserting before the first greater index keeps the order: with rows 2 and 7, row 5 goes in
    // front of 7.
    return *m_rows.insert(found, std::move(row));
}

// The order is not checked here. An index at or below the last row's would make the binary
// searches miss rows.
Row& SheetModel::AppendRow(std::uint32_t index) {
    Row& row = m_rows.emplace_back();
    row.index = index;
    return row;
}

Cell& SheetModel::TouchCell(CellAddress address) {
    Row& row = TouchRow(address.row);
    // A column beyond the last cell needs no search, and the end is then also the right place to
    // insert.
    const bool appended = row.cells.empty() || row.cells.back().column < address.column;
    auto found = appended ? row.cells.end() : ColumnAtOrAfter(row.cells, address.column);
    if (found != row.cells.end() && found->column == address.column) return *found;
    Cell cell;
    cell.column = address.column;
    // The new cell takes over the format FormatAt reported for the empty position, so creating it
    // does not change how it looks. With neither a row nor a column format it keeps 0.
    if (row.format) {
        cell.format = *row.format;
    } else if (const auto column = m_columns.find(address.column); column != m_columns.end() && column->second.format) {
        cell.format = *column->second.format;
    }
    return *row.cells.insert(found, cell);
}

const Cell* SheetModel::Find(CellAddress address) const {
    const Row* row = FindRow(address.row);
    if (!row) return nullptr;
    const auto found = ColumnAtOrAfter(row->cells, address.column);
    return found != row->cells.end() && found->column == address.column ? &*found : nullptr;
}

void SheetModel::SetNumber(CellAddress address, double value) {
    Cell& cell = TouchCell(address);
    // The kind tells which member of the union is valid, so the two must change together.
    cell.kind = CellKind::Number;
    cell.number = value;
}

void SheetModel::SetText(CellAddress address, std::string_view stored) {
    // Interning comes before the cell is touched, so an exception from it leaves the cell as it
    // was.
    const std::uint32_t text = m_workbook->Texts().Intern(stored);
    Cell& cell = TouchCell(address);
    cell.kind = CellKind::Text;
    cell.text = text;
}

void SheetModel::SetText(CellAddress address, const TextEntry& entry) {
    const std::uint32_t text = m_workbook->Texts().Intern(entry);
    Cell& cell = TouchCell(address);
    cell.kind = CellKind::Text;
    cell.text = text;
}

void SheetModel::SetBoolean(CellAddress address, bool value) {
    Cell& cell = TouchCell(address);
    cell.kind = CellKind::Boolean;
    cell.boolean = value;
}

void SheetModel::SetError(CellAddress address, std::uint8_t error) {
    Cell& cell = TouchCell(address);
    cell.kind = CellKind::Error;
    cell.error = error;
}

// Never creates a cell. One that exists stays in its row with its format, and therefore still
// counts in UsedRange.
void SheetModel::ClearValue(CellAddress address) {
    Row* row = FindRow(address.row);
    if (!row) return;
    const auto found = ColumnAtOrAfter(row->cells, address.column);
    if (found == row->cells.end() || found->column != address.column) return;
    found->kind = CellKind::Empty;
    found->number = 0;
}

// With a row format of 3 and a column format of 5, a position without a cell shows 3. A cell whose
// own format is 0 shows 0, because a cell's format is never absent.
std::uint32_t SheetModel::FormatAt(CellAddress address) const {
    if (const Row* row = FindRow(address.row)) {
        const auto found = ColumnAtOrAfter(row->cells, address.column);
        if (found != row->cells.end() && found->column == address.column) return found->format;
        if (row->format) return *row->format;
    }
    const auto column = m_columns.find(address.column);
    return column != m_columns.end() && column->second.format ? *column->second.format : 0;
}

void SheetModel::SetFormat(CellAddress address, std::uint32_t format) { TouchCell(address).format = format; }

double SheetModel::RowHeight(std::uint32_t index) const {
    const Row* row = FindRow(index);
    // A height of 0 is a height of its own; only a negative one falls back to the default.
    return row && row->height >= 0 ? row->height : defaultRowHeight;
}

void SheetModel::SetRowHeight(std::uint32_t index, double points) { TouchRow(index).height = points; }

// Unlike RowHeight, this does not resolve the default: -1 tells the caller that the column has no
// width of its own.
double SheetModel::ColumnWidth(std::uint32_t index) const {
    const auto column = m_columns.find(index);
    if (column != m_columns.end() && column->second.width >= 0) return column->second.width;
    return -1;
}

// Creates the column's entry if there is none. A negative width restores the default and keeps the
// column's format and hidden flag.
void SheetModel::SetColumnWidth(std::uint32_t index, double width) { m_columns[index].width = width; }

CopiedBlock SheetModel::Copy(const CellRange& range) const {
    CopiedBlock block;
    block.rows = range.Rows();
    block.columns = range.Columns();
    const CellFormats& formats = m_workbook->Formats();
    const SharedTexts& texts = m_workbook->Texts();
    auto row = std::lower_bound(m_rows.begin(), m_rows.end(), range.first.row,
                                [](const Row& candidate, std::uint32_t wanted) { return candidate.index < wanted; });
    for (; row != m_rows.end() && row->index <= range.last.row; ++row) {
        // Only existing cells are copied. A gap that shows a row or column format leaves no trace
        // of it in the block.
        for (auto cell = ColumnAtOrAfter(row->cells, range.first.column);
             cell != row->cells.end() && cell->column <= range.last.column; ++cell) {
            CopiedCell& copied = block.cells.emplace_back();
            // For a range starting at row 4, column 2, the cell at row 6, column 2 gets the offset
            // {2, 0}.
            copied.offset = {row->index - range.first.row, cell->column - range.first.column};
            copied.kind = cell->kind;
            copied.format = formats.At(cell->format);
            switch (cell->kind) {
            case CellKind::Number: copied.number = cell->number; break;
            case CellKind::Text: copied.text = texts.At(cell->text); break;
            case CellKind::Boolean: copied.boolean = cell->boolean; break;
            case CellKind::Error: copied.error = cell->error; break;
            case CellKind::Empty: break;
            }
        }
    }
    for (const CellRange& merge : m_merges) {
        // A merge has to lie wholly inside the range; one that crosses its edge is left out.
        if (merge.first.row >= range.first.row && merge.last.row <= range.last.row &&
            merge.first.column >= range.first.column && merge.last.column <= range.last.column) {
            block.merges.push_back({{merge.first.row - range.first.row, merge.first.column - range.first.column},
                                    {merge.last.row - range.first.row, merge.last.column - range.first.column}});
        }
    }
    return block;
}

void SheetModel::PlaceCopy(const CopiedCell& copied, CellAddress address) {
    const std::uint32_t format = m_workbook->Formats().Intern(copied.format);
    switch (copied.kind) {
    case CellKind::Number: SetNumber(address, copied.number); break;
    case CellKind::Text: SetText(address, copied.text); break;
    case CellKind::Boolean: SetBoolean(address, copied.boolean); break;
    case CellKind::Error: SetError(address, copied.error); break;
    // A cell without a value is still created, to carry its format.
    case CellKind::Empty: TouchCell(address); break;
    }
    // Set last, over the row or column format that a newly created cell has just taken.
    TouchCell(address).format = format;
}

// The block holds values of its own, so it may be pasted over the very range it was copied from.
bool SheetModel::Paste(const CopiedBlock& block, CellAddress at) {
    // An empty block would make the "- 1" in `target` wrap around.
    if (block.rows == 0 || block.columns == 0) return false;
    // Comparing with the space left avoids a sum that could overflow, and the tests on `at` come
    // first so that the subtraction cannot wrap. At row kRowCount - 2 a block of 2 rows fits and
    // one of 3 does not.
    if (at.row >= kRowCount || at.column >= kColumnCount || block.rows > kRowCount - at.row ||
        block.columns > kColumnCount - at.column) {
        return false;
    }
    const CellRange target{at, {at.row + block.rows - 1, at.column + block.columns - 1}};
    // The pasted block replaces the target's cells, empty ones included.
    auto row = std::lower_bound(m_rows.begin(), m_rows.end(), target.first.row,
                                [](const Row& candidate, std::uint32_t wanted) { return candidate.index < wanted; });
    for (; row != m_rows.end() && row->index <= target.last.row; ++row) {
        const auto first = ColumnAtOrAfter(row->cells, target.first.column);
        auto last = first;
        while (last != row->cells.end() && last->column <= target.last.column) ++last;
        // The row itself stays, with its height and format, even when no cell is left in it.
        row->cells.erase(first, last);
    }
    // A merge that only partly overlaps the target is removed whole.
    std::erase_if(m_merges, [&](const CellRange& merge) { return merge.Overlaps(target); });
    for (const CopiedCell& copied : block.cells) {
        PlaceCopy(copied, {at.row + copied.offset.row, at.column + copied.offset.column});
    }
    for (const CellRange& merge : block.merges) {
        m_merges.push_back({{at.row + merge.first.row, at.column + merge.first.column},
                            {at.row + merge.last.row, at.column + merge.last.column}});
    }
    return true;
}

std::optional<CellRange> SheetModel::UsedRange() const {
    std::optional<CellRange> used;
    for (const Row& row : m_rows) {
        // Rows that have only a height or a format do not count.
        if (row.cells.empty()) continue;
        // Cells are sorted by column, so the first and last give the row's extent.
        const CellRange cells{{row.index, row.cells.front().column}, {row.index, row.cells.back().column}};
        if (!used) {
            used = cells;
        } else {
            used->first.column = std::min(used->first.column, cells.first.column);
            used->last.column = std::max(used->last.column, cells.last.column);
            // Rows ascend, so the first row stands and the last is simply overwritten. Row 2 with
            // columns 3 to 5 and row 6 with column 1 give rows 2 to 6, columns 1 to 5.
            used->last.row = row.index;
        }
    }
    return used;
}

}  // namespace tresk::workbook
