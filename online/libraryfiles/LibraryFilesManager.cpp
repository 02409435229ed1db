// kovLibraryFilesManager: the one-time start-up and the file look-ups.
#include <tresk/online/libraryfiles/LibraryFilesManager.h>

#include <tresk/core/files/FindFiles.h>
#include <tresk/core/files/FolderTree.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/online/archives/CabinetHandling.h>
#include <tresk/online/libraryfiles/LibraryServers.h>
#include <tresk/online/libraryfiles/OnlineStartUp.h>
#include <tresk/platform/system/Files.h>

namespace {

using tresk::libraryfiles::StartOnce;

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The path with '/' separators, normalised; none for an empty path or one
// without a separator.
bool PrepareLibraryPath(CString& path) {
    if (path.IsEmpty()) return false;
    // Backslashes are replaced before the search, so "data\file.txt" counts as a path with a
    // separator.
    path.Replace(L'\\', L'/');
    if (path.Find(L'/') < 0) return false;
    NormalizePath(path);
    return true;
}

void AddEntries(CList<kovLibraryFileInfo, const kovLibraryFileInfo&>& list, const CString& folder, const CString& mask,
                bool files) {
    CFindFiles search{CDirPath(folder), mask.GetString(), files};
    for (CString name; search.GetNext(name);) {
        // These two entries stand for the folder itself and its parent, not for its content.
        if (name == L"." || name == L"..") continue;
        list.AddTail(kovLibraryFileInfo{folder + name, !files});
    }
}

}  // namespace

bool kovLibraryFilesManager::accessFile(CString path) {
    StartOnce();
    if (!PrepareLibraryPath(path)) return false;
    return CCabinetHandling::accessFile(path, 1) != 0;
}

CString kovLibraryFilesManager::getFile(CString path) {
    StartOnce();
    // This is read from the path as the caller gave it, before it is normalised, so either kind of
    // separator marks a folder request.
    const bool folder = !path.IsEmpty() && IsSeparator(path[path.GetLength() - 1]);
    if (!PrepareLibraryPath(path)) return CString();
    CString readable;
    if (CCabinetHandling::getUncabedPathName(path, readable) == 1) return readable;
    if (!folder) return CString();
    // lfmRecurseCreateDir takes a last component with a '.' for a file name; the closing '/' makes
    // it create a folder such as "v1.2" as well.
    if (!path.View().ends_with(L"/")) path += L'/';
    return lfmRecurseCreateDir(path) ? path : CString();
}

bool kovLibraryFilesManager::getFileList(CList<kovLibraryFileInfo, const kovLibraryFileInfo&>& list, CString pattern) {
    StartOnce();
    // The list is emptied before the pattern is checked, so an unusable pattern gives an empty
    // list and not the caller's old entries.
    list.RemoveAll();
    if (!PrepareLibraryPath(pattern)) return true;
    const int last = pattern.ReverseFind(L'/');
    const CString folder = pattern.Left(last + 1);
    CString mask = pattern.Mid(last + 1);
    if (mask.IsEmpty()) mask = L"*";
    AddEntries(list, folder, mask, false);
    AddEntries(list, folder, mask, true);
    return true;
}

void kovLibraryFilesManager::reInit() {
    // The known servers are not cleared first, so those absent from the new list stay known.
    tresk::libraryfiles::StartAgain();
}

void kovLibraryFilesManager::unInit() { tresk::libraryfiles::KnownServers().clear(); }

bool lfmRecurseCreateDir(const CString& path) {
    CString folder = path;
    folder.Replace(L'\\', L'/');
    const int last = folder.ReverseFind(L'/');
    // "a/b/c.txt" is cut to "a/b/", while "a/b/c" stays whole. After a closing '/' the last
    // component is empty, so "a/v1.2/" is kept too.
    if (folder.Mid(last + 1).Find(L'.') >= 0) folder = folder.Left(last + 1);
    return CreateDirectoryRecursive(CDirPath(folder), nullptr);
}
