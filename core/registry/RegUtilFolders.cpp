// CRegUtil: the suite's folders: the company's common folder with its
// library, calculation and address-book folders, and the manufacturer data
// folders below the common library folders and beside the library.
#include <tresk/core/registry/RegUtil.h>

#include <optional>

#include <tresk/core/files/FindFiles.h>
#include <tresk/core/files/FolderSearch.h>
#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/startup/App.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/core/strings/FieldsAndTokens.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/UserFolders.h>

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The empty text is ruled out first, because an unset registry value or a path without a parent
// arrives here as one.
bool FolderExists(const CString& folder) { return !folder.IsEmpty() && tresk::files::IsFolder(folder.View()); }

// The folder with a separator at its end.
CString WithSeparator(const CString& folder) {
    // An empty folder becomes "/", the root, so callers that append a sub-folder should have a
    // folder to start from.
    if (!folder.IsEmpty() && IsSeparator(folder[folder.GetLength() - 1])) return folder;
    return folder + L'/';
}

// The folder above, with its separator: a trailing separator is removed and
// the text cut after its last one.
CString ParentFolder(CString folder) {
    // "C:\Suite\Dll\" and "C:\Suite\Dll" both give "C:\Suite\". A text without a separator, such
    // as "Dll", finds -1 twice and gives an empty text, which FolderExists refuses.
    if (!folder.IsEmpty() && IsSeparator(folder[folder.GetLength() - 1])) folder.Delete(folder.GetLength() - 1);
    const int separator = std::max(folder.ReverseFind(L'\\'), folder.ReverseFind(L'/'));
    return folder.Left(separator + 1);
}

// A machine value of the per-company or the fixed environment key; empty
// when it is missing or empty.
std::optional<CString> MachineFolderValue(bool perCompany, const wchar_t* name) {
    CString value;
    // The reader also reports true for a value that is neither text nor number and leaves `value`
    // as it was; the test for empty text catches that case.
    if (!CRegUtil::GetProfileStringLMachine(value, CRegUtil::getEnvLMKeyName(perCompany), name) || value.IsEmpty()) {
        return std::nullopt;
    }
    return value;
}

// Sub-folders of `folder` that hold a folder "MMD" are manufacturer folders;
// the others are searched one level further down.
void ScanForManufacturerFolders(const CString& folder, int level, bool skipReadOnly, CStringList& found) {
    // `folder` must end with a separator, since the names found are appended to it directly.
    CFindFiles search(folder, L"*.", false);
    for (CString name; search.GetNext(name);) {
        if (name == L"." || name == L"..") continue;
        const CString entry = folder + name;
        if (skipReadOnly) {
            const auto status = tresk::files::GetStatus(entry.View());
            // An entry whose status cannot be read is passed over like a read-only one. Without
            // `skipReadOnly` no status is asked for.
            if (!status || status->IsReadOnly()) continue;
        }
        const CString candidate = entry + L'/';
        // From "Lib/", both "Lib/A/MMD" and "Lib/A/B/MMD" are found, giving "Lib/A/" and
        // "Lib/A/B/", but "Lib/A/B/C/MMD" lies too deep. A folder that has matched is not searched
        // further. Plain files fall out here because the path below them is no folder.
        if (FolderExists(candidate + L"MMD/")) {
            found.AddTail(candidate);
        } else if (level == 0) {
            ScanForManufacturerFolders(candidate, 1, skipReadOnly, found);
        }
    }
}

// A path with '/' separators, for the tests on its text.
CString WithForwardSlashes(CString path) {
    path.Replace(L'\\', L'/');
    return path;
}

void ScanCommonLibPlus(bool skipReadOnly, CStringList& found) {
    const std::optional<CString> folders = MachineFolderValue(false, L"CommonLibPlus");
    if (!folders) return;
    // The installer's own data sources are not the installer's manufacturer folders.
    const bool installer = kovStrUtil::BeginsWith(CRegUtil::getRegApplikation(), L"kovInstaller", true);
    // Fields count from 1, and the first empty one ends the list.
    for (int field = 1;; ++field) {
        const CString folder = substr(*folders, field, CString(L";"));
        if (folder.IsEmpty()) break;
        // Paths are compared in their '/' form, so one test covers both separators; the folder
        // itself is used as it was written.
        if (installer && WithForwardSlashes(folder).Find(L"/BIN/DataSrc", 1) > 0) continue;
        if (FolderExists(folder)) ScanForManufacturerFolders(WithSeparator(folder), 0, skipReadOnly, found);
    }
}

