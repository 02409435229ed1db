// Joining path texts.
#include <tresk/core/files/Path.h>

#include <tresk/core/files/PathSplit.h>
#include <tresk/platform/system/UserFolders.h>

namespace Path {

using tresk::paths::WithForwardSlashes;

// Joins path texts with forward slashes, adding or dropping one at the seam: "a" and "b", or "a/"
// and "/b", both give "a/b". A part that starts with '/' is still placed below the base and does
// not replace it. The typed variants pass through the same join.
CString AppendPath(const CString& base, const wchar_t* part) {
    const CString left = WithForwardSlashes(base);
    const CString right = WithForwardSlashes(part);
    if (left.IsEmpty()) return right;
    if (right.IsEmpty()) return left;
    const bool leftEnds = left[left.GetLength() - 1] == L'/';
    const bool rightStarts = right[0] == L'/';
    if (leftEnds) return left + (rightStarts ? right.Mid(1) : right);
    if (rightStarts) return left + right;
    return left + L'/' + right;
}

CDirPath AppendSubDir(const CDirPath& dir, const wchar_t* part) { return AppendPath(dir, part); }

CFilePath AppendFileName(const CDirPath& dir, const wchar_t* name) { return AppendPath(dir, name); }

// Works on a copy, so the caller's path keeps its extension.
CFilePath ChangeFileExt(const CFilePath& file, const wchar_t* ext) {
    CFilePath changed(file);
    changed.SetFileExt(ext);
    return changed;
}

CDirPath GetUserDocumentsPath() {
    const auto folder = tresk::files::UserDocumentsFolder();
    return folder ? CDirPath(std::wstring_view(*folder)) : CDirPath();
}

}  // namespace Path
