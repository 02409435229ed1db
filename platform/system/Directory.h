// An open folder for walking a tree: its entries, the sub-folders below it
// and removal of its entries, all relative to the open folder, so a walk
// never follows a symbolic link into another tree and is not misled by an
// entry that is swapped for a link while it runs. Internal to the library.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/Files.h>

namespace tresk::files {

struct DirectoryEntry {
    std::wstring name;
    std::string nativeName;
    // The entry itself: a symbolic link is a link, never what it points to.
    FileStatus status;
};

// Recursive walks descend at most this many levels below their start.
inline constexpr int kMaxWalkDepth = 512;

class TRESK_TESTABLE Directory {
public:
    // Opens the folder `path` names (a link naming the folder is followed).
    static std::optional<Directory> Open(std::wstring_view path);
    // Opens the folder that holds the entry `path` names and fills `entry`
    // with that entry itself (a link stays a link); empty when there is no
    // such entry or the path names a root.
    static std::optional<Directory> OpenParentOf(std::wstring_view path, DirectoryEntry& entry);
    // Opens a sub-folder; fails for anything that is not a real folder.
    std::optional<Directory> OpenSubfolder(const DirectoryEntry& entry) const;

    // The entries without "." and "..", sorted by name without regard to
    // case (ties in the order of their bytes); empty with the last error set
    // when the folder cannot be read.
    std::optional<std::vector<DirectoryEntry>> Entries() const;
    // Calls `visit` for each entry in the file system's order until it
    // returns false; false when the folder cannot be read. Without
    // `wideNames` the entries carry only their native names, which saves
    // the conversion where no name is looked at.
    [[nodiscard]] bool VisitEntries(const std::function<bool(const DirectoryEntry&)>& visit, bool wideNames = true) const;

    // Removes a file or link, or an empty sub-folder.
    [[nodiscard]] bool Remove(const DirectoryEntry& entry) const;
    // Lets the owner write the entry; a link is left alone.
    [[nodiscard]] bool ClearReadOnly(const DirectoryEntry& entry) const;

private:
    explicit Directory(FileDescriptor descriptor) : m_descriptor(std::move(descriptor)) {}

    FileDescriptor m_descriptor;
};

}  // namespace tresk::files
