// Copying the files chosen in an open-file dialog into the document
// viewer's import folder. Internal to the library.
#pragma once

#include <cstddef>
#include <vector>

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>

namespace tresk::dialogs {

// The full paths of an open-file dialog's answer in `buffer` (at most
// `size` characters): one full path, or the folder followed by the names,
// each ended by a NUL and the list by a second NUL.
TRESK_TESTABLE std::vector<CFilePath> ChosenFiles(const wchar_t* buffer, std::size_t size);

// Copies each file into `folder` under its own name, replacing a file of
// that name; the copies made, in order. A copy that fails leaves the file
// it would have replaced as it was and is left out.
TRESK_TESTABLE std::vector<CFilePath> ImportDocuments(const std::vector<CFilePath>& files, const CDirPath& folder);

}  // namespace tresk::dialogs
