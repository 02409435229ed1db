// The project placeholders of the heads and footers of the Excel exports.
// Internal to the library.
#pragma once

#include <tresk/export/excel/Worksheet.h>
#include <tresk/platform/base/String.h>

namespace tresk::partslist {

// Replaces the first "$proj_na", "$proj_nr" and "$proj_da" of `text`, each
// found in any case, by `name`, `number` and `date`; true when one was there.
[[nodiscard]] bool ReplaceProjectPlaceholders(CString& text, const CString& name, const CString& number,
                                              const CString& date);

// The same in each text cell of the first `rows` rows and `columns` columns
// of `sheet`; a cell is written only when its text changed. A failed read or
// write reaches the caller as the framework's exception.
void ReplaceProjectPlaceholders(CWorksheet& sheet, int rows, int columns, const CString& name, const CString& number,
                                const CString& date);

}  // namespace tresk::partslist
