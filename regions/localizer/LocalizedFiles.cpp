// The localised file lookup and the regional texts and settings.
#include <atomic>
#include <cwchar>

#include <tresk/core/files/PathSplit.h>
#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/system/FolderListings.h>
#include <tresk/regions/localizer/Localizer.h>
#include <tresk/regions/localizer/OnlineFileTest.h>
#include <tresk/regions/localizer/RegionTextIndex.h>

namespace tresk::regions {
namespace {

// Searches for the variant of a file that suits the current region, language and edition, and
// reads the region's texts and settings. The public lookups all end in GetLocalizedFileEx, which
// builds candidate names from the most specific to the plainest, calls itself with weaker prefixes
// and finally repeats the search in English. Each candidate is tested by fileExists, which uses
// folder listings shared by one whole lookup, or an installed online test. Texts and numbers come
// from two indexes through lookupRegionLeaf.
std::atomic<bool> online{false};
std::atomic<OnlineFileTest> onlineFileTest{nullptr};

}  // namespace

// Returns the test that was installed before, so a caller can put it back.
OnlineFileTest SetOnlineFileTest(OnlineFileTest test) { return onlineFileTest.exchange(test); }
bool IsLocalizerOnline() { return online.load(); }
OnlineFileTest InstalledOnlineFileTest() { return onlineFileTest.load(); }

}  // namespace tresk::regions

// The switch alone changes nothing: fileExists also needs an installed test and otherwise looks at
// the disk.
void setEnableLocalizerOnlineUsage() { tresk::regions::online.store(true); }

namespace {

// The depth of nested file lookups; the edition name prefixes only the
// outermost one.
int lookupDepth = 0;
// The folders the outermost lookup has looked at.
tresk::files::FolderSeries* lookupFolders = nullptr;

// Counts the nesting of GetLocalizedFileEx for as long as a call runs, on every way out of it. The
// outermost guard lends its folder listings to the calls inside it; it outlives them, so the
// shared pointer stays valid.
class DepthGuard {
public:
    DepthGuard() {
        if (++lookupDepth == 1) lookupFolders = &m_folders;
    }
    ~DepthGuard() {
        // Reset before m_folders is destroyed, so fileExists cannot reach listings that are gone.
        if (--lookupDepth == 0) lookupFolders = nullptr;
    }
    // A copy would lower the depth a second time.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    tresk::files::FolderSeries m_folders;
};

bool IsEnglish(const CString& language) { return language.CompareNoCase(L"EN") == 0; }

// A candidate's name with the dots at its end removed, as the original
// platform's file system reads it: callers look up a folder as "Help_7.1." so
// that its last dot does not start an extension.
CString WithoutTrailingDots(const CString& path) {
    int end = path.GetLength();
    while (end > 0 && path[end - 1] == L'.') --end;
    // "Help_7.1." becomes "Help_7.1", but "." and ".." keep their dots, alone or after a
    // separator, since there they name a folder.
    if (end == path.GetLength() || end == 0 || tresk::paths::IsSeparator(path[end - 1])) return path;
    return path.Left(end);
}

}  // namespace

bool CLocalizer::fileExists(const CString& candidate) const {
    const CString path = WithoutTrailingDots(candidate);
    if (tresk::regions::IsLocalizerOnline()) {
        if (const tresk::regions::OnlineFileTest test = tresk::regions::InstalledOnlineFileTest()) return test(path);
    }
    // The candidate is tested as it is written: no pattern is expanded. Its
    // many misses are answered from listings of its few folders, each looked
    // at once in a lookup.
    if (lookupFolders) return tresk::files::ExistsInAnySpelling(path.View(), *lookupFolders);
    // Outside a lookup there are no shared listings, so this test makes its own and sees the
    // folder as it is now.
    tresk::files::FolderSeries folders;
    return tresk::files::ExistsInAnySpelling(path.View(), folders);
}

