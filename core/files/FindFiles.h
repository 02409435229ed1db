// CFindFiles: the names of the files, or of the sub-folders, of a folder
// that match a wildcard pattern, one at a time and sorted by name.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <tresk/core/files/DirPath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CFindFiles {
public:
    // `files` true lists files (every entry that is not a folder, links
    // included), false lists sub-folders. No search is opened yet.
    CFindFiles(const CDirPath& folder, const wchar_t* pattern, bool files);

    // The next matching name without its folder; false at the end, after
    // which the next call starts again from the first name.
    bool GetNext(CString& name);

private:
    struct Match {
        CString name;
        bool isDirectory;
    };

    bool OpenSearch();

    CDirPath m_folder;
    CString m_pattern;
    bool m_files;
    // The matches of the open search and the next one to look at.
    std::optional<std::vector<Match>> m_search;
    std::size_t m_next = 0;
};
