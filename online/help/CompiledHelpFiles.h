// Compiled help files (.chm) on Linux: a file's pages are extracted once,
// through libmspack, into a folder of the user's private temporary folder,
// from where the help window shows them. Internal to the library.
#pragma once

#include <optional>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::help {

// The folder (ending with '/') that holds the extracted pages of the
// compiled help file `file`, extracting them when this copy of the file has
// not been extracted yet. Members whose names would leave the folder, the
// file's internal members and members larger than 64 MiB are left out. None
// when the file cannot be read as compiled help or its pages come to more
// than 256 MiB.
TRESK_TESTABLE std::optional<CString> ExtractedCompiledHelp(const CString& file);

}  // namespace tresk::help
