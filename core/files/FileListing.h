// Lists of the names in a folder, the recursive collection of files and the
// space a folder tree takes. Names come sorted; symbolic links count as
// files and are never entered.
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

// Empties `names` and adds the names of the files (GetFileNames) or
// sub-folders (GetDirNames) of `folder` that match `pattern`. False when the
// folder is missing or no entry of either kind matches.
TRESK_API bool GetFileNames(const CDirPath& folder, const wchar_t* pattern, CArray<CString>& names);
TRESK_API bool GetDirNames(const CDirPath& folder, const wchar_t* pattern, CArray<CString>& names);
// Appends the full paths of the files of `folder` whose names match
// `pattern`, then those of every sub-folder, depth first.
TRESK_API void CollectFilesRecursive(const CDirPath& folder, const wchar_t* pattern, CArray<CFilePath>& files);
// The sum of the sizes of the entries of `folder` that match `pattern`
// (null or empty: "*"); with `recursive`, matching sub-folders are entered
// instead of adding their size field, which is 0.
TRESK_API ULONGLONG GetSpaceUsageLong(const CDirPath& folder, const wchar_t* pattern, bool recursive);
// The low 32 bits of the same sum.
TRESK_API DWORD GetSpaceUsage(const CDirPath& folder, const wchar_t* pattern, bool recursive);