// The data-source folders beside the library and above it, up to a "BIN" folder.
void ScanBesideLibrary(bool skipReadOnly, CStringList& found) {
    CString path = WithForwardSlashes(GetModuleFilePath(ghLibInstance));
    // Every pass cuts the last part, so the loop ends once no '/' is left. For "/opt/BIN/x.so" it
    // looks in "/opt/BIN", "/opt" and the root. For "/opt/BIN/sub/x.so" the first cut still
    // contains "/BIN/", and nothing is searched.
    for (int separator; (separator = path.ReverseFind(L'/')) >= 0;) {
        path = path.Left(separator);
        if (path.Find(L"/BIN/") >= 0) break;
        for (const wchar_t* folder : {L"/DataSrc/", L"/DataSrc_2/"}) {
            if (FolderExists(path + folder)) ScanForManufacturerFolders(path + folder, 0, skipReadOnly, found);
        }
    }
}

void ShowMessage(const wchar_t* germanText, const CString& folder, UINT type) {
    // The text is translated before the folder is put in, so the lookup sees the fixed wording
    // with its "%s".
    tresk::messages::ShowBox(sformat(tresk::TranslateLibraryText(germanText), folder), type);
}

}  // namespace

bool CRegUtil::getCommonDir(CDirPath& dir, bool perCompany, bool) {
    // `dir` is written even when the candidate does not exist. After a false result it therefore
    // holds the last folder tried, and several callers below go on with it.
    const auto tryFolder = [&dir](const CString& candidate) {
        dir = candidate;
        return FolderExists(candidate);
    };
    // The per-company key is asked first and only on request; the fixed key is the fallback.
    for (const bool perCompanyKey : {true, false}) {
        if (perCompanyKey && !perCompany) continue;
        if (const auto folder = MachineFolderValue(perCompanyKey, L"CommonFiles"); folder && tryFolder(WithSeparator(*folder))) {
            return true;
        }
    }
    // Without a usable "CommonFiles", the common folder is derived from the library folder:
    // "C:\Suite\Dll" gives "C:\Suite\". The library folder must exist itself before its parent is
    // tried.
    for (const bool perCompanyKey : {true, false}) {
        const auto folder = MachineFolderValue(perCompanyKey, L"DllPath");
        if (folder && FolderExists(*folder) && tryFolder(ParentFolder(*folder))) return true;
    }
    // The last resort needs no registry: a folder named after the company, or the fixed name when
    // none is set or wanted, in the system's place for program packages.
    const CString company = getRegCompany();
    const CString name = perCompany && !company.IsEmpty() ? company : CString(L"KOVENA GmbH");
    return tryFolder(CString(std::wstring_view(tresk::files::ProgramPackagesFolder())) + L'/' + name + L'/');
}

bool CRegUtil::getDllPath(CDirPath& dir, bool) {
    CDirPath common;
    // The result can be ignored, because `common` is filled either way and the test on "Dll/"
    // decides. `dir` changes only on success.
    getCommonDir(common, true, false);
    const CString folder = WithSeparator(common) + L"Dll/";
    if (!FolderExists(folder)) return false;
    dir = folder;
    return true;
}

bool CRegUtil::getKovsysDllPath(CDirPath& dir, bool) {
    CDirPath common;
    // The fixed key goes first here, unlike in getDllPath; the per-company search then overwrites
    // `common`.
    if (!getCommonDir(common, false, false)) getCommonDir(common, true, false);
    // The order is the preference: "Dll/" is used when there is no "kovsysDll/".
    for (const wchar_t* sub : {L"kovsysDll/", L"Dll/"}) {
        const CString folder = WithSeparator(common) + sub;
        if (FolderExists(folder)) {
            dir = folder;
            return true;
        }
    }
    return false;
}

bool CRegUtil::getCommonLibDir(CString& dir) {
    CString value;
    // True means that the value could be read. It may be empty or name a missing folder, so
    // callers test it themselves.
    if (!GetProfileStringLMachine(value, getEnvLMKeyName(false), L"CommonLib")) return false;
    dir = value;
    return true;
}

