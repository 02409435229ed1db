// The file functions of the platform layer over Linux: the status of a
// path, reading, writing, appending and copying files, folders, the
// read-only flag and time stamps. Paths are the interface's wide texts (see
// NativePath.h); every function that fails sets the thread's last error, and
// a path that holds a NUL fails with ERROR_INVALID_NAME. Writes that replace
// a file go to a new file in the same folder, which has the final
// permissions from the start and is flushed and renamed over the old one, so
// a failure leaves the old file as it was; a target that is a symbolic link
// is refused, never followed.
// Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/FileTypes.h>

namespace tresk::files {

// What the file functions report of a directory entry. Times are nanoseconds
// since 1 January 1970 UTC.
struct TRESK_TESTABLE FileStatus {
    bool isDirectory = false;
    bool isRegular = false;
    bool isLink = false;
    // 0 for folders, as in the framework's find record.
    std::uint64_t size = 0;
    std::uint32_t permissions = 0;
    // The birth time where the file system records one, else the last write time.
    std::int64_t creationTime = 0;
    std::int64_t accessTime = 0;
    std::int64_t writeTime = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    // Read-only is a file its owner may not write.
    bool IsReadOnly() const { return (permissions & 0200) == 0; }
    // The framework's attribute bits of the entry.
    DWORD Attributes() const;
};

TRESK_TESTABLE FILETIME ToFileTime(std::int64_t nanoseconds);

// The status of what `path` names, a final symbolic link followed.
TRESK_TESTABLE std::optional<FileStatus> GetStatus(std::wstring_view path);
// The status of the entry `path` names itself: a symbolic link is a link.
TRESK_TESTABLE std::optional<FileStatus> GetEntryStatus(std::wstring_view path);
// The status of what `path` names spelled exactly as written, a final
// symbolic link followed: no other spelling stands in for a missing
// component. For paths the library made itself, whose spelling is known.
TRESK_TESTABLE std::optional<FileStatus> GetStatusAsWritten(std::wstring_view path);
// Whether an entry of that name exists (a symbolic link counts itself).
TRESK_TESTABLE bool Exists(std::wstring_view path);
// Whether `path` names a folder (or a link to one).
TRESK_TESTABLE bool IsFolder(std::wstring_view path);

// The bytes of a regular file, at most `maxBytes` of them from its start.
// Memory that cannot be had fails with ERROR_NOT_ENOUGH_MEMORY.
TRESK_TESTABLE std::optional<std::string> ReadFile(std::wstring_view path, std::size_t maxBytes = SIZE_MAX);
// All bytes of a regular file that holds at most `limit` of them; a larger
// file fails with ERROR_NOT_ENOUGH_MEMORY, before any of it is read.
TRESK_TESTABLE std::optional<std::string> ReadWholeFile(std::wstring_view path, std::size_t limit);
// Reads a regular file from its start to its end in pieces of at most
// `blockSize` bytes, handing each to `consume`. False, with the last error
// set, when the file cannot be opened or a read fails part of the way.
[[nodiscard]] TRESK_TESTABLE bool ReadFileInBlocks(std::wstring_view path, std::size_t blockSize,
                                                   const std::function<void(std::string_view block)>& consume);

enum class ReadOnlyTarget { Refuse, Replace };
enum class TimeStamp { Creation, LastAccess, LastWrite };
// Whether a replacing write waits until its new file is on the disk before
// putting it in place (Flushed, the default). A file that can be made again
// from its source (a copy extracted from an archive) may skip the wait; a
// crash soon after may then leave it short or empty, never mixed with the
// old content.
enum class Durability { Flushed, Unflushed };
// Replaces the file's content by `bytes` (creating it when missing). An
// existing file keeps its permissions; a read-only one is refused, or with
// ReadOnlyTarget::Replace replaced by a writable file.
[[nodiscard]] TRESK_TESTABLE bool WriteFileReplacing(std::wstring_view path, std::string_view bytes,
                                                     ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);

class TemporaryFile;

// A replacing write in pieces, for content too large to hold at once: the
// pieces go to the new file beside the target, and Commit puts it in place.
// Without Commit, or once a step has failed, the target stays as it was.
class TRESK_TESTABLE ReplacingFileWriter {
public:
    explicit ReplacingFileWriter(std::wstring_view path, ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse,
                                 Durability durability = Durability::Flushed);
    ReplacingFileWriter(const ReplacingFileWriter&) = delete;
    ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;
    ~ReplacingFileWriter();

    // Whether the new file is open: false once any step has failed.
    bool IsOpen() const { return m_file != nullptr; }
    // Appends `bytes` to the new content; false once any step has failed,
    // with the last error of the first failure.
    [[nodiscard]] bool Write(std::string_view bytes);
    // Sets one time stamp of the new file, so it is in place from the
    // moment the file is; false once any step has failed. Linux cannot set
    // a creation time: that fails with ERROR_NOT_SUPPORTED.
    [[nodiscard]] bool SetTimeStamp(TimeStamp which, std::int64_t nanoseconds);
    // Flushes the new file (as its durability says) and renames it over the
    // target; false when this or an earlier step failed.
    [[nodiscard]] bool Commit();

private:
    bool Discard(int error);
    void StartWriteBack();

    std::string m_target;
    Durability m_durability;
    std::unique_ptr<TemporaryFile> m_file;
    // Bytes written, and how many of them the disk was asked to take already.
    std::uint64_t m_written = 0;
    std::uint64_t m_writeBackStarted = 0;
};

// Appends `bytes` to the file, creating it when missing; a read-only file is refused.
[[nodiscard]] TRESK_TESTABLE bool AppendToFile(std::wstring_view path, std::string_view bytes);
// Replaces `target` by a copy of the regular file `source` with its content,
// permissions and access and write times; a read-only target is refused.
[[nodiscard]] TRESK_TESTABLE bool CopyFileReplacing(std::wstring_view source, std::wstring_view target);
// Replaces `target` by a symbolic link with the text of the link `source`.
[[nodiscard]] TRESK_TESTABLE bool CopyLinkReplacing(std::wstring_view source, std::wstring_view target);

// Removes a file, or a symbolic link itself; never a folder.
bool RemoveFile(std::wstring_view path);

// Creates one folder; fails with ERROR_ALREADY_EXISTS when the name exists.
[[nodiscard]] TRESK_TESTABLE bool CreateFolder(std::wstring_view path);
// Lets the owner write the file or folder; a symbolic link is left alone (false).
[[nodiscard]] TRESK_TESTABLE bool ClearReadOnly(std::wstring_view path);

// Sets one time stamp of a file the caller may write; a symbolic link is
// left alone (false), as ClearReadOnly leaves it. Linux cannot set a
// creation time: that fails with ERROR_NOT_SUPPORTED.
[[nodiscard]] TRESK_TESTABLE bool SetTimeStamp(std::wstring_view path, TimeStamp which, std::int64_t nanoseconds);

// Whether a new file can be created in `folder` and removed again; the probe
// file has a name of its own, so no existing file is touched.
TRESK_TESTABLE bool CanCreateFilesIn(std::wstring_view folder);

}  // namespace tresk::files

namespace tresk::files::detail {
// Writes all of `bytes`, going on after interrupted and partial writes; false
// with errno set on a failure.
bool WriteAll(int descriptor, std::string_view bytes);
// The status of `name` relative to an open folder (AT_FDCWD for the current
// one), the final link followed or not; errno is set when empty.
std::optional<FileStatus> StatusAt(int folder, const char* name, bool followLink);
}  // namespace tresk::files::detail
