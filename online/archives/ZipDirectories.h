// The directories of the zip archives beside data files, read once and kept
// while the archive stays the same file (device, inode, size and modification
// time), so the look-ups of many data files in one archive read its
// directory once; a changed archive is read again. Each directory keeps an
// index of its names without regard to case, so a look-up does not walk the
// entries. Not guarded: its owner takes turns. Internal to the library.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <tresk/online/archives/ZipReading.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::archives {

struct ZipDirectoryEntry {
    // As ZipEntry has it: '/' separators.
    CString name;
    DWORD dosDateTime = 0;
    std::uint64_t size = 0;
    ZipEntryPosition position;
};

struct ZipDirectory {
    std::vector<ZipDirectoryEntry> entries;
    // The first entry of each name, by its case fold.
    std::unordered_map<std::wstring, std::size_t> byName;

    // The first entry whose whole name equals `name` without regard to case.
    const ZipDirectoryEntry* Find(const CString& name) const;
};

class ZipDirectories {
public:
    // The directory of the archive; null when it does not open as a zip archive.
    const ZipDirectory* Of(const CString& archive);
    void Clear() { m_directories.clear(); }

private:
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t size = 0;
        std::int64_t writeTime = 0;
        friend bool operator==(const Identity&, const Identity&) = default;
    };
    struct Directory {
        Identity identity;
        ZipDirectory directory;
    };

    std::map<std::wstring, Directory> m_directories;
};

}  // namespace tresk::archives
