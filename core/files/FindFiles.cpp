// CFindFiles walks the matches of one search and opens a new search after
// the last one.
#include <tresk/core/files/FindFiles.h>

#include <tresk/core/files/FolderSearch.h>

// Hands out names from a snapshot of the folder. The first GetNext stores the matches of both
// kinds, and later calls step through them, skipping the kind not asked for. Reaching the end
// drops the snapshot, so the next call reads the folder anew.
CFindFiles::CFindFiles(const CDirPath& folder, const wchar_t* pattern, bool files)
    : m_folder(folder), m_pattern(pattern), m_files(files) {}

bool CFindFiles::OpenSearch() {
    auto matches = tresk::foldersearch::FindMatches(m_folder, m_pattern);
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
        // Holds when the entry is of the wanted kind: a non-folder with m_files true, a folder
        // with it false.
        if (match.isDirectory != m_files) {
            name = match.name;
            return true;
        }
    }
    m_search.reset();
    name.Empty();
    return false;
}
