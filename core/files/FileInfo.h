// The read-only flag, find record, size, time stamps and version of a file.
// A symbolic link is looked through to the file it names.
#pragma once

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Time.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/FileTypes.h>
#include <tresk/platform/system/VersionResource.h>

enum EFileTime { eCreationTime = 0, eLastAccessTime = 1, eLastWriteTime = 2 };

// Lets the owner write the file; nothing happens when it is missing.
TRESK_API void RemoveReadOnlyFlag(const CFilePath& file);
// The find record of the file (zeroed first); false when it is missing.
TRESK_API bool GetFileData(const CFilePath& file, WIN32_FIND_DATAW& data);
// The size of the file (the low 32 bits, or all 64); false when it is missing.
TRESK_API bool GetFileSize(const CFilePath& file, unsigned int& size);
TRESK_API bool GetFileSize(const CFilePath& file, __int64& size);
// A time stamp in whole seconds; the creation time is the birth time where
// the file system records one, else the last write time.
TRESK_API bool GetFileTime(const CFilePath& file, EFileTime which, CTime& time);
// Sets the last access or last write time of a file the caller may write;
// Linux cannot set a creation time, so that gives false.
TRESK_API bool SetFileTime(const CFilePath& file, EFileTime which, const CTime& time);
// The version record of the file, when it is a loaded module that registered one.
TRESK_API bool GetFileVersion(const CFilePath& file, VS_FIXEDFILEINFO& info);
// The file version as "major.minor.build.revision".
TRESK_API bool GetFileVersion(const CFilePath& file, CString& text);
// Compares the last write times in whole seconds: -2 when a file is missing,
// else -1, 0 or 1 as `a` is older, as old or newer.
TRESK_API int CompareFileTime(const CFilePath& a, const CFilePath& b);
