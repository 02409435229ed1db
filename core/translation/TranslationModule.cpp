// Text lookup of one translation module: files of its language, English, and
// the cached German display text.
#include <tresk/core/translation/TranslationModule.h>

#include <atomic>

#include <tresk/core/files/FindFiles.h>
#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/core/translation/TranslationEnvironment.h>
#include <tresk/core/translation/TranslationLock.h>
#include <tresk/platform/base/CodePage.h>

namespace {

// Translates a German key by searching the module's files for its language, then for English, and
// otherwise derives the German display text from the key. ScanWordbookFiles registers files by
// name without reading them; their contents are loaded by the first lookup in their language.
// SetLanguage picks a language the module can serve, which TranslateText then uses. Two caches,
// for widened narrow keys and for German display texts, are used under the shared translation
// lock, and the German one also tells which texts were shown untranslated.
constexpr wchar_t kNoTranslateMarker = L'\x2248';
constexpr int kFileArrayGrowth = 8;
constexpr UINT kConversionCacheBuckets = 119;
constexpr UINT kGermanCacheBuckets = 311;

// The caches start with the bucket counts above and keep growing with the
// texts they hold, so lookups stay short however many texts a module shows.
template <typename Map>
void GrowWithContent(Map& map) {
    // Grows once there are more than two entries per bucket: with 119 buckets the 239th entry
    // raises the count to 477.
    const UINT buckets = map.GetHashTableSize();
    if (static_cast<UINT>(map.GetCount()) > 2 * buckets) map.InitHashTable(4 * buckets + 1);
}

// -1 until the region is known, then 0 or 1 for the life of the process.
std::atomic<int> swissRegionFlag{-1};

bool EqualsNoCase(const CString& a, const wchar_t* b) { return a.CompareNoCase(b) == 0; }

}  // namespace

CCriticalSection& TranslationLock() {
    // A local static is built on first use, so the lock is ready even for calls made while other
    // globals are being initialised.
    static CCriticalSection lock;
    return lock;
}

// A new module is German, so TranslateText searches no file until SetLanguage selects another
// language.
CTranslationModule::CTranslationModule(HINSTANCE module) : m_hInstance(module), m_language(L"DE") {
    m_files.SetSize(0, kFileArrayGrowth);
    m_conversionCache.InitHashTable(kConversionCacheBuckets);
    m_germanCache.InitHashTable(kGermanCacheBuckets);
}

// Returns a pointer into the caller's text, not a copy, so the result lives only as long as that
// text. Null passes through, and one leading marker at most is skipped.
const wchar_t* CTranslationModule::SkipNoTranslateMarker(const wchar_t* text) {
    return text && text[0] == kNoTranslateMarker ? text + 1 : text;
}

void CTranslationModule::StripContextTag(CString& text) {
    if (text.IsEmpty() || text[0] != L'@') return;
    // For "@Menu@Datei" the closing '@' is at 5 and the first 6 characters go, leaving "Datei".
    // Without a second '@' the text stays whole.
    const int closing = text.Find(L'@', 1);
    if (closing > 0) text.Delete(0, closing + 1);
}

// An unknown region yields -1 and is not stored, so the next call asks again.
int CTranslationModule::IsSwissRegion() {
    int flag = swissRegionFlag.load();
    if (flag < 0) {
        CString token;
        if (TranslationEnvironment::GetRegionToken(token)) {
            flag = token == L"CHE" ? 1 : 0;
            swissRegionFlag.store(flag);
        }
    }
    return flag;
}

void CTranslationModule::ApplySwissSpelling(CString& text) {
    // The cheap search for the sharp s comes first, so the region is asked only for texts that
    // contain one. An unknown region leaves the spelling alone.
    if (text.Find(L'\xDF') >= 0 && IsSwissRegion() > 0) text.Replace(L"\xDF", L"ss");
}

CString CTranslationModule::GermanDisplayText(const wchar_t* text) {
    // The marker has to go first, since StripContextTag recognises a tag only at the very start of
    // the text.
    CString display(SkipNoTranslateMarker(text));
    ApplySwissSpelling(display);
    StripContextTag(display);
    return display;
}

