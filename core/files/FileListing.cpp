// Folder listings and walks. The walks go from one open folder to the next,
// so they never follow a link, and stop at the walk depth limit.
#include <tresk/core/files/FileListing.h>

#include <tresk/core/files/FolderSearch.h>
#include <tresk/platform/system/Directory.h>
#include <tresk/platform/system/FileNamePattern.h>

namespace {

using tresk::files::Directory;
using tresk::files::DirectoryEntry;

// Lists, collects and sums the entries of folders. The two name lists share one search and keep
// either the folders or everything else from its matches. The path collector and the space sum
// instead open the root folder and recurse through open sub-folders, counting depth from 0. A
// folder that cannot be opened or read adds nothing, and the walk goes on with its siblings
// without telling the caller.
[[nodiscard]] bool GetNames(const CDirPath& folder, const wchar_t* pattern, CArray<CString>& names, bool folders) {
    names.RemoveAll();
    const auto matches = tresk::foldersearch::FindMatches(folder, pattern);
    if (!matches || matches->empty()) return false;
    for (const auto& match : *matches) {
        if (match.status.isDirectory == folders) names.Add(match.name);
    }
    return true;
}

bool Matches(const std::wstring& name, std::wstring_view pattern) {
    return pattern == L"*" || tresk::files::MatchesFileNamePattern(name, pattern);
}

// Goes over the same entries twice, so a folder's own files come before those of its sub-folders.
// The pattern filters file names only, and sub-folders are entered whatever their names.
void Collect(const Directory& directory, const CDirPath& path, std::wstring_view pattern,
             CArray<CFilePath>& files, int depth) {
    const auto entries = directory.Entries();
    if (!entries) return;
    for (const DirectoryEntry& entry : *entries) {
        if (!entry.status.isDirectory && Matches(entry.name, pattern)) files.Add(path.AppendFile(entry.name.c_str()));
    }
    // Tested after the files are added: a folder at the limit still gives its files, but its
    // sub-folders are not entered.
    if (depth >= tresk::files::kMaxWalkDepth) return;
    for (const DirectoryEntry& entry : *entries) {
        if (!entry.status.isDirectory) continue;
        if (const auto sub = directory.OpenSubfolder(entry)) {
            Collect(*sub, path.AppendSubDir(entry.name.c_str()), pattern, files, depth + 1);
        }
    }
}

// Here the pattern filters folders too, unlike in Collect: with "*.txt" a sub-folder "sub" is
// skipped along with any text files in it.
ULONGLONG SpaceUsage(const Directory& directory, std::wstring_view pattern, bool recursive, int depth) {
    ULONGLONG sum = 0;
    const bool everything = pattern == L"*";
    const auto visit = [&](const DirectoryEntry& entry) {
        if (!everything && !tresk::files::MatchesFileNamePattern(entry.name, pattern)) return true;
        if (entry.status.isDirectory && recursive) {
            if (depth < tresk::files::kMaxWalkDepth) {
                if (const auto sub = directory.OpenSubfolder(entry)) sum += SpaceUsage(*sub, pattern, true, depth + 1);
            }
        } else {
            sum += entry.status.size;
        }
        return true;
    };
    // A folder that cannot be read adds nothing to the sum.
    static_cast<void>(directory.VisitEntries(visit, !everything));
    return sum;
}

}  // namespace

bool GetFileNames(const CDirPath& folder, const wchar_t* pattern, CArray<CString>& names) {
    return GetNames(folder, pattern, names, false);
}

bool GetDirNames(const CDirPath& folder, const wchar_t* pattern, CArray<CString>& names) {
    return GetNames(folder, pattern, names, true);
}

void CollectFilesRecursive(const CDirPath& folder, const wchar_t* pattern, CArray<CFilePath>& files) {
    if (const auto directory = Directory::Open(folder.View())) {
        // A null pattern becomes empty text, because a string view cannot be built from a null
        // pointer.
        Collect(*directory, folder, pattern ? pattern : L"", files, 0);
    }
}

ULONGLONG GetSpaceUsageLong(const CDirPath& folder, const wchar_t* pattern, bool recursive) {
    const auto directory = Directory::Open(folder.View());
    if (!directory) return 0;
    // The null test must come first, as the test for an empty pattern reads its first character.
    return SpaceUsage(*directory, pattern && *pattern ? pattern : L"*", recursive, 0);
}

DWORD GetSpaceUsage(const CDirPath& folder, const wchar_t* pattern, bool recursive) {
    // The sum wraps at 4 GiB: a tree of 4 GiB and 1 byte gives 1.
    return static_cast<DWORD>(GetSpaceUsageLong(folder, pattern, recursive));
}