// Returns the first variant that exists. When none does, the result can be the path passed in,
// which need not exist, so callers that open it have to be ready for a missing file.
CFilePath CLocalizer::GetLocalizedFileEx(const CFilePath& file, bool region, bool language, bool printLanguage,
                                         bool versionOnly, const wchar_t* versionName) {
    if (file.IsEmpty()) return file;
    const DepthGuard depth;
    const tresk::paths::PathParts parts = tresk::paths::SplitPath(tresk::paths::WithForwardSlashes(file));
    const CString& drive = parts.drive;
    CString folder = parts.folder;
    const CString& extension = parts.extension;
    const bool versioned = versionName && *versionName;

    CString base = parts.name;
    bool editionArmed = false;
    if (versioned) {
        CString prefix = versionName;
        // The outermost call tries the edition name in place of the version name; the nested call
        // made below, at depth 2, then uses `versionName` itself.
        if (lookupDepth == 1 && m_currentRegion && !GetEditionName().IsEmpty()) {
            prefix = GetEditionName();
            editionArmed = true;
        }
        // A path without a file name is a folder, so the prefix becomes a subfolder: "Help/" turns
        // into "Help/V1/", while "report.txt" turns into "V1_report.txt".
        if (parts.name.IsEmpty()) {
            folder += prefix + L"/";
        } else {
            base = prefix + L"_" + parts.name;
        }
    }
    const CString token = region ? GetMyRegionsToken() : CString();
    CString languageCode;
    if (language) languageCode = CTranslationManager::GetInstance().GetActualLanguage();
    // When both languages are asked for, the print language wins.
    if (printLanguage) languageCode = CTranslationManager::GetInstance().GetActualPrintLanguage();

    const CString start = drive + folder;
    const bool hasToken = !token.IsEmpty();
    const bool hasBase = !base.IsEmpty();
    // Runs at most twice, first with the chosen language and then with English, where each way
    // through returns.
    for (;;) {
        const CString& L = languageCode;
        const bool hasLanguage = !L.IsEmpty();
        const auto tryCandidate = [&](bool needed, const CString& candidate, CFilePath& found) {
            if (!needed || !fileExists(candidate)) return false;
            found = candidate;
            return true;
        };
        CFilePath found;
        // For "report.txt", region token CH and language FR the order is report_CH_FR, report_CH,
        // report_FR, CH/report_FR, CH/report, FR/report_CH, FR/report, EN/report, each with
        // ".txt". The plain name comes last and only with a prefix; without one it is tested
        // further down. Reordering these lines changes which file wins.
        if (tryCandidate(hasToken && hasLanguage && hasBase, start + base + L"_" + token + L"_" + L + extension, found) ||
            tryCandidate(hasToken && hasBase, start + base + L"_" + token + extension, found) ||
            tryCandidate(hasLanguage && hasBase, start + base + L"_" + L + extension, found) ||
            tryCandidate(hasToken && hasLanguage && hasBase, start + token + L"/" + base + L"_" + L + extension, found) ||
            tryCandidate(hasToken, start + token + L"/" + base + extension, found) ||
            tryCandidate(hasLanguage && hasToken && hasBase, start + L + L"/" + base + L"_" + token + extension, found) ||
            tryCandidate(hasLanguage, start + L + L"/" + base + extension, found) ||
            tryCandidate(hasLanguage && L.CompareNoCase(L"DE") != 0, start + L"EN/" + base + extension, found) ||
            tryCandidate(versioned, start + base + extension, found)) {
            return found;
        }
        if (editionArmed) {
            // The nested call returns some path even when it found nothing, so its result counts
            // only if it exists. In the English round nothing is left to try and it is returned as
            // it is.
            const CFilePath result = GetLocalizedFileEx(file, region, language, printLanguage, versionOnly, versionName);
            if (IsEnglish(L) || fileExists(result)) return result;
        }
        if (versioned && !versionOnly) {
            // Drops the prefix altogether, which `versionOnly` forbids.
            const CFilePath result = GetLocalizedFileEx(file, region, language, printLanguage, false, nullptr);
            if (IsEnglish(L) || fileExists(result)) return result;
        }
        if ((!language && !printLanguage) || IsEnglish(L)) return file;
        // The plain file in the chosen language's round comes before any English variant found by
        // the next round. A folder skips this test and goes on to English.
        if (hasBase && fileExists(file)) return file;
        languageCode = L"EN";
    }
}

CFilePath CLocalizer::GetLocalizedFile(const CFilePath& file, bool display) {
    return GetLocalizedFileEx(file, true, display, !display, false, nullptr);
}

CDirPath CLocalizer::GetLocalizedDirPath(const CDirPath& folder, bool display) {
    return CDirPath(GetLocalizedFile(CFilePath(folder), display));
}

CFilePath CLocalizer::GetLocalizedFileWithVersionName(const CFilePath& file, bool region, bool language,
                                                      bool printLanguage, bool versionOnly) {
    CString name = GetVersionName();
    // Changes the prefix only for lookups limited to versioned names; an edition name, if there is
    // one, is still tried before it.
    if (versionOnly && name == L"KovenaDT") name = L"KOVENA";
    return GetLocalizedFileEx(file, region, language, printLanguage, versionOnly, name);
}

const CString* CLocalizer::lookupRegionLeaf(const wchar_t* childName, const wchar_t* key) {
    if (!key) return nullptr;
    // Any child name other than exactly "Strings" reads the variables.
    tresk::regions::RegionTextIndex& index = std::wcscmp(childName, L"Strings") == 0 ? *m_strings : *m_variables;
    return index.Find(m_currentRegion, key);
}

CString CLocalizer::GetLocalizedString(const wchar_t* key) {
    if (const CString* text = lookupRegionLeaf(L"Strings", key)) return *text;
    // A key without a text stands for itself, so a missing entry shows up as the key.
    return CString(key ? key : L"");
}

bool CLocalizer::GetLocalizedVariable(const wchar_t* name, int& value) {
    const CString* text = lookupRegionLeaf(L"Variables", name);
    if (!text) return false;
    // Reads leading decimal digits: "12 mm" gives 12. A text that is no number gives 0 and still
    // returns true, since the result only tells whether the entry exists.
    value = static_cast<int>(std::wcstol(*text, nullptr, 10));
    return true;
}

bool CLocalizer::GetLocalizedVariable(const wchar_t* name, double& value) {
    const CString* text = lookupRegionLeaf(L"Variables", name);
    if (!text) return false;
    // The decimal sign follows the C locale: in the default one "1.5" gives 1.5 and "1,5" gives 1.
    value = std::wcstod(*text, nullptr);
    return true;
}

bool CLocalizer::GetLocalizedVariable(const wchar_t* name, CString& value) {
    const CString* text = lookupRegionLeaf(L"Variables", name);
    // Unlike the number forms, which leave `value` alone when nothing is found, this one then sets
    // it to the name.
    value = text ? *text : CString(name ? name : L"");
    return text != nullptr;
}