CString CTranslationModule::GetGermanText(const wchar_t* text) {
    CSingleLock lock(&TranslationLock(), TRUE);
    CString display;
    if (m_germanCache.Lookup(text, display)) return display;
    display = GermanDisplayText(text);
    // Stored under the key as passed in, context tag included, because HasShownGerman looks for
    // that same key.
    m_germanCache.SetAt(text, display);
    GrowWithContent(m_germanCache);
    return display;
}

bool CTranslationModule::HasShownGerman(const wchar_t* key) const {
    CSingleLock lock(&TranslationLock(), TRUE);
    return m_germanCache.PLookup(key) != nullptr;
}

CString CTranslationModule::TranslateText(const wchar_t* text) {
    if (!text) return CString();
    text = SkipNoTranslateMarker(text);
    CString result;
    // A text found in a file is returned without entering the German cache; only a failed search,
    // or German as the language, leads there.
    if (m_language != L"DE" && FindTranslation(text, result)) return result;
    return GetGermanText(text);
}

CString CTranslationModule::TranslateText(const char* text) {
    if (!text) return CString();
    // Held through the call of the wide overload below, which takes the lock again; this relies on
    // the lock being re-entrant.
    CSingleLock lock(&TranslationLock(), TRUE);
    CString wide;
    if (!m_conversionCache.Lookup(text, wide)) {
        // Code page 1252 gives one character per byte.
        wide = CString(tresk::codepage::ToWide(text, tresk::codepage::kWestern));
        m_conversionCache.SetAt(text, wide);
        GrowWithContent(m_conversionCache);
    }
    return TranslateText(wide.GetString());
}

int CTranslationModule::FindTranslation(const wchar_t* text, CString& result, const wchar_t* language) {
    // Also covers the reading of the file that Lookup may start, so two threads cannot load the
    // same file at once.
    CSingleLock lock(&TranslationLock(), TRUE);
    for (INT_PTR i = 0; i < m_files.GetSize(); ++i) {
        CTranslationFile* file = m_files[i];
        // The comparison is case-sensitive, so the language must be passed upper-cased. Several
        // files may share a language; they are asked in the order they were added, and the first
        // hit wins.
        if (file->GetLanguage() == language && file->Lookup(text, result)) return 1;
    }
    return 0;
}

int CTranslationModule::FindTranslation(const wchar_t* text, CString& result) {
    if (!text || !*text) return 0;
    if (FindTranslation(text, result, m_language)) return 1;
    // English has no further fallback, and German falls back to the key itself. A module set to
    // "FR" goes on to its English files.
    if (m_language == L"EN" || m_language == L"DE") return 0;
    return FindTranslation(text, result, L"EN");
}

CTranslationFile* CTranslationModule::FindFileByLanguage(const wchar_t* language) const {
    if (!language || !*language) return nullptr;
    for (INT_PTR i = 0; i < m_files.GetSize(); ++i) {
        if (EqualsNoCase(m_files[i]->GetLanguage(), language)) return m_files[i];
    }
    return nullptr;
}

// Tries the requested language, the system's, English, and last the first file's language. With
// files for IT and EN, a request for "FR" on a Spanish system gives "EN", on a German one "DE".
// German is accepted without a file because the keys supply it.
CString CTranslationModule::FindBestLanguage(const CString& requested) const {
    if (m_files.IsEmpty()) return CString(L"DE");
    if (EqualsNoCase(requested, L"DE")) return requested;
    if (const CTranslationFile* file = FindFileByLanguage(requested)) return file->GetLanguage();
    const CString system = TranslationEnvironment::GetSystemLanguage();
    if (EqualsNoCase(system, L"DE")) return system;
    if (const CTranslationFile* file = FindFileByLanguage(system)) return file->GetLanguage();
    if (const CTranslationFile* file = FindFileByLanguage(L"EN")) return file->GetLanguage();
    return m_files[0]->GetLanguage();
}

