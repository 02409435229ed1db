// CFilePath: a file path, a CString with the file operations of the path
// values (see DirPath.h for the separators).
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CFilePath : public CString {
public:
    using CString::CString;
    CFilePath() = default;
    CFilePath(const CString& path) : CString(path) {}

    // Drive and folder, ending with '/'; empty for a bare name.
    CDirPath GetDirPath() const;
    // Name and extension.
    CString GetFileName() const;
    // The name without its extension.
    CString GetShortFileName() const;
    // The extension without its leading dots.
    CString GetFileExt() const;
    CDirPath GetDrive() const;
    // The '//server' of a UNC path; empty for any other path.
    CDirPath GetHost() const;
    bool IsAbsolute() const;
    bool IsUNC() const;
    // Equal without regard to case, as they are or as normalised paths.
    bool IsEqual(const CString& other) const;
    // Whether the extension equals `ext` (its leading dots skipped) without regard to case.
    bool IsFileExt(const wchar_t* ext) const;
    CFilePath& Normalize();
    CFilePath Normalized() const;

    // Puts the file name into `dir`.
    void SetDirPath(const CDirPath& dir);
    // Replaces name and extension.
    void SetFileName(const wchar_t* name);
    // Replaces the name, keeping folder and extension.
    void SetShortFileName(const wchar_t* name);
    // Replaces the extension; a null, empty or "." one removes it.
    void SetFileExt(const wchar_t* ext);
};
