// CProjektSchnittstelle. A project folder is searched literally: its entries'
// names are matched against "*.pri", never the folder's name, so a folder
// named with '*', '?' or '[' is no pattern.
#include <tresk/treefiles/project/ProjektSchnittstelle.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <tresk/core/registry/RegUtil.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/system/FileNamePattern.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/NativePath.h>
#include <tresk/treefiles/project/FieldSeparator.h>

namespace {

constexpr const wchar_t* kEnvironmentKey = L"Software\\Kovena GmbH\\ENV";
constexpr const wchar_t* kActiveProjectValue = L"AKT_PROJECT";
constexpr const wchar_t* kMissingText =
    L"Der Registry - Eintrag \n\"Software\\Kovena GmbH\\ENV -> AKT_PROJECT\"\nfehlt! ";
constexpr const wchar_t* kEmptyText =
    L"Der Registry - Eintrag \n\"Software\\Kovena GmbH\\ENV -> AKT_PROJECT\"\nist leer! ";
constexpr const wchar_t* kNotFoundText =
    L"Das Projekt zum aktuellen Dokument wurde nicht gefunden.\nEs wird das aktuelle Projekt verwendet.";

void Show(const wchar_t* text, int silent) {
    if (!silent) tresk::messages::ShowBox(tresk::TranslateLibraryText(text), MB_OK);
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

int LastSeparator(const CString& path) {
    for (int at = path.GetLength() - 1; at >= 0; --at) {
        if (IsSeparator(path[at])) return at;
    }
    return -1;
}

// Whether other users may place files in the folder.
bool OthersMayWrite(const struct stat& folder) { return (folder.st_mode & (S_IWOTH | S_ISVTX)) != 0; }

bool IsTrustedFile(const struct stat& file) {
    return S_ISREG(file.st_mode) && (file.st_uid == geteuid() || file.st_uid == 0);
}

// The name of the first ".pri" file in the folder, in the order the file
// system lists them; empty when there is none or the folder is not trusted.
std::optional<std::wstring> ProjectFileIn(const CString& folder) {
    const std::optional<std::string> native = tresk::files::ResolvedNativePath(folder.View());
    if (!native) return std::nullopt;
    const int descriptor = open(native->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || OthersMayWrite(status)) {
        close(descriptor);
        return std::nullopt;
    }
    DIR* entries = fdopendir(descriptor);
    if (!entries) {
        close(descriptor);
        return std::nullopt;
    }
    std::optional<std::wstring> found;
    while (const dirent* entry = readdir(entries)) {
        const std::wstring name = tresk::files::FromFileName(entry->d_name);
        if (!tresk::files::MatchesFileNamePattern(name, L"*.pri")) continue;
        struct stat file {};
        if (fstatat(dirfd(entries), entry->d_name, &file, AT_SYMLINK_NOFOLLOW) != 0 || !IsTrustedFile(file)) continue;
        found = name;
        break;
    }
    closedir(entries);
    return found;
}

// The folder (ending in its separator) and the name of the project file of
// the document; the folder empty when there is none.
struct ProjectFile {
    CString folder;
    std::wstring name;
};

ProjectFile FindProjectFile(const CString& documentPath, int silent) {
    int cut = LastSeparator(documentPath);
    if (cut < 0) return {};
    CString folder = documentPath.Left(cut);
    while (true) {
        const wchar_t separator = documentPath[cut];
        // A folder cut down to nothing is the root.
        const CString searched = folder.IsEmpty() ? CString(L"/") : folder;
        if (const auto name = ProjectFileIn(searched)) {
            return {folder.IsEmpty() ? searched : folder + separator, *name};
        }
        cut = LastSeparator(folder);
        if (cut < 0) break;
        folder = folder.Left(cut);
    }
    Show(kNotFoundText, silent);
    return {};
}

}  // namespace

CString CProjektSchnittstelle::getActProjPath(int silent) {
    CString value;
    if (!CRegUtil::GetProfileStringCurUser(value, kEnvironmentKey, kActiveProjectValue)) {
        Show(kMissingText, silent);
        return CString();
    }
    if (value.IsEmpty()) {
        Show(kEmptyText, silent);
        return CString();
    }
    if (!IsSeparator(value[value.GetLength() - 1])) value += L'\\';
    return value;
}

CString CProjektSchnittstelle::getProjPath(const CString& documentPath, int silent) {
    if (documentPath.IsEmpty()) return getActProjPath(silent);
    return FindProjectFile(documentPath, silent).folder;
}

CProNodeBase* CProjektSchnittstelle::getAdressDaten(const wchar_t* documentPath) {
    const CString path(documentPath ? documentPath : L"");
    CString folder;
    std::optional<std::wstring> name;
    if (path.IsEmpty()) {
        folder = getActProjPath(1);
        if (folder.IsEmpty()) return nullptr;
        name = ProjectFileIn(folder);
    } else {
        ProjectFile found = FindProjectFile(path, 1);
        folder = found.folder;
        if (!folder.IsEmpty()) name = found.name;
    }
    if (!name) return nullptr;
    const tresk::projecttree::ScopedFieldSeparator separator(L'|');
    return CProNodeBase::ReadFromFile(folder + name->c_str(), false);
}
