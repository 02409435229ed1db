// Reads a workbook package (.xlsx) into the workbook model: its worksheets'
// values, formats, row heights, column widths and merged cells, the kept view
// and page settings, and the theme. Packages that are damaged or that break
// the format's rules are refused whole, with bounded memory: each part
// inflates to at most kMaxPartBytes. Internal to the library.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <tresk/export/workbook/WorkbookModel.h>
#include <tresk/platform/base/Export.h>

namespace tresk::workbook {

inline constexpr std::size_t kMaxPartBytes = std::size_t{128} << 20;
inline constexpr std::size_t kMaxPackageBytes = std::size_t{512} << 20;

// The workbook in `package`; null, with the reason in `why` when given, when
// it cannot be read.
TRESK_TESTABLE std::unique_ptr<WorkbookModel> ReadXlsx(std::string_view package, std::string* why = nullptr);

}  // namespace tresk::workbook
