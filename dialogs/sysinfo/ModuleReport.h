// The printable list of the system-information dialog, "sysinfo.txt", and the
// programs it hands things to: the desktop's opener for the list and the
// system's own information program. Internal to the library.
#pragma once

#include <vector>

#include <tresk/core/files/DirPath.h>
#include <tresk/dialogs/sysinfo/ModuleList.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::dialogs {

// The text of the list: "<program> - Geladene Bibliotheken" (translated), a
// line of 65 '-' and one line per module in the given order with the five
// columns of the dialog's list.
TRESK_TESTABLE CString ModuleReportText(const std::vector<const tModuleInfo*>& modules);

// Writes the list as "sysinfo.txt" (UTF-8) into `folder`, replacing an
// earlier one; a link of that name is refused, never followed. The file's
// path, or empty when the folder is empty or the file cannot be written.
TRESK_TESTABLE CString WriteModuleReport(const CDirPath& folder, const std::vector<const tModuleInfo*>& modules);

// Opens the written list with the desktop's opener, its absolute path the
// one argument; false when nothing could be started.
TRESK_TESTABLE bool OpenModuleReport(const CString& path);

// Starts the program that `program` names by its absolute path, with no
// arguments and never through a shell; false for a relative path or a bare
// name (no search through PATH or the current folder) and when it cannot be
// started.
TRESK_TESTABLE bool StartSystemInformationProgram(const CString& program);

}  // namespace tresk::dialogs
