// The translation file's table and its lazy loading.
#include <tresk/core/TranslationFile.h>

#include <tresk/platform/base/Formatter.h>

CTranslationFile::CTranslationFile(const CString& path, const CString& language)
    : m_path(path), m_language(language), m_table(10) {}

bool CTranslationFile::Lookup(const wchar_t* key, CString& target) {
    if (!m_loaded) m_loaded = Load();
    return m_table.Lookup(key, target) != FALSE;
}

bool CTranslationFile::SetTranslation(const CString& source, const CString& target) {
    if (tresk::format::ConversionSignature(source) != tresk::format::ConversionSignature(target)) return false;
    m_table.SetAt(source, target);
    return true;
}

// Reading translation files needs the text-file reader of the file layer;
// until it is there a file holds only the pairs entered in memory.
bool CTranslationFile::Load() { return false; }
