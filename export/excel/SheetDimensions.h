// Row heights and column widths taken over from one sheet to another, as the
// Excel exports give their output the look of their templates. Internal to
// the library.
#pragma once

#include <tresk/export/excel/Worksheet.h>

namespace tresk::excel {

// Gives `rows` rows of `to` from `toRow` on the heights of the first rows of
// `from`; false, after `readFailure` or `writeFailure` is shown with the
// error icon, when a height cannot be read or set.
[[nodiscard]] bool CopyRowHeights(CWorksheet& from, CWorksheet& to, int rows, int toRow, const wchar_t* readFailure,
                                  const wchar_t* writeFailure);
// Gives the first `columns` columns of `to` the widths of the columns of
// `from` from `fromColumn` on; failures as for CopyRowHeights.
[[nodiscard]] bool CopyColumnWidths(CWorksheet& from, int fromColumn, CWorksheet& to, int columns,
                                    const wchar_t* readFailure, const wchar_t* writeFailure);

}  // namespace tresk::excel