void CRegUtil::findCommonLibDirs(CStringList& found, const wchar_t* subFolder, const wchar_t* pattern, bool) {
    CStringList folders;
    // Going through the folders in reverse puts matches from beside the library ahead of those
    // from the common library folder.
    getAllHerstellerDirsReversed(folders, false);
    for (POSITION position = folders.GetHeadPosition(); position;) {
        CString folder = folders.GetNext(position);
        // The manufacturer folders already end with '/', so the sub-folder can be appended
        // directly. With a null `subFolder` the manufacturer folder itself is searched.
        if (subFolder) folder = WithSeparator(folder + subFolder);
        const auto matches = tresk::foldersearch::FindMatches(folder, pattern);
        if (!matches) continue;
        for (const auto& match : *matches) {
            // Names that begin with a dot are left out, which drops "." and ".." along with hidden
            // entries.
            if (!match.name.IsEmpty() && match.name[0] != L'.') found.AddTail(folder + match.name);
        }
    }
}

// The three sources are appended in this order to what `dirs` already holds. Duplicates are not
// removed, so a folder reached from two sources is listed twice. The result is true even when
// nothing was found.
bool CRegUtil::getAllHerstellerDirs(CStringList& dirs, bool skipReadOnly) {
    CString commonLib;
    if (getCommonLibDir(commonLib) && FolderExists(commonLib)) {
        ScanForManufacturerFolders(WithSeparator(commonLib), 0, skipReadOnly, dirs);
    }
    ScanCommonLibPlus(skipReadOnly, dirs);
    ScanBesideLibrary(skipReadOnly, dirs);
    return true;
}

bool CRegUtil::getAllHerstellerDirsReversed(CStringList& dirs, bool skipReadOnly) {
    // Collected in a list of its own so that just the new entries are turned round; those already
    // in `dirs` keep their place at the front.
    CStringList found;
    getAllHerstellerDirs(found, skipReadOnly);
    for (POSITION position = found.GetTailPosition(); position;) dirs.AddTail(found.GetPrev(position));
    return true;
}

bool CRegUtil::getKalkPath(CDirPath& dir, bool) {
    CString value;
    // The user's own setting is taken as it stands, without a test that the folder exists; the
    // folder derived from the common one below is tested.
    if (GetProfileStringCurUser(value, getEnvKeyName(true), L"Kalkulation") && !value.IsEmpty()) {
        dir = value;
        return true;
    }
    CDirPath common;
    getCommonDir(common, false, false);
    const CString folder = WithSeparator(common) + L"Kalkulation/";
    if (!FolderExists(folder)) return false;
    dir = folder;
    return true;
}

bool CRegUtil::getAdrPath20(CDirPath& dir, bool silent) {
    CString value;
    if (GetProfileStringCurUser(value, getEnvKeyName(false), L"Adressen20") && !value.IsEmpty()) {
        dir = value;
        return true;
    }
    // Without a common folder this ends without a message, even when `silent` is false. `dir` has
    // been overwritten all the same.
    if (!getCommonDir(dir, false, false)) return false;
    // `dir` is set before the test, so that the message and the caller can name the folder that
    // was expected.
    dir = WithSeparator(dir) + L"Adressen/";
    if (FolderExists(dir)) return true;
    if (!silent) {
        ShowMessage(L"Der Pfad f\x00FCr das Adressbuch wurde nicht gefunden. \x00DC" L"berpr\x00FC" L"fen Sie den folgenden "
                    L"Pfad:\n%s",
                    dir, MB_OK);
    }
    return false;
}

bool CRegUtil::getAdrBuch(CFilePath& file, bool silent) {
    CDirPath folder;
    // The result is not needed: `folder` holds the expected place even after a failure, and the
    // test on the file decides. `file` is likewise set when the answer is false.
    getAdrPath20(folder, silent);
    // The folder need not end with a separator.
    file = folder.AppendFile(L"Adress20.adr");
    if (tresk::files::Exists(file.View())) return true;
    if (!silent) {
        ShowMessage(L"Die Adressdatenbank wurde nicht gefunden. Bitte kopieren Sie die Datenbank in folgendes "
                    L"Verzeichnis:\n%s",
                    folder, MB_ICONERROR);
    }
    return false;
}
