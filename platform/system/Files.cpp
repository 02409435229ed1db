// The file functions over Linux system calls. Replacing writes fill a new
// file beside the target (TemporaryFile.h), which has the target's
// permissions from its creation on, flush it and rename it over the target.
#include <tresk/platform/system/Files.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>
#include <string>

#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/NativePath.h>
#include <tresk/platform/system/TemporaryFile.h>

namespace tresk::files::detail {

// Reads, writes, copies and inspects files through descriptors, turning a failed system call's
// errno into the last error. Paths first become native ones, and most checks are made on the
// opened file, so they apply to the very file that is used. Replacing writes check the target,
// fill a TemporaryFile in its folder and commit it under the target's name. ReplacingFileWriter
// spreads these steps over its constructor, Write and Commit, and a null m_file marks it as failed
// or finished.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than offered; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace tresk::files::detail

namespace tresk::files {
namespace {

using errors::Fail;
using errors::FailWithErrno;

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
// 100-nanosecond intervals between 1601 and 1970.
constexpr std::int64_t kFileTimeOf1970 = 116'444'736'000'000'000;

std::int64_t Nanoseconds(const statx_timestamp& stamp) {
    return static_cast<std::int64_t>(stamp.tv_sec) * kNanosecondsPerSecond + stamp.tv_nsec;
}

// Splits a count into seconds and a nanosecond part that must not be negative. Division rounds
// toward zero, so for times before 1970 one second is borrowed: -1 gives 0 and -1, which becomes
// -1 second and 999,999,999 nanoseconds.
timespec TimespecOf(std::int64_t nanoseconds) {
    std::int64_t seconds = nanoseconds / kNanosecondsPerSecond;
    std::int64_t rest = nanoseconds % kNanosecondsPerSecond;
    if (rest < 0) {
        rest += kNanosecondsPerSecond;
        --seconds;
    }
    return {static_cast<time_t>(seconds), static_cast<long>(rest)};
}

using detail::WriteAll;

// Sets the access or the last write time of an open file; false with errno set.
bool SetTimeOfOpenFile(int descriptor, TimeStamp which, std::int64_t nanoseconds) {
    // UTIME_OMIT leaves a time as it is, so only the entry filled in below changes. Entry 0 is the
    // access time and entry 1 the last write time.
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    times[which == TimeStamp::LastAccess ? 0 : 1] = TimespecOf(nanoseconds);
    return ::futimens(descriptor, times) == 0;
}

// What a replacing write finds at its target: nothing, or a regular file
// whose permissions the new file takes over. A link, a folder or another
// kind of entry is refused, and so is a read-only file unless it may be
// replaced.
struct ReplaceableTarget {
    // When false, the last error already tells why, and callers just return.
    bool allowed = false;
    bool exists = false;
    mode_t permissions = 0;
};

// lstat looks at the entry itself, so a link is seen as a link and not as the file behind it. A
// missing entry is allowed; any other failure to look refuses the write.
ReplaceableTarget CheckReplaceableTarget(const std::string& target, ReadOnlyTarget readOnly) {
    struct stat status;
    if (::lstat(target.c_str(), &status) != 0) {
        if (errno == ENOENT) return {true, false, 0};
        FailWithErrno(errno);
        return {};
    }
    if (S_ISLNK(status.st_mode)) {
        FailWithErrno(ELOOP);
        return {};
    }
    const mode_t permissions = status.st_mode & 07777;
    if (!S_ISREG(status.st_mode) || ((permissions & S_IWUSR) == 0 && readOnly == ReadOnlyTarget::Refuse)) {
        Fail(ERROR_ACCESS_DENIED);
        return {};
    }
    // The owner's write permission is added for a read-only file that may be replaced: 0444
    // becomes 0644. Other files that get this far have it already.
    return {true, true, permissions | S_IWUSR};
}

// The native path of a file to write: empty with the last error set for a
// name the system cannot take or one that names a folder.
std::optional<std::string> NativeFileName(std::wstring_view path) {
    auto native = ResolvedNativePath(path);
    // An empty optional from ResolvedNativePath is passed on unchanged; only a path that is empty
    // or ends in a slash gets its error here.
    if (native && (native->empty() || native->back() == '/')) {
        Fail(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    return native;
}

// Opens a regular file for reading; empty with the last error set otherwise.
FileDescriptor OpenRegularForReading(std::wstring_view path, struct stat& status) {
    const auto native = ResolvedNativePath(path);
    if (!native) return FileDescriptor();
    // Links are followed here, as O_NOFOLLOW is not given. O_NONBLOCK keeps the open from waiting
    // for a pipe's writer; the type check below then refuses the pipe.
    FileDescriptor file(::open(native->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) {
        FailWithErrno(errno);
        return file;
    }
    if (::fstat(file.Get(), &status) != 0) {
        FailWithErrno(errno);
        return FileDescriptor();
    }
    if (!S_ISREG(status.st_mode)) {
        Fail(ERROR_ACCESS_DENIED);
        return FileDescriptor();
    }
    return file;
}

enum class Oversize { Truncate, Refuse };

// The content of an open regular file of the given status: its first `limit`
// bytes, or with Oversize::Refuse all of them as long as there are no more
// than `limit`. Empty with the last error set when a read fails, the file is
// refused or the memory for it cannot be had.
std::optional<std::string> ReadContent(int file, const struct stat& status, std::size_t limit, Oversize oversize) {
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (oversize == Oversize::Refuse && size > limit) {
        Fail(ERROR_NOT_ENOUGH_MEMORY);
        return std::nullopt;
    }
    try {
        // The reported size is only a first guess that saves reallocations. It is capped at the
        // limit, so a huge file read in part does not cost memory for all of it.
        std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, limit)), '\0');
        std::size_t filled = 0;
        for (;;) {
            ssize_t read;
            if (filled < bytes.size()) {
                read = ::read(file, bytes.data() + filled, bytes.size() - filled);
            } else {
                // The file may have grown, or reports no size (as files of /proc do).
                if (oversize == Oversize::Truncate && filled >= limit) break;
                char more[4096];
                // When refusing, the read asks for more than the limit allows so that an excess
                // shows up. With a limit of 10 and 10 bytes filled, one further byte is already
                // too many, while end of file means the content fits.
                const std::size_t wanted =
                    oversize == Oversize::Truncate ? std::min(sizeof more, limit - filled) : sizeof more;
                read = ::read(file, more, wanted);
                // filled never exceeds limit, because the buffer starts within it and each
                // addition is checked, so the subtraction cannot wrap.
                if (read > 0 && static_cast<std::size_t>(read) > limit - filled) {
                    Fail(ERROR_NOT_ENOUGH_MEMORY);
                    return std::nullopt;
                }
                if (read > 0) bytes.append(more, static_cast<std::size_t>(read));
            }
            if (read == 0) break;
            if (read < 0) {
                if (errno == EINTR) continue;
                FailWithErrno(errno);
                return std::nullopt;
            }
            filled += static_cast<std::size_t>(read);
        }
        // A file that shrank after its size was taken leaves unused zeros at the end, which are
        // cut off here.
        bytes.resize(filled);
        return bytes;
    } catch (const std::bad_alloc&) {
        Fail(ERROR_NOT_ENOUGH_MEMORY);
        return std::nullopt;
    }
}

std::optional<std::string> ReadRegularFile(std::wstring_view path, std::size_t limit, Oversize oversize) {
    struct stat status;
    const FileDescriptor file = OpenRegularForReading(path, status);
    if (!file.IsOpen()) return std::nullopt;
    return ReadContent(file.Get(), status, limit, oversize);
}

// Copies from both files' current positions to the end of the source; false with errno set. The
// kernel copies directly where it can, and otherwise the bytes go through the buffer.
[[nodiscard]] bool CopyContent(int source, int target) {
    bool useCopyRange = true;
    char buffer[1 << 16];
    for (;;) {
        if (useCopyRange) {
            // The null offsets make the call use and advance the file positions, so the read and
            // write fallback can take over at any point without a gap or a repeat.
            const ssize_t copied = ::copy_file_range(source, nullptr, target, nullptr, 1 << 30, 0);
            if (copied > 0) continue;
            if (copied == 0) return true;
            if (errno == EINTR) continue;
            // These errors say that this pair of files or this kernel does not support the call,
            // so plain reading is tried. Others, such as a full disk, are real failures.
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
            useCopyRange = false;
        }
        const ssize_t read = ::read(source, buffer, sizeof buffer);
        if (read == 0) return true;
        if (read < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!WriteAll(target, std::string_view(buffer, static_cast<std::size_t>(read)))) return false;
    }
}

// Opens a file or folder itself, never what a symbolic link of that name
// points to (O_NOFOLLOW fails on a link with ELOOP).
FileDescriptor OpenWithoutFollowing(std::wstring_view path, int access) {
    const auto native = ResolvedNativePath(path);
    if (!native) return FileDescriptor();
    FileDescriptor file(::open(native->c_str(), access | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) FailWithErrno(errno);
    return file;
}

std::optional<FileStatus> StatusOfPath(std::wstring_view path, bool followLink) {
    const auto native = ResolvedNativePath(path);
    if (!native) return std::nullopt;
    auto status = detail::StatusAt(AT_FDCWD, native->c_str(), followLink);
    if (!status) FailWithErrno(errno);
    return status;
}

}  // namespace

namespace detail {

// Looks the name up relative to the open folder, or to the current one for AT_FDCWD. It leaves
// only errno behind on failure; callers that report errors set the last error themselves.
std::optional<FileStatus> StatusAt(int folder, const char* name, bool followLink) {
    struct statx status;
    const int flags = followLink ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::statx(folder, name, flags, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) return std::nullopt;
    FileStatus result;
    result.isDirectory = S_ISDIR(status.stx_mode);
    result.isRegular = S_ISREG(status.stx_mode);
    result.isLink = S_ISLNK(status.stx_mode);
    result.size = result.isDirectory ? 0 : status.stx_size;
    result.permissions = status.stx_mode & 07777;
    result.accessTime = Nanoseconds(status.stx_atime);
    result.writeTime = Nanoseconds(status.stx_mtime);
    // Not every file system records a creation time. The mask tells whether one was delivered;
    // without it the last write time stands in.
    result.creationTime = (status.stx_mask & STATX_BTIME) ? Nanoseconds(status.stx_btime) : result.writeTime;
    // The major number fills the upper half, so major 8 and minor 1 give 0x800000001. Together
    // with the inode this identifies a file.
    result.device = (static_cast<std::uint64_t>(status.stx_dev_major) << 32) | status.stx_dev_minor;
    result.inode = status.stx_ino;
    return result;
}

}  // namespace detail

DWORD FileStatus::Attributes() const {
    DWORD attributes = 0;
    if (isDirectory) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (isLink) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (IsReadOnly()) attributes |= FILE_ATTRIBUTE_READONLY;
    // The normal attribute is used only when no other one applies, so it never appears combined.
    return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// Counts in steps of 100 nanoseconds from 1601 and splits the result into halves. Zero, the start
// of 1970, gives high 0x019DB1DE and low 0xD53E8000.
FILETIME ToFileTime(std::int64_t nanoseconds) {
    const auto ticks = static_cast<std::uint64_t>(nanoseconds / 100 + kFileTimeOf1970);
    return {static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

std::optional<FileStatus> GetStatus(std::wstring_view path) { return StatusOfPath(path, true); }

// Unlike GetStatus, this describes a symbolic link itself rather than what it points to.
std::optional<FileStatus> GetEntryStatus(std::wstring_view path) { return StatusOfPath(path, false); }

std::optional<FileStatus> GetStatusAsWritten(std::wstring_view path) {
    // The system call reads the name up to its first null character, so a text with one inside
    // could otherwise be looked up as a shorter name.
    if (path.find(L'\0') != std::wstring_view::npos) {
        Fail(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    auto status = detail::StatusAt(AT_FDCWD, NativePath(path).c_str(), true);
    if (!status) FailWithErrno(errno);
    return status;
}

// A symbolic link counts as existing even when its target is gone, since lstat does not follow it.
bool Exists(std::wstring_view path) {
    const auto native = ResolvedNativePath(path);
    struct stat status;
    return native && !native->empty() && ::lstat(native->c_str(), &status) == 0;
}

// stat follows links, so a link to a folder counts as a folder.
bool IsFolder(std::wstring_view path) {
    const auto native = ResolvedNativePath(path);
    struct stat status;
    return native && !native->empty() && ::stat(native->c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::string> ReadFile(std::wstring_view path, std::size_t maxBytes) {
    return ReadRegularFile(path, maxBytes, Oversize::Truncate);
}

std::optional<std::string> ReadWholeFile(std::wstring_view path, std::size_t limit) {
    return ReadRegularFile(path, limit, Oversize::Refuse);
}

// Calls consume for each piece in order and not at all for an empty file. A block may be shorter
// than blockSize, and its view holds only during the call because the buffer is reused. When a
// read fails, earlier blocks have already been handed over.
bool ReadFileInBlocks(std::wstring_view path, std::size_t blockSize,
                      const std::function<void(std::string_view block)>& consume) {
    struct stat status;
    const FileDescriptor file = OpenRegularForReading(path, status);
    if (!file.IsOpen()) return false;
    // At least one byte is needed: a read of zero bytes returns 0 and would look like the end of
    // the file.
    std::string block(std::max<std::size_t>(blockSize, 1), '\0');
    for (;;) {
        const ssize_t read = ::read(file.Get(), block.data(), block.size());
        if (read == 0) return true;
        if (read < 0) {
            if (errno == EINTR) continue;
            return FailWithErrno(errno);
        }
        consume(std::string_view(block.data(), static_cast<std::size_t>(read)));
    }
}

// Removes the entry itself, so a symbolic link goes and its target stays.
bool RemoveFile(std::wstring_view path) {
    const auto native = ResolvedNativePath(path);
    if (!native) return false;
    return ::unlink(native->c_str()) == 0 || FailWithErrno(errno);
}

// A failed constructor needs no check of its own, since Write then returns false with the error
// still set.
bool WriteFileReplacing(std::wstring_view path, std::string_view bytes, ReadOnlyTarget readOnly) {
    ReplacingFileWriter file(path, readOnly);
    return file.Write(bytes) && file.Commit();
}

// Cannot return a failure, so it leaves m_file null after setting the last error; Write,
// SetTimeStamp and Commit then return false.
ReplacingFileWriter::ReplacingFileWriter(std::wstring_view path, ReadOnlyTarget readOnly, Durability durability)
    : m_durability(durability) {
    auto native = NativeFileName(path);
    if (!native) return;
    m_target = std::move(*native);
    const ReplaceableTarget existing = CheckReplaceableTarget(m_target, readOnly);
    if (!existing.allowed) return;
    // For a new file no permissions are handed over, which leaves the choice to TemporaryFile.
    const std::optional<mode_t> mode = existing.exists ? std::optional(existing.permissions) : std::nullopt;
    m_file = std::make_unique<TemporaryFile>(NativeFolderOf(m_target), mode);
    if (!m_file->IsOpen()) {
        // errno is saved first because destroying the temporary file may change it.
        const int error = errno;
        m_file.reset();
        FailWithErrno(error);
    }
}

ReplacingFileWriter::~ReplacingFileWriter() = default;

bool ReplacingFileWriter::Write(std::string_view bytes) {
    if (!m_file) return false;
    // A failed write ends the whole attempt, so a file with a gap can never be committed.
    if (!WriteAll(m_file->Descriptor(), bytes)) return Discard(errno);
    m_written += bytes.size();
    StartWriteBack();
    return true;
}

// A large flushed file is handed to the disk while it is written, so the
// flush at the end waits only for its last piece rather than for all of it.
void ReplacingFileWriter::StartWriteBack() {
    constexpr std::uint64_t kWriteBackStep = 8u << 20;
    // Waits until 8 MiB have gathered. With writes of 3 MiB, the third brings the total to 9 MiB
    // and starts the range from 0 to 9; the next range starts at 18.
    if (m_durability != Durability::Flushed || m_written - m_writeBackStarted < kWriteBackStep) return;
    // Only a hint: the flush at the end is what makes the content durable.
    static_cast<void>(::sync_file_range(m_file->Descriptor(), static_cast<off64_t>(m_writeBackStarted),
                                        static_cast<off64_t>(m_written - m_writeBackStarted),
                                        SYNC_FILE_RANGE_WRITE));
    m_writeBackStarted = m_written;
}

// Call this after the last Write when setting the last write time, as writing changes that time
// again. An unsupported creation time leaves the writer usable, whereas a failing system call
// discards the file.
bool ReplacingFileWriter::SetTimeStamp(TimeStamp which, std::int64_t nanoseconds) {
    if (!m_file) return false;
    if (which == TimeStamp::Creation) return Fail(ERROR_NOT_SUPPORTED);
    return SetTimeOfOpenFile(m_file->Descriptor(), which, nanoseconds) || Discard(errno);
}

bool ReplacingFileWriter::Commit() {
    if (!m_file) return false;
    const bool committed = m_file->Commit(m_target, m_durability == Durability::Flushed);
    // The writer is finished whether or not the commit succeeded, so a second Commit returns
    // false.
    m_file.reset();
    return committed;
}

// Needs a non-null m_file. The error comes in as an argument, so cleaning up cannot overwrite it.
bool ReplacingFileWriter::Discard(int error) {
    m_file->Discard(error);
    m_file.reset();
    return false;
}

bool AppendToFile(std::wstring_view path, std::string_view bytes) {
    const auto native = NativeFileName(path);
    if (!native) return false;
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    FileDescriptor file;
    // A new file is created exclusively; when another process creates it
    // first, that file is opened instead.
    for (int attempt = 0; attempt < 3 && !file.IsOpen(); ++attempt) {
        file = FileDescriptor(::open(native->c_str(), kFlags));
        // Only a missing file leads on to creating one; success and every other error end the
        // loop.
        if (file.IsOpen() || errno != ENOENT) break;
        file = FileDescriptor(::open(native->c_str(), kFlags | O_CREAT | O_EXCL, 0666));
        // EEXIST means the file appeared between the two opens, so the next round tries to open
        // it. Three rounds bound this when the file keeps coming and going.
        if (!file.IsOpen() && errno != EEXIST) break;
    }
    if (!file.IsOpen()) return FailWithErrno(errno);
    struct stat status;
    if (::fstat(file.Get(), &status) != 0) return FailWithErrno(errno);
    // The permission is checked as well because a privileged process can open a read-only file for
    // writing.
    if (!S_ISREG(status.st_mode) || (status.st_mode & S_IWUSR) == 0) return Fail(ERROR_ACCESS_DENIED);
    // Some file systems report a failed write only on closing, so the result of Close counts too.
    if (!WriteAll(file.Get(), bytes) || !file.Close()) return FailWithErrno(errno);
    return true;
}

bool CopyFileReplacing(std::wstring_view source, std::wstring_view target) {
    struct stat status;
    const FileDescriptor input = OpenRegularForReading(source, status);
    if (!input.IsOpen()) return false;
    const auto native = NativeFileName(target);
    if (!native) return false;
    // Checked before copying, so a refused target costs no work.
    if (!CheckReplaceableTarget(*native, ReadOnlyTarget::Refuse).allowed) return false;
    TemporaryFile temporary(NativeFolderOf(*native), status.st_mode & 07777);
    if (!temporary.IsOpen()) return FailWithErrno(errno);
    if (!CopyContent(input.Get(), temporary.Descriptor())) return temporary.Discard(errno);
    // These times were taken before the source was read, which may itself change its access time.
    // They are set after copying because writing changes the new file's times.
    const timespec times[2] = {status.st_atim, status.st_mtim};
    if (::futimens(temporary.Descriptor(), times) != 0) return temporary.Discard(errno);
    return temporary.Commit(*native);
}

// Copies the link's text unchanged, so a relative link is then resolved from the target's folder.
bool CopyLinkReplacing(std::wstring_view source, std::wstring_view target) {
    const auto from = ResolvedNativePath(source);
    if (!from) return false;
    const std::optional<std::string> link = ReadLinkText(*from);
    if (!link) return FailWithErrno(errno);
    const std::string& text = *link;
    const auto native = NativeFileName(target);
    if (!native) return false;
    const std::string folder = NativeFolderOf(*native);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // symlink cannot replace an existing entry, so the link is made under a temporary name and
        // renamed over the target. Each round takes a new name in case the last one was in use.
        const std::string temporary = JoinNativePath(folder, UniqueTemporaryName());
        if (::symlink(text.c_str(), temporary.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return FailWithErrno(errno);
        }
        if (::rename(temporary.c_str(), native->c_str()) != 0) {
            // Removing the temporary link may change errno, so the rename's error is kept.
            const int error = errno;
            ::unlink(temporary.c_str());
            return FailWithErrno(error);
        }
        return true;
    }
    return FailWithErrno(EEXIST);
}

bool CreateFolder(std::wstring_view path) {
    // Trailing slashes are dropped below, but a lone one stays: "/a/b//" becomes "/a/b" and "/"
    // remains the root.
    auto native = ResolvedNativePath(path);
    if (!native) return false;
    while (native->size() > 1 && native->back() == '/') native->pop_back();
    if (native->empty()) return Fail(ERROR_PATH_NOT_FOUND);
    if (::mkdir(native->c_str(), 0777) != 0) return FailWithErrno(errno);
    return true;
}

bool ClearReadOnly(std::wstring_view path) {
    // Opened for reading because a read-only file would usually refuse to open for writing.
    // Changing the mode through the descriptor keeps it on the file just examined.
    const FileDescriptor file = OpenWithoutFollowing(path, O_RDONLY);
    if (!file.IsOpen()) return false;
    struct stat status;
    if (::fstat(file.Get(), &status) != 0) return FailWithErrno(errno);
    // Only the owner's write permission is added and the others stay: 0444 becomes 0644.
    if ((status.st_mode & S_IWUSR) == 0 && ::fchmod(file.Get(), (status.st_mode & 07777) | S_IWUSR) != 0) {
        return FailWithErrno(errno);
    }
    return true;
}

bool SetTimeStamp(std::wstring_view path, TimeStamp which, std::int64_t nanoseconds) {
    if (which == TimeStamp::Creation) return Fail(ERROR_NOT_SUPPORTED);
    // Opening for writing refuses folders and, for ordinary users, files they may not write. The
    // check of the owner's permission below also holds for privileged processes.
    const FileDescriptor file = OpenWithoutFollowing(path, O_WRONLY);
    if (!file.IsOpen()) return false;
    struct stat status;
    if (::fstat(file.Get(), &status) != 0) return FailWithErrno(errno);
    if ((status.st_mode & S_IWUSR) == 0) return Fail(ERROR_ACCESS_DENIED);
    return SetTimeOfOpenFile(file.Get(), which, nanoseconds) || FailWithErrno(errno);
}

// Finds out by really creating a file and removing it, which also covers what permission bits do
// not show, such as a file system mounted read-only. An empty path means the current folder.
bool CanCreateFilesIn(std::wstring_view folder) {
    const auto native = ResolvedNativePath(folder);
    if (!native) return false;
    TemporaryFile probe(native->empty() ? std::string(1, '.') : *native, std::nullopt);
    if (!probe.IsOpen()) return FailWithErrno(errno);
    return probe.Remove();
}

}  // namespace tresk::files
