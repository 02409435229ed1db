// Searching a folder: the whole folder is read at once and the matching
// names kept, so the order is that of the names, not of the file system.
#include <tresk/core/files/FolderSearch.h>

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/system/Directory.h>
#include <tresk/platform/system/FileNamePattern.h>

namespace tresk::foldersearch {

std::optional<std::vector<Match>> FindMatches(const CDirPath& folder, const wchar_t* pattern) {
    if (!files::IsFolder(folder.View())) return std::nullopt;
    // A pattern may name a sub-folder ("sub/*.txt"), as the joined search path does.
    const CFilePath search = folder.AppendFile(pattern);
    const CString namePattern = search.GetFileName();
    const auto directory = files::Directory::Open(search.GetDirPath().View());
    if (!directory) return std::vector<Match>();
    const auto entries = directory->Entries();
    std::vector<Match> matches;
    if (!entries) return matches;
    for (const files::DirectoryEntry& entry : *entries) {
        if (files::MatchesFileNamePattern(entry.name, namePattern.View())) {
            matches.push_back({CString(std::wstring_view(entry.name)), entry.status});
        }
    }
    return matches;
}

}  // namespace tresk::foldersearch
