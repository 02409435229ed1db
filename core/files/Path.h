// Path: joining path texts, changing an extension and the user's documents
// folder.
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace Path {

// `base` and `part` joined by one '/': an empty side gives the other, a
// separator at the end of `base` or the start of `part` is used (only one
// of `part`'s is dropped when both have one).
TRESK_API CString AppendPath(const CString& base, const wchar_t* part);
TRESK_API CDirPath AppendSubDir(const CDirPath& dir, const wchar_t* part);
TRESK_API CFilePath AppendFileName(const CDirPath& dir, const wchar_t* name);
TRESK_API CFilePath ChangeFileExt(const CFilePath& file, const wchar_t* ext);
// The user's documents folder; empty when the system names none.
TRESK_API CDirPath GetUserDocumentsPath();

}  // namespace Path
