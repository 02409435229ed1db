// Normalising, relative and completed paths, and the temporary folder.
#include <tresk/core/files/PathFunctions.h>

#include <vector>

#include <tresk/core/files/Path.h>
#include <tresk/core/files/PathSplit.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/TemporaryFolder.h>

using namespace tresk::paths;

namespace {

// Deletes `count` characters at the first place from index 2 on where
// `pattern` occurs, skipping `skip` characters of it; false when it does not.
bool DeleteFirstFromIndexTwo(CString& path, const wchar_t* pattern, int skip, int count) {
    if (path.GetLength() <= 2) return false;
    const int position = path.Find(pattern, 2);
    if (position < 0) return false;
    path.Delete(position + skip, count);
    return true;
}

// The first "/.." that is a whole component ("/.." followed by '/' or the end).
int FindParentStep(const CString& path) {
    for (int position = path.Find(L"/.."); position >= 0; position = path.Find(L"/..", position + 1)) {
        const int after = position + 3;
        if (after == path.GetLength() || path[after] == L'/') return position;
    }
    return -1;
}

// Resolves the first parent step; false when there is none or it would
// climb above a drive root, a root or a UNC host.
bool ResolveParentStep(CString& path) {
    const int position = FindParentStep(path);
    if (position < 0) return false;
    CString left = path.Left(position + 1);
    CString rest = path.Mid(position + 3);
    CString folder = SplitPath(left).folder;
    if (IsUncPath(left)) {
        const int afterHost = folder.Find(L'/', 2);
        if (afterHost < 0) return false;
        folder = folder.Mid(afterHost);
    }
    if (folder.IsEmpty() || folder == L"/") return false;
    const int before = left.Left(left.GetLength() - 1).ReverseFind(L'/');
    if (before < 0) {
        // The first component of a relative path: both go.
        left.Empty();
        rest.TrimLeft(L'/');
    } else {
        left = left.Left(before);
    }
    path = Path::AppendPath(left, rest);
    return true;
}

std::vector<CString> Components(const CString& path) {
    std::vector<CString> components;
    int start = 0;
    for (CString token = path.Tokenize(L"/", start); start >= 0; token = path.Tokenize(L"/", start)) {
        components.push_back(token);
    }
    return components;
}

CString RootOf(const CString& path) { return IsUncPath(path) ? HostOf(path) : SplitPath(path).drive; }

// The normalised path without its root and leading separators, as components.
std::vector<CString> ComponentsBelowRoot(const CString& path, int rootLength) {
    CString normalised = path;
    NormalizePath(normalised);
    CString rest = normalised.Mid(rootLength);
    rest.TrimLeft(L'/');
    return Components(rest);
}

}  // namespace

CString& NormalizePath(CString& path) {
    path.Replace(L'\\', L'/');
    while (!path.IsEmpty() && tresk::text::IsSpace(path[path.GetLength() - 1])) {
        path.TrimRight(path[path.GetLength() - 1]);
    }
    while (DeleteFirstFromIndexTwo(path, L"//", 0, 1)) {
    }
    while (DeleteFirstFromIndexTwo(path, L"/./", 0, 2)) {
    }
    while (DeleteFirstFromIndexTwo(path, L" /", 0, 1)) {
    }
    while (DeleteFirstFromIndexTwo(path, L"/ ", 1, 1)) {
    }
    while (ResolveParentStep(path)) {
    }
    return path;
}

CString CalcRelativePath(const CString& path, const CString& base) {
    if (IsAbsolutePath(path) != IsAbsolutePath(base) || IsUncPath(path) != IsUncPath(base)) return path;
    const CString pathRoot = RootOf(path);
    const CString baseRoot = RootOf(base);
    if (pathRoot.CompareNoCase(baseRoot) != 0) return path;
    const std::vector<CString> pathParts = ComponentsBelowRoot(path, pathRoot.GetLength());
    const std::vector<CString> baseParts = ComponentsBelowRoot(base, baseRoot.GetLength());
    std::size_t common = 0;
    while (common < pathParts.size() && common < baseParts.size() &&
           pathParts[common].CompareNoCase(baseParts[common]) == 0) {
        ++common;
    }
    if (common == 0) return path;
    CString relative;
    for (std::size_t i = common; i < baseParts.size(); ++i) relative = Path::AppendPath(relative, L"../");
    for (std::size_t i = common; i < pathParts.size(); ++i) relative = Path::AppendPath(relative, pathParts[i]);
    return relative;
}

CFilePath CompleteFilePath(const CFilePath& file, const CDirPath& dir, const wchar_t* ext) {
    CFilePath completed(file);
    if (!dir.IsEmpty() && !completed.IsAbsolute() && !completed.IsEmpty()) completed.SetDirPath(dir);
    if (ext && *ext && completed.GetFileExt().IsEmpty() && !completed.IsEmpty()) completed.SetFileExt(ext);
    return completed;
}

CFilePath UnCompleteFilePath(const CFilePath& file, const CDirPath& dir, const wchar_t* ext) {
    CFilePath uncompleted(file);
    if (uncompleted.GetDirPath().IsEqual(dir)) uncompleted = uncompleted.GetFileName();
    if (uncompleted.IsFileExt(ext)) uncompleted.SetFileExt(L"");
    return uncompleted;
}

CString GetShortFileName(const CString& path) { return SplitPath(path).name; }

CDirPath GetTempPathW() {
    const auto folder = tresk::files::PrivateTemporaryFolder();
    return folder ? CDirPath(std::wstring_view(*folder)) : CDirPath();
}
