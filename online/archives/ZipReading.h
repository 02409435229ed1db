// Reading zip archives through minizip: opening an archive by its wide path
// (read through the library's file functions, ZipFileAccess.h),
// moving between entries, the current entry's header with its name decoded,
// and copying the current entry into a file. The file is written under a
// new name beside its target and put in place only once the whole entry has
// been read and its CRC-32 checked, so a failed copy never leaves a partial
// file under the target's name. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::archives {

// minizip's archive handle (unzFile).
using ZipHandle = void*;

// The current entry's header.
struct TRESK_TESTABLE ZipEntry {
    // Decoded as UTF-8 when bit 11 of the flags is set, else in the OEM code
    // page, with every '\' turned into '/'. A NUL in the stored name stays.
    CString name;
    // The first 255 bytes of the comment, in the OEM code page.
    CString comment;
    DWORD versionMadeBy = 0;
    DWORD versionNeeded = 0;
    DWORD flags = 0;
    DWORD compressionMethod = 0;
    // Date in the high 16 bits, time in the low 16.
    DWORD dosDateTime = 0;
    DWORD crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    DWORD internalAttributes = 0;
    DWORD externalAttributes = 0;

    // A folder entry's name ends with a separator.
    bool IsFolder() const { return !name.IsEmpty() && name[name.GetLength() - 1] == L'/'; }
    // The time the entry's file gets when it is written.
    std::int64_t FileTime() const;
};

// Opens the archive; null when it cannot be opened as a zip archive.
TRESK_TESTABLE ZipHandle OpenZipArchive(const CString& path);
// Closes the archive (and its current entry); whether it closed without error.
TRESK_TESTABLE bool CloseZipArchive(ZipHandle archive);

struct ZipArchiveCloser {
    void operator()(void* archive) const { static_cast<void>(CloseZipArchive(archive)); }
};
using ZipArchive = std::unique_ptr<void, ZipArchiveCloser>;

TRESK_TESTABLE std::uint64_t CountZipEntries(ZipHandle archive);
TRESK_TESTABLE bool GoToFirstZipEntry(ZipHandle archive);
// Moving on from the last entry ends the walk; a broken header breaks it.
enum class ZipMove { Moved, End, Broken };
TRESK_TESTABLE ZipMove GoToNextZipEntry(ZipHandle archive);
TRESK_TESTABLE std::optional<ZipEntry> ReadCurrentZipEntry(ZipHandle archive);

// Where an entry's header lies in the archive's directory, to come back to it.
struct ZipEntryPosition {
    std::uint64_t directoryOffset = 0;
    std::uint64_t index = 0;
};
TRESK_TESTABLE std::optional<ZipEntryPosition> CurrentZipEntryPosition(ZipHandle archive);
TRESK_TESTABLE bool GoToZipEntry(ZipHandle archive, const ZipEntryPosition& position);

// Goes to the first entry whose name equals `name` without regard to case,
// '/' and '\' alike, and gives its header.
TRESK_TESTABLE std::optional<ZipEntry> FindZipEntry(ZipHandle archive, const CString& name);

enum class ZipCopyResult {
    Written,
    // The target file could not be made (a folder in its place, no right to write).
    TargetNotCreated,
    // minizip could not open the entry (an unknown method, a broken header).
    EntryNotOpened,
    // Reading, inflating, the CRC-32 check or writing failed.
    Failed,
};

// The bytes of one copied chunk, reported after the chunk is written in full.
using ZipChunkWritten = std::function<void(std::size_t bytes)>;

// Copies the current entry, whose header is `entry`, into the file
// `target` (replacing a read-only file too) with the entry's file time as
// its last write time. Chunks are at most 20480 bytes.
TRESK_TESTABLE ZipCopyResult CopyCurrentZipEntry(ZipHandle archive, const ZipEntry& entry, const CString& target,
                                                 const ZipChunkWritten& chunkWritten);

}  // namespace tresk::archives
