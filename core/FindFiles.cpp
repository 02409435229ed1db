// Searching a folder. A search reads the whole folder at once and keeps the
// matching names, so the order is that of the names, not of the file system.
#include <tresk/core/FindFiles.h>

#include <tresk/core/FilePath.h>
#include <tresk/platform/system/Directory.h>
#include <tresk/platform/system/FileNamePattern.h>

namespace tresk::findfiles {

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

}  // namespace tresk::findfiles

CFindFiles::CFindFiles(const CDirPath& folder, const wchar_t* pattern, bool files)
    : m_folder(folder), m_pattern(pattern), m_files(files) {}

bool CFindFiles::OpenSearch() {
    auto matches = tresk::findfiles::FindMatches(m_folder, m_pattern);
    if (!matches || matches->empty()) return false;
    m_search.emplace();
    for (auto& match : *matches) m_search->push_back({std::move(match.name), match.status.isDirectory});
    m_next = 0;
    return true;
}

bool CFindFiles::GetNext(CString& name) {
    if (!m_search && !OpenSearch()) return false;
    while (m_next < m_search->size()) {
        Match& match = (*m_search)[m_next++];
        if (match.isDirectory != m_files) {
            name = match.name;
            return true;
        }
    }
    m_search.reset();
    name.Empty();
    return false;
}
