// Closing a workbook with the result of its save, for the exports that must
// not report a failed save as success. Internal to the library.
#pragma once

#include <tresk/export/excel/Workbook.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

namespace tresk::excel {

// CWorkbook::Close, its message on a failure included; false when the
// workbook could not be saved or closed.
[[nodiscard]] bool CloseWorkbook(CWorkbook& book, LPCTSTR fileName, const VARIANT& saveChanges,
                                 const VARIANT& routeWorkbook);

}  // namespace tresk::excel
