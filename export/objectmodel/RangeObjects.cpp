// A range of cells: values, row heights, column widths, fill colours,
// copying and selecting.
#include <tresk/export/automation/SysString.h>
#include <tresk/export/objectmodel/ExcelObjects.h>
#include <tresk/export/workbook/CellFormats.h>
#include <tresk/export/workbook/ColumnWidths.h>
#include <tresk/export/workbook/XmlText.h>

#include <cmath>
#include <functional>
#include <optional>

namespace tresk::excel {
namespace {

using workbook::CellAddress;
using workbook::CellKind;

// Automation gives an error value as 0x800A0000 and Excel's error number.
constexpr std::uint32_t kErrorValueBase = 0x800A0000u;
// The position in this table is the error index a cell stores, so Value and ErrorOf both depend on
// the order. Position 6 holds 2042, which is 0x7FA, and goes out as 0x800A07FA; the OR works
// because the numbers fit into the low 16 bits that the base leaves clear.
constexpr std::uint32_t kErrorNumbers[workbook::kErrorCount] = {2000, 2007, 2015, 2023, 2029, 2036, 2042};
// Operations on more cells than this are refused: each cell they touch is
// kept in memory.
constexpr std::uint64_t kMaxCellsPerOperation = std::uint64_t{1} << 24;
constexpr double kMaxRowHeight = 409.5;
constexpr double kMaxColumnWidth = 255;

// Widens before multiplying: a full sheet of 1,048,576 rows and 16,384 columns has 2^34 cells,
// more than 32 bits can count.
std::uint64_t CellCount(const workbook::CellRange& cells) {
    return std::uint64_t{cells.Rows()} * std::uint64_t{cells.Columns()};
}

// Visits the cells row by row. The limit is checked before the first visit, so a refused range is
// left unchanged: 16 full columns of 1,048,576 rows are exactly 2^24 cells and pass, 17 are
// refused.
void ForEachCell(const workbook::CellRange& cells, const std::function<void(CellAddress)>& visit) {
    if (CellCount(cells) > kMaxCellsPerOperation) automation::Refuse(L"The range holds too many cells.");
    for (std::uint32_t row = cells.first.row; row <= cells.last.row; ++row) {
        for (std::uint32_t column = cells.first.column; column <= cells.last.column; ++column) visit({row, column});
    }
}

VARIANT TextVariant(const std::wstring& text) {
    VARIANT value;
    value.vt = VT_BSTR;
    // The caller owns this BSTR and frees it by clearing the VARIANT. Passing the length keeps
    // zero characters inside the text.
    value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!value.bstrVal) AfxThrowMemoryException();
    return value;
}

VARIANT NumberVariant(double number) {
    VARIANT value;
    value.vt = VT_R8;
    value.dblVal = number;
    return value;
}

// The error value of a VT_ERROR argument; nothing for codes that are not
// Excel's error values.
std::optional<std::uint8_t> ErrorOf(const VARIANT& value) {
    for (std::uint8_t index = 0; index < workbook::kErrorCount; ++index) {
        if (static_cast<std::uint32_t>(value.scode) == (kErrorValueBase | kErrorNumbers[index])) return index;
    }
    return std::nullopt;
}

// One value for the whole range when every part has it, else Null.
VARIANT CommonValue(std::uint32_t first, std::uint32_t last, const std::function<double(std::uint32_t)>& valueOf) {
    const double common = valueOf(first);
    // The 64-bit index lets the loop end even when last is the largest 32-bit number, which a
    // 32-bit index could not exceed.
    for (std::uint64_t index = std::uint64_t{first} + 1; index <= last; ++index) {
        // The first part that differs settles the answer: row heights 15, 15, 20 give Null at the
        // third row.
        if (valueOf(static_cast<std::uint32_t>(index)) != common) {
            VARIANT mixed;
            mixed.vt = VT_NULL;
            return mixed;
        }
    }
    return NumberVariant(common);
}

}  // namespace

