// The text-module file: a tree file with a root "Remarks" and one child
// "Remark" per module, in list order, each with the leaves "DisplayName" and
// "Text". It is written without indentation as UTF-8 with a byte-order mark,
// scrambled exactly when the tree reader descrambles it (its name ends in
// 'x' or 'X'), so every file reads back in the form it was written. Internal
// to the library.
#pragma once

#include <vector>

#include <tresk/core/files/FilePath.h>
#include <tresk/dialogs/textmodules/Remark.h>
#include <tresk/platform/base/Export.h>

namespace tresk::dialogs {

// The modules of the file: every child "Remark" of the root, whatever the
// root's name; a missing leaf leaves its field empty. None for a missing
// file (silently) or an unreadable one (reported by the tree reader).
TRESK_TESTABLE std::vector<tRemark> ReadTextModules(const CFilePath& file);

// Copies the file to the same name with the extension "bak" (a failed copy
// is ignored), then replaces it with the modules. On failure the old file
// stays, the system's text for the error is shown and the result is false.
TRESK_TESTABLE bool SaveTextModules(const CFilePath& file, const std::vector<tRemark>& modules);

}  // namespace tresk::dialogs
