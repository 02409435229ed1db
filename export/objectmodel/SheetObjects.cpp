// A worksheet: its ranges, its name, activation and pasting what was copied.
#include <tresk/export/objectmodel/ExcelObjects.h>

#include <algorithm>

namespace tresk::excel {
namespace {

// The cells an argument of Range names: a text such as "A1" or "A1:C4", or
// another range of the same sheet.
workbook::CellRange CellsOf(const VARIANT& argument, const workbook::SheetModel& sheet) {
    // A dispatch argument is taken for a range object and not read as text; other types go through
    // TextArgument.
    if (argument.vt == VT_DISPATCH) {
        const auto& range = automation::Target<RangeObject>(argument.pdispVal);
        // The sheets are compared by address. Without this check a range of another sheet would
        // lend its rows and columns to this one unnoticed.
        if (&range.Sheet() != &sheet) automation::Refuse(L"The range belongs to another sheet.");
        return range.Cells();
    }
    const auto cells = workbook::ParseRangeName(TextArgument(argument));
    if (!cells) automation::Refuse(L"The text names no cell of the sheet.");
    return *cells;
}

}  // namespace

// Asks the session for the book before m_sheet is dereferenced, so members that start with Sheet()
// need no such call of their own.
workbook::SheetModel& WorksheetObject::Sheet() const {
    m_session->ModelOf(*m_book);
    return *m_sheet;
}

LPDISPATCH WorksheetObject::Range(const VARIANT& first, const VARIANT& last) const {
    workbook::SheetModel& sheet = Sheet();
    workbook::CellRange cells = CellsOf(first, sheet);
    if (!IsOmitted(last)) {
        const workbook::CellRange other = CellsOf(last, sheet);
        // Builds the smallest rectangle that holds both arguments, so the corners may come in any
        // order: "C1" and "A4" give A1:C4.
        cells = {{std::min(cells.first.row, other.first.row), std::min(cells.first.column, other.first.column)},
                 {std::max(cells.last.row, other.last.row), std::max(cells.last.column, other.last.column)}};
    }
    return new RangeObject(m_session, m_book, sheet, cells);
}

std::wstring WorksheetObject::Name() const { return Sheet().Name(); }

void WorksheetObject::SetName(const std::wstring& name) const {
    workbook::SheetModel& sheet = Sheet();
    // The name is checked before it is set, so a refused name leaves the old one in place.
    if (!sheet.Workbook().CanName(name, &sheet)) {
        automation::Refuse(L"The sheet name is invalid or another sheet of the workbook has it.");
    }
    sheet.SetName(name);
}

void WorksheetObject::Activate() const { m_session->Activate(m_book, Sheet()); }

void WorksheetObject::Paste(const VARIANT& destination, const VARIANT& link) const {
    workbook::SheetModel& sheet = Sheet();
    if (!IsOmitted(link) && BooleanArgument(link)) automation::Refuse(L"Links to copied cells cannot be pasted.");
    if (!m_session->clipboard) automation::Refuse(L"No cells have been copied.");
    // The refusals above and here come before any change to the sheet or its view.
    if (!m_session->IsActiveSheet(*m_book, sheet)) automation::Refuse(L"Only the active sheet can be pasted into.");
    // Only the top left cell of a destination counts: with "B2:D9" the block still starts at B2
    // and keeps its own size.
    const workbook::CellAddress at = IsOmitted(destination) ? sheet.view.selection.first
                                                             : CellsOf(destination, sheet).first;
    const workbook::CopiedBlock& block = *m_session->clipboard;
    if (!sheet.Paste(block, at)) automation::Refuse(L"The copied cells do not fit into the sheet there.");
    // The pasted cells become the selection, as they do when a person pastes.
    sheet.view.selection = {at, {at.row + block.rows - 1, at.column + block.columns - 1}};
    // A block of 2 rows and 3 columns pasted at B2 selects B2:D3 with B2 active. Since the
    // selection starts at the same cell, another paste without a destination lands on the same
    // cells.
    sheet.view.activeCell = at;
}

}  // namespace tresk::excel
