// Folder trees: creation walks up to the deepest existing folder and back
// down; copying and removal walk from one open folder to the next.
#include <tresk/core/files/FolderTree.h>

#include <vector>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/files/FileUtils.h>
#include <tresk/core/files/Path.h>
#include <tresk/platform/system/Directory.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/LastError.h>

namespace {

using tresk::files::Directory;
using tresk::files::DirectoryEntry;
using tresk::files::kMaxWalkDepth;

struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
};

bool IsSameFile(const tresk::files::FileStatus& status, const FileIdentity& identity) {
    return status.device == identity.device && status.inode == identity.inode;
}

// Makes the folder `path` of a copy's target, whose parent the copy has made
// or checked already. An entry of that name must be a real folder: a link is
// never followed out of the target, as the walk never follows one out of the
// source.
bool MakeTargetFolder(const CDirPath& path) {
    if (tresk::files::CreateFolder(path.View())) return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    const auto entry = tresk::files::GetEntryStatus(path.View());
    return (entry && entry->isDirectory) || tresk::errors::Fail(ERROR_DIRECTORY);
}

// Copies the tree below the open `source` into the existing folder `target`,
// skipping the target folder itself when it lies inside the source.
[[nodiscard]] bool CopyTree(const Directory& source, const CDirPath& sourcePath, const CDirPath& target,
                            const FileIdentity& targetIdentity, int depth) {
    const auto entries = source.Entries();
    if (!entries) return false;
    for (const DirectoryEntry& entry : *entries) {
        if (!entry.status.isDirectory || IsSameFile(entry.status, targetIdentity)) continue;
        const CDirPath subTarget = target.AppendSubDir(entry.name.c_str());
        const auto sub = source.OpenSubfolder(entry);
        if (depth >= kMaxWalkDepth || !sub || !MakeTargetFolder(subTarget) ||
            !CopyTree(*sub, sourcePath.AppendSubDir(entry.name.c_str()), subTarget, targetIdentity, depth + 1)) {
            return false;
        }
    }
    for (const DirectoryEntry& entry : *entries) {
        if (entry.status.isDirectory) continue;
        const CFilePath from = sourcePath.AppendFile(entry.name.c_str());
        const CFilePath to = target.AppendFile(entry.name.c_str());
        const bool copied = entry.status.isLink ? tresk::files::CopyLinkReplacing(from.View(), to.View())
                                                : FileUtils::CopyFileWithTimeCompare(from, to);
        if (!copied) return false;
    }
    return true;
}

enum class OnFailure { Stop, Continue };

// Removes the sub-folder `entry` of `parent` with everything in it.
[[nodiscard]] bool RemoveTree(const Directory& parent, const DirectoryEntry& entry, OnFailure onFailure, int depth) {
    const auto folder = parent.OpenSubfolder(entry);
    if (!folder) return false;
    const auto entries = folder->Entries();
    if (!entries) return false;
    bool failed = false;
    for (const DirectoryEntry& file : *entries) {
        if (file.status.isDirectory) continue;
        // Whether the flag could be cleared shows in the removal that follows.
        if (!file.status.isLink) static_cast<void>(folder->ClearReadOnly(file));
        if ((!failed || onFailure == OnFailure::Continue) && !folder->Remove(file)) failed = true;
    }
    for (const DirectoryEntry& sub : *entries) {
        if (!sub.status.isDirectory) continue;
        if (failed && onFailure == OnFailure::Stop) break;
        if (depth >= kMaxWalkDepth || !RemoveTree(*folder, sub, onFailure, depth + 1)) failed = true;
    }
    if (failed && onFailure == OnFailure::Stop) return false;
    return parent.Remove(entry) && !failed;
}

// Removes the folder a path names; a link of that name is removed itself.
[[nodiscard]] bool RemovePath(const CDirPath& folder, OnFailure onFailure) {
    DirectoryEntry entry;
    const auto parent = Directory::OpenParentOf(folder.View(), entry);
    if (!parent) return false;
    if (entry.status.isLink) return parent->Remove(entry);
    if (!entry.status.isDirectory) return tresk::errors::Fail(ERROR_DIRECTORY);
    return RemoveTree(*parent, entry, onFailure, 0);
}

// Removes trailing separators, keeping a root's own one.
void TrimTrailingSeparators(CString& path) {
    while (path.GetLength() > 1 && (path[path.GetLength() - 1] == L'/' || path[path.GetLength() - 1] == L'\\')) {
        path.Delete(path.GetLength() - 1);
    }
}

int CountSeparators(const CString& path) {
    int count = 0;
    for (int i = 0; i < path.GetLength(); ++i) count += path[i] == L'/';
    return count;
}

}  // namespace

bool CreateDirectoryRecursive(const CDirPath& folder, SECURITY_ATTRIBUTES* /*sa*/) {
    if (folder.IsEmpty()) return tresk::errors::Fail(ERROR_PATH_NOT_FOUND);
    if (tresk::files::IsFolder(folder.View())) return true;
    CString existing = folder;
    TrimTrailingSeparators(existing);
    std::vector<CString> missing;
    while (!existing.IsEmpty() && !tresk::files::Exists(existing.View())) {
        const CString component = CFilePath(existing).GetFileName();
        if (component.IsEmpty()) break;
        missing.push_back(component);
        existing = CDirPath(existing).GetParentDirPath();
        TrimTrailingSeparators(existing);
    }
    CString path = existing;
    for (auto component = missing.rbegin(); component != missing.rend(); ++component) {
        path = Path::AppendPath(path, *component);
        if (!tresk::files::CreateFolder(path.View()) &&
            !(GetLastError() == ERROR_ALREADY_EXISTS && tresk::files::IsFolder(path.View()))) {
            return false;
        }
    }
    return tresk::files::IsFolder(folder.View()) || tresk::errors::Fail(ERROR_PATH_NOT_FOUND);
}

bool CopyDirectoryRecursive(const CDirPath& source, const CDirPath& target) {
    if (!CreateDirectoryRecursive(target, nullptr)) return false;
    const auto targetStatus = tresk::files::GetStatus(target.View());
    const auto directory = Directory::Open(source.View());
    if (!targetStatus || !directory) return false;
    return CopyTree(*directory, source, target, {targetStatus->device, targetStatus->inode}, 0);
}

bool RemoveDirectoryRecursive(const CDirPath& folder) { return RemovePath(folder, OnFailure::Stop); }

bool RemoveDirectoryRecursiveCmd(CDirPath folder) {
    if (folder.IsEmpty()) return false;
    const wchar_t last = folder[folder.GetLength() - 1];
    if (last == L'/' || last == L'\\') return false;
    folder.Normalize();
    if (!folder.IsAbsolute() || !tresk::files::Exists(folder.View()) || folder.IsUNC()) return false;
    if (CountSeparators(folder) < 2) return false;
    // The result says that the removal has run, not how far it got.
    static_cast<void>(RemovePath(folder, OnFailure::Continue));
    return true;
}
