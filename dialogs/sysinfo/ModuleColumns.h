// The columns of the system-information dialog's module list: the text a
// module shows in each and the order each sorts it in. Internal to the
// library.
#pragma once

#include <cstdint>
#include <vector>

#include <tresk/dialogs/sysinfo/ModuleList.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::dialogs {

inline constexpr int kModuleColumnCount = 5;
inline constexpr int kPathColumn = 4;

// The column's text for the module: the low 32 bits of the address in eight
// upper-case hexadecimal digits, the file name, the version, the date and
// the folder. Empty for a column number outside 0 to 4.
TRESK_TESTABLE CString ModuleColumnText(const tModuleInfo& module, int column);

// The file date as "%c" of the user's locale shows it in local time; empty
// for 0.
TRESK_TESTABLE CString FormatModuleDate(std::int64_t date);

// Orders two modules ascending by the column's key: negative, 0 or
// positive. Equal addresses and dates are ordered by path, so that only
// the name, version and folder columns have modules that compare equal; a
// column outside 0 to 4 makes every pair equal.
TRESK_TESTABLE int CompareModules(const tModuleInfo& a, const tModuleInfo& b, int column);

// Sorts the modules by the column, keeping the order of equal ones.
TRESK_TESTABLE void SortModules(std::vector<const tModuleInfo*>& modules, int column, bool ascending);

}  // namespace tresk::dialogs
