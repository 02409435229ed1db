// Normalising, relative and completed paths, and the temporary folder.
#include <tresk/core/files/PathFunctions.h>

#include <string>
#include <string_view>
#include <vector>

#include <tresk/core/files/Path.h>
#include <tresk/core/files/PathSplit.h>
#include <tresk/platform/system/TemporaryFolder.h>

using namespace tresk::paths;

namespace {

// The steps of NormalizePath after the first two, each one pass over the
// path. A step's pattern counts only where it starts at index 2 or later,
// so the first two characters (the two separators of a UNC path) stay.

// The path a character at a time through `put`, which appends the character
// to the result so far, or drops it, or changes the result's end.
template <typename Put>
std::wstring Rewritten(std::wstring_view path, Put put) {
    std::wstring out;
    out.reserve(path.size());
    for (const wchar_t c : path) put(out, c);
    return out;
}

// One separator of every doubled pair.
std::wstring WithoutDoubledSeparators(std::wstring_view path) {
    return Rewritten(path, [](std::wstring& out, wchar_t c) {
        if (c != L'/' || out.size() < 3 || out.back() != L'/') out += c;
    });
}

// "/." of every "/./".
std::wstring WithoutCurrentFolderSteps(std::wstring_view path) {
    return Rewritten(path, [](std::wstring& out, wchar_t c) {
        out += c;
        if (c == L'/' && out.size() >= 5 && std::wstring_view(out).substr(out.size() - 3) == L"/./") {
            out.erase(out.size() - 3, 2);
        }
    });
}

// The blanks before each separator.
std::wstring WithoutBlanksBeforeSeparators(std::wstring_view path) {
    return Rewritten(path, [](std::wstring& out, wchar_t c) {
        if (c == L'/') {
            while (out.size() >= 3 && out.back() == L' ') out.pop_back();
        }
        out += c;
    });
}

// The blanks after each separator.
std::wstring WithoutBlanksAfterSeparators(std::wstring_view path) {
    return Rewritten(path, [](std::wstring& out, wchar_t c) {
        if (c != L' ' || out.size() < 3 || out.back() != L'/') out += c;
    });
}

// Whether a parent step after the path `resolved`, whose separators are at
// `separators`, would climb above a drive root, a root or a UNC host. The
// step's left part is `resolved` and a separator; it climbs too far when
// that is only a drive and '/', only '/', or "//" and a host.
bool ClimbsAboveRoot(const std::wstring& resolved, const std::vector<std::size_t>& separators) {
    const bool unc = resolved.size() >= 2 ? resolved.compare(0, 2, L"//") == 0 : resolved == L"/";
    if (unc) return separators.empty() || separators.back() < 2;
    const std::size_t drive = resolved.size() >= 2 && resolved[1] == L':' ? 2 : 0;
    return resolved.size() == drive;
}

// Resolves the parent steps ("/.." components) from the first one on, each
// removing the component before it, until none is left or one would climb
// above the root. The component before a step goes with it; the first
// component of a relative path goes with the separators that follow it.
std::wstring WithParentStepsResolved(std::wstring_view path) {
    std::size_t end = path.find(L'/');
    std::wstring out(path.substr(0, end));
    std::vector<std::size_t> separators;
    bool firstComponentGone = false;
    while (end != std::wstring_view::npos) {
        const std::size_t start = end + 1;
        end = path.find(L'/', start);
        const std::wstring_view component =
            path.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
        if (firstComponentGone) {
            if (!component.empty()) {
                out.assign(component);
                firstComponentGone = false;
            }
            continue;
        }
        if (component != L"..") {
            separators.push_back(out.size());
            out += L'/';
            out.append(component);
            continue;
        }
        if (ClimbsAboveRoot(out, separators)) {
            out.append(path.substr(start - 1));
            return out;
        }
        if (separators.empty()) {
            out.clear();
            firstComponentGone = true;
            continue;
        }
        out.resize(separators.back());
        separators.pop_back();
        // Joined as Path::AppendPath joins: a separator that ends the left
        // part stands for the one that starts the rest.
        if (end != std::wstring_view::npos && !out.empty() && out.back() == L'/') {
            out.pop_back();
            separators.pop_back();
        }
    }
    return out;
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
    path.TrimRight();
    std::wstring normal = WithoutDoubledSeparators(path.View());
    normal = WithoutCurrentFolderSteps(normal);
    normal = WithoutBlanksBeforeSeparators(normal);
    normal = WithoutBlanksAfterSeparators(normal);
    path = CString(std::wstring_view(WithParentStepsResolved(normal)));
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
