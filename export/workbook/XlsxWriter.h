// Writes the workbook model as a workbook package (.xlsx) that spreadsheet
// programs open: content types, relationships, the workbook, styles, shared
// strings, the theme a template brought, and one part per worksheet.
// Internal to the library.
#pragma once

#include <optional>
#include <string>

#include <tresk/export/workbook/WorkbookModel.h>
#include <tresk/platform/base/Export.h>

namespace tresk::workbook {

// The package's bytes; nothing when the archive could not be made.
TRESK_TESTABLE std::optional<std::string> WriteXlsx(const WorkbookModel& workbook);

}  // namespace tresk::workbook
