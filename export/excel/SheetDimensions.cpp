/*
 * Carries row heights and column widths between sheets one at a time, reading each from the source
 * and setting it in the target before the next. A read fails by exception and a write by a zero
 * result, so the two are caught differently but both end in a message and false. What was set
 * before a failure stays set.
 */
#include <tresk/export/excel/SheetDimensions.h>

#include <tresk/platform/system/MessageSink.h>

namespace tresk::excel {
namespace {

void ShowError(const wchar_t* text) { messages::ShowBox(text, MB_ICONERROR | MB_OK); }

}  // namespace

bool CopyRowHeights(CWorksheet& from, CWorksheet& to, int rows, int toRow, const wchar_t* readFailure,
                    const wchar_t* writeFailure) {
    for (int fromRow = 0; fromRow < rows; ++fromRow) {
        double height = 0;
        try {
            height = from.GetHeight(fromRow);
        } catch (CException* error) {
            error->Delete();
            ShowError(readFailure);
            return false;
        }
        // SetHeight has already swallowed its exception. With toRow 10, source row 2 sets target
        // row 12.
        if (!to.SetHeight(height, toRow + fromRow)) {
            ShowError(writeFailure);
            return false;
        }
    }
    return true;
}

bool CopyColumnWidths(CWorksheet& from, int fromColumn, CWorksheet& to, int columns, const wchar_t* readFailure,
                      const wchar_t* writeFailure) {
    for (int column = 0; column < columns; ++column) {
        double width = 0;
        try {
            width = from.GetWidth(fromColumn + column);
        } catch (CException* error) {
            error->Delete();
            ShowError(readFailure);
            return false;
        }
        if (!to.SetWidth(width, column)) {
            ShowError(writeFailure);
            return false;
        }
    }
    return true;
}

}  // namespace tresk::excel