workbook::SheetModel& RangeObject::Sheet() const {
    // Called for its check: m_sheet is a bare pointer to a sheet of the workbook's model and must
    // not be followed once closing has destroyed that model.
    m_session->ModelOf(*m_book);
    return *m_sheet;
}

VARIANT RangeObject::Value() const {
    const workbook::SheetModel& sheet = Sheet();
    if (m_cells.first != m_cells.last) automation::Refuse(L"The value of several cells is read cell by cell.");
    const workbook::Cell* cell = sheet.Find(m_cells.first);
    VARIANT value;
    // A cell the sheet has no entry for reads the same as one stored as empty.
    if (!cell) return value;
    switch (cell->kind) {
    case CellKind::Empty: break;
    case CellKind::Number: return NumberVariant(cell->number);
    case CellKind::Text:
        // The cell holds only an index into the workbook's texts, so the text is fetched there and
        // decoded from its stored form.
        return TextVariant(workbook::DecodeCellText(sheet.Workbook().Texts().At(cell->text).plain));
    case CellKind::Boolean:
        value.vt = VT_BOOL;
        value.boolVal = cell->boolean ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case CellKind::Error:
        value.vt = VT_ERROR;
        value.scode = static_cast<SCODE>(kErrorValueBase | kErrorNumbers[cell->error]);
        break;
    }
    return value;
}

// Picks a writer by the type of the value first and runs it over the cells at the end. A value
// that is refused therefore raises its error before any cell has changed.
void RangeObject::SetValue(const VARIANT& value) const {
    workbook::SheetModel& sheet = Sheet();
    std::function<void(CellAddress)> write;
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: write = [&](CellAddress cell) { sheet.ClearValue(cell); }; break;
    case VT_BOOL: write = [&](CellAddress cell) { sheet.SetBoolean(cell, value.boolVal != VARIANT_FALSE); }; break;
    case VT_ERROR: {
        const auto error = ErrorOf(value);
        if (!error) automation::Refuse(L"The error code is not a cell's error value.");
        // The error is captured by copy because it goes out of scope with this case, before
        // ForEachCell runs the writer. The same holds for the stored text and the number below.
        write = [&, error](CellAddress cell) { sheet.SetError(cell, *error); };
        break;
    }
    case VT_BSTR: {
        // A text stays a text: it is never read as a number or a formula.
        const std::wstring text = TextArgument(value);
        if (text.empty()) {
            write = [&](CellAddress cell) { sheet.ClearValue(cell); };
            break;
        }
        // Encoded once for the whole range instead of once per cell.
        const std::string stored = workbook::EncodeCellText(text);
        write = [&, stored](CellAddress cell) { sheet.SetText(cell, stored); };
        break;
    }
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_UI1:
    case VT_R4:
    case VT_R8:
    case VT_DATE: {
        const double number = NumberArgument(value);
        // A floating-point argument can carry infinity or NaN, which pass the conversion and have
        // to be stopped here.
        if (!std::isfinite(number)) automation::Refuse(L"A cell holds finite numbers only.");
        write = [&, number](CellAddress cell) { sheet.SetNumber(cell, number); };
        break;
    }
    default: AfxThrowOleException(DISP_E_TYPEMISMATCH);
    }
    ForEachCell(m_cells, write);
}

VARIANT RangeObject::RowHeight() const {
    const workbook::SheetModel& sheet = Sheet();
    return CommonValue(m_cells.first.row, m_cells.last.row, [&](std::uint32_t row) { return sheet.RowHeight(row); });
}

void RangeObject::SetRowHeight(const VARIANT& points) const {
    workbook::SheetModel& sheet = Sheet();
    const double height = NumberArgument(points);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(height >= 0 && height <= kMaxRowHeight)) automation::Refuse(L"Row heights lie between 0 and 409.5 points.");
    for (std::uint64_t row = m_cells.first.row; row <= m_cells.last.row; ++row) {
        sheet.SetRowHeight(static_cast<std::uint32_t>(row), height);
    }
}

