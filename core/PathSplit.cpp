// Splitting paths into drive, folder, name and extension.
#include <tresk/core/PathSplit.h>

namespace tresk::paths {

// Handles paths purely as text, without asking the file system. The four parts of a split, joined
// in order, give the path again.
CString WithForwardSlashes(const wchar_t* path) {
    CString result(path);
    result.Replace(L'\\', L'/');
    return result;
}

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
    // Searched only behind the last separator, so a dot in a folder name starts no extension.
    // "b.tar.gz" gives "b.tar" and ".gz".
    const int dot = rest.ReverseFind(L'.');
    parts.name = dot < 0 ? rest : rest.Left(dot);
    if (dot >= 0) parts.extension = rest.Mid(dot);
    return parts;
}

}  // namespace tresk::paths
