// The file operations of CFilePath.
#include <tresk/core/files/FilePath.h>

#include <tresk/core/files/Path.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/files/PathSplit.h>

using namespace tresk::paths;

namespace {

// Takes a path text apart and puts it together again. The getters split the current text on each
// call and store nothing, so they follow any change made through CString. The setters build a new
// text from what the getters return and assign it to the object, so they must read every part they
// keep before that assignment.
const wchar_t* SkipDots(const wchar_t* text) {
    if (!text) return L"";
    while (*text == L'.') ++text;
    return text;
}

}  // namespace

CDirPath CFilePath::GetDirPath() const {
    const PathParts parts = SplitPath(WithForwardSlashes(*this));
    return parts.drive + parts.folder;
}

CString CFilePath::GetFileName() const {
    const PathParts parts = SplitPath(*this);
    return parts.name + parts.extension;
}

CString CFilePath::GetShortFileName() const { return SplitPath(*this).name; }

CString CFilePath::GetFileExt() const { return SplitPath(*this).extension.TrimLeft(L'.'); }

CDirPath CFilePath::GetDrive() const { return SplitPath(*this).drive; }

CDirPath CFilePath::GetHost() const { return HostOf(*this); }

bool CFilePath::IsAbsolute() const { return IsAbsolutePath(*this); }

bool CFilePath::IsUNC() const { return IsUncPath(*this); }

// The plain comparison comes first and spares normalising when the texts already agree. `other` is
// copied because NormalizePath changes its argument in place.
bool CFilePath::IsEqual(const CString& other) const {
    if (CompareNoCase(other) == 0) return true;
    CString theirs = other;
    return Normalized().CompareNoCase(NormalizePath(theirs)) == 0;
}

// A null or empty `ext`, or one of dots alone, matches a file without an extension.
bool CFilePath::IsFileExt(const wchar_t* ext) const { return GetFileExt().CompareNoCase(SkipDots(ext)) == 0; }

CFilePath& CFilePath::Normalize() {
    NormalizePath(*this);
    return *this;
}

CFilePath CFilePath::Normalized() const { return CFilePath(*this).Normalize(); }

void CFilePath::SetDirPath(const CDirPath& dir) { *this = dir.AppendFile(GetFileName()); }

void CFilePath::SetFileName(const wchar_t* name) { *this = GetDirPath().AppendSubDir(name); }

void CFilePath::SetShortFileName(const wchar_t* name) {
    const CString extension = GetFileExt();
    // GetFileExt returns an empty text for "dir/a.", so the final dot is remembered apart: setting
    // the name "b" then gives "dir/b." and not "dir/b".
    const bool endsWithDot = !IsEmpty() && GetAt(GetLength() - 1) == L'.';
    const CDirPath folder = GetDirPath();
    if (name && *name) {
        *this = Path::AppendPath(folder, name);
    } else if (folder.IsEmpty() || folder[folder.GetLength() - 1] == L'/') {
        *this = folder;
    } else {
        *this = folder + L'/';
    }
    if (!extension.IsEmpty()) {
        *this += L'.' + extension;
    } else if (endsWithDot) {
        *this += L'.';
    }
}

void CFilePath::SetFileExt(const wchar_t* ext) {
    const CString current = GetFileExt();
    // Deletes the extension but leaves its dot. For "dir/a.txt" and ".log" this leaves "dir/a.",
    // no second dot is added, and the result is "dir/a.log".
    if (!current.IsEmpty()) Delete(GetLength() - current.GetLength(), current.GetLength());
    if (!ext || !*ext || (ext[0] == L'.' && ext[1] == L'\0')) {
        // Removes all trailing dots, so "a..txt" becomes "a".
        TrimRight(L'.');
        return;
    }
    if (!IsEmpty() && GetAt(GetLength() - 1) != L'.') AppendChar(L'.');
    Append(ext[0] == L'.' ? ext + 1 : ext);
}