VARIANT RangeObject::ColumnWidth() const {
    const workbook::SheetModel& sheet = Sheet();
    return CommonValue(m_cells.first.column, m_cells.last.column, [&](std::uint32_t column) {
        const double width = sheet.ColumnWidth(column);
        // A negative width means that the column has none of its own, so the sheet's default width
        // counts instead. The result is converted from the file's unit to characters, the reverse
        // of what SetColumnWidth does.
        return workbook::CharactersFromFileWidth(width >= 0 ? width : workbook::DefaultFileWidth(sheet));
    });
}

void RangeObject::SetColumnWidth(const VARIANT& characters) const {
    workbook::SheetModel& sheet = Sheet();
    const double width = NumberArgument(characters);
    if (!(width >= 0 && width <= kMaxColumnWidth)) {
        automation::Refuse(L"Column widths lie between 0 and 255 characters.");
    }
    for (std::uint64_t column = m_cells.first.column; column <= m_cells.last.column; ++column) {
        sheet.SetColumnWidth(static_cast<std::uint32_t>(column), workbook::FileWidthFromCharacters(width));
    }
}

LPDISPATCH RangeObject::Interior() const {
    // Only checks that the workbook is still open.
    Sheet();
    // The new object takes its own reference on this range, so the range stays alive after the
    // caller releases it. The cast is needed because the reference count and SetColor are reached
    // through a non-const pointer.
    return new InteriorObject(*const_cast<RangeObject*>(this));
}

void RangeObject::Copy(const VARIANT& destination) const {
    const workbook::SheetModel& sheet = Sheet();
    // The block is taken before anything is pasted, and serves both the clipboard and a direct
    // destination.
    workbook::CopiedBlock block = sheet.Copy(m_cells);
    if (IsOmitted(destination)) {
        m_session->clipboard = std::move(block);
        return;
    }
    if (destination.vt != VT_DISPATCH) automation::Refuse(L"The destination of a copy must be a range.");
    const auto& target = automation::Target<RangeObject>(destination.pdispVal);
    // Only the top left cell of the destination counts: a destination of D5:Z9 is treated like D5
    // alone. Its own Sheet call raises the error if the target workbook is closed.
    if (!target.Sheet().Paste(block, target.Cells().first)) {
        automation::Refuse(L"The copied cells do not fit into the sheet there.");
    }
}

void RangeObject::Select() const {
    workbook::SheetModel& sheet = Sheet();
    if (!m_session->IsActiveSheet(*m_book, sheet)) {
        automation::Refuse(L"Only cells of the active sheet can be selected.");
    }
    sheet.view.selection = m_cells;
    // The active cell becomes the top left cell, so it lies inside the new selection.
    sheet.view.activeCell = m_cells.first;
}

void RangeObject::SetColor(const VARIANT& color) const {
    workbook::SheetModel& sheet = Sheet();
    const double number = NumberArgument(color);
    // Refuses fractions as well as NaN, so the cast below loses nothing.
    if (!(number >= 0 && number <= 0xFFFFFF) || std::trunc(number) != number) {
        automation::Refuse(L"A colour is a number from 0 to 0xFFFFFF.");
    }
    // Automation's colours are 0x00BBGGRR, the package's RRGGBB.
    const auto bgr = static_cast<std::uint32_t>(number);
    // Swaps the outer bytes and leaves green in place: 0x112233 becomes 0x332211, and a pure red
    // of 0x0000FF becomes 0xFF0000.
    const std::uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    workbook::CellFormats& formats = sheet.Workbook().Formats();
    ForEachCell(m_cells, [&](CellAddress cell) {
        // Starts from the format each cell has already, so cells with different formats are each
        // given the fill on top of their own.
        sheet.SetFormat(cell, formats.Intern(workbook::WithSolidFill(formats.At(sheet.FormatAt(cell)), rgb)));
    });
}

}  // namespace tresk::excel
