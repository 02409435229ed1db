// Splitting paths into drive, folder, name and extension.
#include <tresk/core/files/PathSplit.h>

#include <tresk/platform/base/Characters.h>

namespace tresk::paths {

// Cuts path texts into their parts and tells what kind of start they have. The tests on the start
// accept both '\' and '/', and HostOf builds on one of them and answers with '/'. SplitPath copies
// separators as they stand, so a caller that wants '/' converts the path first.
CString WithForwardSlashes(const wchar_t* path) { return WithForwardSlashes(CString(path)); }

CString WithForwardSlashes(const CString& path) {
    CString result(path);
    result.Replace(L'\\', L'/');
    return result;
}

// The dot is looked for only after the last separator: "C:/v1.2/a.b.txt" gives "C:", "/v1.2/",
// "a.b" and ".txt", while ".cfg" gives an empty name.
PathParts SplitPath(const CString& path) {
    PathParts parts;
    int start = 0;
    if (path.GetLength() >= 2 && path[1] == L':') {
        parts.drive = path.Left(2);
        start = 2;
    }
    int folderEnd = start;
    for (int i = start; i < path.GetLength(); ++i) {
        if (IsSeparator(path[i])) folderEnd = i + 1;
    }
    parts.folder = path.Mid(start, folderEnd - start);
    const CString rest = path.Mid(folderEnd);
    const int dot = rest.ReverseFind(L'.');
    parts.name = dot < 0 ? rest : rest.Left(dot);
    if (dot >= 0) parts.extension = rest.Mid(dot);
    return parts;
}

bool IsAbsolutePath(const CString& path) {
    if (path.IsEmpty()) return false;
    if (IsSeparator(path[0])) return true;
    return path.GetLength() >= 2 && tresk::text::IsAlpha(path[0]) && path[1] == L':';
}

bool IsUncPath(const CString& path) { return path.GetLength() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]); }

CString HostOf(const CString& path) {
    if (!IsUncPath(path)) return CString();
    for (int i = 2; i < path.GetLength(); ++i) {
        if (IsSeparator(path[i])) return WithForwardSlashes(path.Left(i));
    }
    return WithForwardSlashes(path);
}

}  // namespace tresk::paths