void CTranslationModule::SetLanguage(const CString& requested) {
    if (requested.IsEmpty()) return;
    CString upper(requested);
    // Upper-cased because FindTranslation and the tests against "DE" and "EN" compare exactly.
    m_language = FindBestLanguage(upper.MakeUpper());
}

int CTranslationModule::EnumLanguages(CArrayEx<CString, const CString&>& languages) const {
    languages.RemoveAll();
    for (INT_PTR i = 0; i < m_files.GetSize(); ++i) {
        const CString& language = m_files[i]->GetLanguage();
        if (languages.Find(language) < 0) languages.Add(language);
    }
    // German can be chosen even without a file of its own, so it is put at the front when no file
    // has it. The list therefore has at least one entry.
    if (languages.Find(CString(L"DE")) < 0) languages.InsertAt(0, CString(L"DE"));
    return static_cast<int>(languages.GetSize());
}

CString CTranslationModule::ChangeText(const CString& replacement, const CString& text) const {
    // The replacement is used only when the module's language is not German and the text is in the
    // German cache, which means no translation was found or it was shown while German was set.
    if (m_language != L"DE" && HasShownGerman(text)) return replacement;
    return text;
}

void CTranslationModule::Reload() {
    // Only marks the files; they are read again by their next lookup. The module's caches and the
    // pairs entered in memory stay.
    for (INT_PTR i = 0; i < m_files.GetSize(); ++i) m_files[i]->Unload();
}

CTranslationFile* CTranslationModule::AddTranslationFile(const CString& path) {
    for (INT_PTR i = 0; i < m_files.GetSize(); ++i) {
        // A path already registered gives back its existing file, so scanning a folder twice adds
        // no duplicates and keeps loaded tables.
        if (m_files[i]->GetPath() == path) return m_files[i];
    }
    CString language = CFilePath(path).GetFileExt();
    auto* file = new CTranslationFile(path, language.MakeUpper());
    m_files.Add(CMemPtr<CTranslationFile>(file));
    return file;
}

int CTranslationModule::ScanWordbookFiles(const CFilePath& modulePath) {
    const CDirPath folder = modulePath.GetDirPath();
    if (folder.IsEmpty()) return 0;

    const bool sharedLibrary = tresk::modules::IsSharedLibraryFileName(modulePath.GetFileName());
    const CString base = tresk::modules::ModuleShortName(modulePath.GetFileName());

    // The patterns go from the most specific to the most general, and the first one that accepts a
    // file ends the search. A shared "wordbook" file is therefore ignored beside a module's own
    // dictionary.
    if (const int found = ScanDirectory(folder, sformat(L"%s_dict.*", base)); found >= 1) return found;
    // Programs also find files named after their whole file name; on Linux
    // they usually have no extension, so the pattern does not ask for one.
    if (!sharedLibrary) {
        if (const int found = ScanDirectory(folder, sformat(L"%s.*", modulePath.GetFileName())); found > 0) {
            return found;
        }
    }
    return ScanDirectory(folder, CString(L"wordbook.*"));
}

int CTranslationModule::ScanDirectory(const CDirPath& folder, const CString& pattern) {
    CFindFiles files(folder, pattern, true);
    int accepted = 0;
    // The length test works because ".*" counts as two characters: "wordbook.*" has 10, so
    // "wordbook" with 8 is dropped and "wordbook.fr" with 11 is kept.
    for (CString name; files.GetNext(name);) {
        // Keeps out names without an extension ("wordbook") and database
        // files beside the translations.
        if (name.GetLength() < pattern.GetLength() || name.Right(2) == L"db") continue;
        AddTranslationFile(folder.AppendFile(name));
        // Counts files already registered as well, so a repeated scan still reports success and
        // does not move on to the next pattern.
        ++accepted;
    }
    return accepted;
}

// Takes every file with a two-character extension, whatever its base name, except those the filter
// above drops.
int CTranslationModule::ScanDirectory(const CDirPath& folder) { return ScanDirectory(folder, CString(L"*.??")); }
