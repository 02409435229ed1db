// The free path functions: normalising, relative and completed paths, the
// short file name and the temporary folder.
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// Normalises `path` in place: '\' becomes '/', trailing white space goes,
// doubled separators, "/./" and blanks beside separators are removed, and
// "/.." steps are resolved where they do not climb above a root or host.
TRESK_API CString& NormalizePath(CString& path);
// `path` relative to the folder `base` ("../" steps and the rest of `path`),
// or `path` unchanged when the two share no leading component.
TRESK_API CString CalcRelativePath(const CString& path, const CString& base);
// A relative `file` put into `dir`, with `ext` when it has no extension.
TRESK_API CFilePath CompleteFilePath(const CFilePath& file, const CDirPath& dir, const wchar_t* ext);
// The inverse: the folder removed when it is `dir`, the extension when it is `ext`.
TRESK_API CFilePath UnCompleteFilePath(const CFilePath& file, const CDirPath& dir, const wchar_t* ext);
// The file name of `path` without its extension.
TRESK_API CString GetShortFileName(const CString& path);
// The user's private temporary folder (see platform/system/TemporaryFolder.h),
// ending with '/'; empty when it cannot be had safely.
TRESK_API CDirPath GetTempPathW();
