// CDirPath: a folder path, a CString with the folder operations of the path
// values. Paths use '/' as their separator; '\' is accepted wherever a path
// is read and becomes '/' in every path an operation builds. A folder path
// may end with a separator or not.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class CFilePath;

class TRESK_API CDirPath : public CString {
public:
    using CString::CString;
    CDirPath() = default;
    CDirPath(const CString& path) : CString(path) {}

    CDirPath AppendSubDir(const wchar_t* part) const;
    CFilePath AppendFile(const wchar_t* name) const;
    // The last component without its extension ('Temp' of 'C:/Data/Temp/').
    CString GetDirName() const;
    // The folder above, ending with '/' ('C:/a/' of 'C:/a/b/'; 'C:' of 'C:/').
    CDirPath GetParentDirPath() const;
    CDirPath GetDrive() const;
    bool IsAbsolute() const;
    bool IsUNC() const;
    // Equal without regard to case, as normalised paths, a trailing
    // separator on one side only not counting.
    bool IsEqual(const CString& other) const;
    // Whether a file can be created in the folder and removed again.
    bool IsWritable() const;
    CDirPath& Normalize();
    CDirPath Normalized() const;
    // Removes leading white space and trailing separators and white space.
    CDirPath& Trim();
    CDirPath Trimmed() const;
};

// Callers of AppendFile need the whole CFilePath; FilePath.h includes this
// header first, so each of the two sees the other complete.
#include <tresk/core/files/FilePath.h>
