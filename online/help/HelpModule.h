// CHelpModule: one compiled help file as its alias file "*.ali" describes it:
// the help ids with their topics inside the compiled help file of the same
// name beside it, and the main topic id. Internal to the library.
#pragma once

#include <map>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class TRESK_TESTABLE CHelpModule {
public:
    // Reads the alias file (code page 1252): 1, or 0 when it does not exist or
    // cannot be read. Each topic is "/<name>.chm::/html/<file>#<anchor>"; a
    // later line of an id replaces an earlier one.
    int ReadAliasFile(const CString& path);

    // The topic of a help id; null when the module has none.
    const CString* FindTopic(UINT id) const;

    const CString& AliasPath() const { return m_aliasPath; }
    // The folder of the alias and compiled help files, without a final '/'.
    const CString& Folder() const { return m_folder; }
    bool IsLoaded() const { return m_loaded; }
    UINT MainTopicId() const { return m_mainTopicId; }

private:
    CString m_aliasPath;
    CString m_folder;
    bool m_loaded = false;
    std::map<UINT, CString> m_topics;
    UINT m_mainTopicId = 0;
};
