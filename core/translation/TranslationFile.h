// One translation file of a module: its path, its language (the upper-cased
// file extension) and the table of source texts to target texts, read on the
// first lookup in its language, beside the pairs entered in memory.
#pragma once

#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/base/TypedMaps.h>

class TRESK_API CTranslationFile {
public:
    CTranslationFile(const CString& path, const CString& language);

    const CString& GetPath() const { return m_path; }
    const CString& GetLanguage() const { return m_language; }
    bool IsLoaded() const { return m_state == State::Loaded; }
    // Marks the file as not read, so the next lookup reads it again (also
    // after a failed attempt).
    void Unload() { m_state = State::NotRead; }

    // Looks `key` up, reading the file first when it has not been read (as
    // code page 1252 unless a byte-order mark says otherwise). A file that
    // cannot be read is not tried again until Unload: every lookup would
    // otherwise search the disk for it. Call under the translation lock.
    bool Lookup(const wchar_t* key, CString& target);

    // Enters a pair in memory only. It stays when the file is read (again)
    // and takes precedence over the file's own entry for the source, so what
    // a lookup finds does not depend on when the file was read. A target
    // whose printf conversions differ from the source's is refused: callers
    // use translated texts as formats, and such a target would read its
    // arguments wrongly.
    bool SetTranslation(const CString& source, const CString& target);

    // Replaces the file's entries by those of a translation file's lines;
    // lines without the separator or with an empty target are skipped.
    void ReadEntries(const CStringList& lines);

    // The escapes \r \n \t \" and \\ of a file's texts, replaced in this order.
    static CString UnescapeTranslationText(std::wstring_view text);
    // Makes the target's last character follow the source's: a final line
    // feed, blank or ':' of the source is added, a final blank of the target
    // removed.
    static void MatchTrailingChar(const CString& source, CString& target);

private:
    enum class State : unsigned char { NotRead, Loaded, Failed };

    static bool HasSameConversions(const CString& source, const CString& target);
    bool Load();

    CString m_path;
    CString m_language;
    State m_state = State::NotRead;
    CMapStringToString m_table;     // the file's entries
    CMapStringToString m_inMemory;  // the pairs SetTranslation entered
};
