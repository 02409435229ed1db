// The file functions over Linux system calls. Replacing writes create a
// uniquely named file beside the target with O_EXCL|O_NOFOLLOW, write and
// flush it, and rename it over the target.
#include <tresk/platform/system/Files.h>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>

#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::files::detail {

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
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

// A name no one else has chosen: random letters, a process-wide counter
// where the system has no random bytes to give.
std::string UniqueName() {
    static std::atomic<unsigned> counter{0};
    unsigned char random[12];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        const unsigned value = counter.fetch_add(1) ^ static_cast<unsigned>(getpid()) << 16;
        for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(value >> (i % 4 * 8));
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".tresk-";
    for (const unsigned char byte : random) name += kLetters[byte % 36];
    return name + ".tmp";
}

std::string JoinNative(const std::string& folder, const std::string& name) {
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

}  // namespace

// A new file of a unique name in a folder, removed again unless kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& folder) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_path = JoinNative(folder, UniqueName());
            m_file = FileDescriptor(
                ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (m_file.IsOpen() || errno != EEXIST) break;
        }
        if (!m_file.IsOpen()) m_path.clear();
    }
    ~TemporaryFile() {
        if (!m_path.empty()) ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOpen() const { return m_file.IsOpen(); }
    int Descriptor() const { return m_file.Get(); }

    // Flushes and closes the file and renames it to `target`.
    bool Commit(const std::string& target) {
        if (::fsync(m_file.Get()) != 0 || !m_file.Close()) return FailWithErrno(errno);
        if (::rename(m_path.c_str(), target.c_str()) != 0) return FailWithErrno(errno);
        m_path.clear();
        return true;
    }

    // Removes the file now; whether that succeeded.
    bool Remove() {
        m_file.Close();
        const bool removed = ::unlink(m_path.c_str()) == 0;
        if (!removed) FailWithErrno(errno);
        m_path.clear();
        return removed;
    }

    // Removes the file after a failure with `error`; false.
    bool Discard(int error) {
        m_file.Close();
        ::unlink(m_path.c_str());
        m_path.clear();
        return FailWithErrno(error);
    }

private:
    std::string m_path;
    FileDescriptor m_file;
};

namespace {

// What a replacing write finds at its target: nothing, or a regular file
// whose permissions the new file takes over. A link, a folder or another
// kind of entry is refused, and so is a read-only file unless it may be
// replaced.
struct ReplaceableTarget {
    bool allowed = false;
    bool exists = false;
    mode_t permissions = 0;
};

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
    return {true, true, permissions | S_IWUSR};
}

bool IsFileName(const std::string& native) { return !native.empty() && native.back() != '/'; }

// Opens a regular file for reading; empty with the last error set otherwise.
FileDescriptor OpenRegularForReading(const std::string& native, struct stat& status) {
    FileDescriptor file(::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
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

bool CopyContent(int source, int target) {
    bool useCopyRange = true;
    char buffer[1 << 16];
    for (;;) {
        if (useCopyRange) {
            const ssize_t copied = ::copy_file_range(source, nullptr, target, nullptr, 1 << 30, 0);
            if (copied > 0) continue;
            if (copied == 0) return true;
            if (errno == EINTR) continue;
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

}  // namespace

namespace detail {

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
    result.creationTime = (status.stx_mask & STATX_BTIME) ? Nanoseconds(status.stx_btime) : result.writeTime;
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
    return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

FILETIME ToFileTime(std::int64_t nanoseconds) {
    const auto ticks = static_cast<std::uint64_t>(nanoseconds / 100 + kFileTimeOf1970);
    return {static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

std::optional<FileStatus> GetStatus(std::wstring_view path) {
    const std::string native = ResolvedNativePath(path);
    auto status = detail::StatusAt(AT_FDCWD, native.c_str(), true);
    if (!status) FailWithErrno(errno);
    return status;
}

bool Exists(std::wstring_view path) {
    const std::string native = ResolvedNativePath(path);
    struct stat status;
    return !native.empty() && ::lstat(native.c_str(), &status) == 0;
}

bool IsFolder(std::wstring_view path) {
    const std::string native = ResolvedNativePath(path);
    struct stat status;
    return !native.empty() && ::stat(native.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::string> ReadFile(std::wstring_view path, std::size_t maxBytes) {
    struct stat status;
    const FileDescriptor file = OpenRegularForReading(ResolvedNativePath(path), status);
    if (!file.IsOpen()) return std::nullopt;
    std::string bytes(std::min(static_cast<std::size_t>(status.st_size), maxBytes), '\0');
    std::size_t filled = 0;
    for (;;) {
        ssize_t read;
        if (filled < bytes.size()) {
            read = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        } else {
            // The file may have grown, or reports no size (as files of /proc do).
            if (filled >= maxBytes) break;
            char more[4096];
            read = ::read(file.Get(), more, std::min(sizeof more, maxBytes - filled));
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
    bytes.resize(filled);
    return bytes;
}

bool ReadFileInBlocks(std::wstring_view path, std::size_t blockSize,
                      const std::function<void(std::string_view block)>& consume) {
    struct stat status;
    const FileDescriptor file = OpenRegularForReading(ResolvedNativePath(path), status);
    if (!file.IsOpen()) return false;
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

bool RemoveFile(std::wstring_view path) {
    const std::string native = ResolvedNativePath(path);
    return ::unlink(native.c_str()) == 0 || FailWithErrno(errno);
}

bool WriteFileReplacing(std::wstring_view path, std::string_view bytes, ReadOnlyTarget readOnly) {
    ReplacingFileWriter file(path, readOnly);
    return file.Write(bytes) && file.Commit();
}

ReplacingFileWriter::ReplacingFileWriter(std::wstring_view path, ReadOnlyTarget readOnly)
    : m_target(ResolvedNativePath(path)) {
    if (!IsFileName(m_target)) {
        Fail(ERROR_INVALID_NAME);
        return;
    }
    const ReplaceableTarget existing = CheckReplaceableTarget(m_target, readOnly);
    if (!existing.allowed) return;
    m_file = std::make_unique<TemporaryFile>(NativeFolderOf(m_target));
    if (!m_file->IsOpen()) {
        const int error = errno;
        m_file.reset();
        FailWithErrno(error);
        return;
    }
    if (existing.exists && ::fchmod(m_file->Descriptor(), existing.permissions) != 0) Discard(errno);
}

ReplacingFileWriter::~ReplacingFileWriter() = default;

bool ReplacingFileWriter::Write(std::string_view bytes) {
    if (!m_file) return false;
    return WriteAll(m_file->Descriptor(), bytes) || Discard(errno);
}

bool ReplacingFileWriter::Commit() {
    if (!m_file) return false;
    const bool committed = m_file->Commit(m_target);
    m_file.reset();
    return committed;
}

bool ReplacingFileWriter::Discard(int error) {
    m_file->Discard(error);
    m_file.reset();
    return false;
}

bool AppendToFile(std::wstring_view path, std::string_view bytes) {
    const std::string native = ResolvedNativePath(path);
    if (!IsFileName(native)) return Fail(ERROR_INVALID_NAME);
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    FileDescriptor file;
    // A new file is created exclusively; when another process creates it
    // first, that file is opened instead.
    for (int attempt = 0; attempt < 3 && !file.IsOpen(); ++attempt) {
        file = FileDescriptor(::open(native.c_str(), kFlags));
        if (file.IsOpen() || errno != ENOENT) break;
        file = FileDescriptor(::open(native.c_str(), kFlags | O_CREAT | O_EXCL, 0666));
        if (!file.IsOpen() && errno != EEXIST) break;
    }
    if (!file.IsOpen()) return FailWithErrno(errno);
    struct stat status;
    if (::fstat(file.Get(), &status) != 0) return FailWithErrno(errno);
    if (!S_ISREG(status.st_mode) || (status.st_mode & S_IWUSR) == 0) return Fail(ERROR_ACCESS_DENIED);
    if (!WriteAll(file.Get(), bytes) || !file.Close()) return FailWithErrno(errno);
    return true;
}

bool CopyFileReplacing(std::wstring_view source, std::wstring_view target) {
    struct stat status;
    const FileDescriptor input = OpenRegularForReading(ResolvedNativePath(source), status);
    if (!input.IsOpen()) return false;
    const std::string native = ResolvedNativePath(target);
    if (!IsFileName(native)) return Fail(ERROR_INVALID_NAME);
    if (!CheckReplaceableTarget(native, ReadOnlyTarget::Refuse).allowed) return false;
    TemporaryFile temporary(NativeFolderOf(native));
    if (!temporary.IsOpen()) return FailWithErrno(errno);
    if (!CopyContent(input.Get(), temporary.Descriptor())) return temporary.Discard(errno);
    const timespec times[2] = {status.st_atim, status.st_mtim};
    if (::fchmod(temporary.Descriptor(), status.st_mode & 07777) != 0 ||
        ::futimens(temporary.Descriptor(), times) != 0) {
        return temporary.Discard(errno);
    }
    return temporary.Commit(native);
}

bool CopyLinkReplacing(std::wstring_view source, std::wstring_view target) {
    const std::string from = ResolvedNativePath(source);
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(from.c_str(), text.data(), text.size());
        if (length < 0) return FailWithErrno(errno);
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            break;
        }
        text.resize(text.size() * 2);
    }
    const std::string native = ResolvedNativePath(target);
    if (!IsFileName(native)) return Fail(ERROR_INVALID_NAME);
    const std::string folder = NativeFolderOf(native);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = JoinNative(folder, UniqueName());
        if (::symlink(text.c_str(), temporary.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return FailWithErrno(errno);
        }
        if (::rename(temporary.c_str(), native.c_str()) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            return FailWithErrno(error);
        }
        return true;
    }
    return FailWithErrno(EEXIST);
}

bool CreateFolder(std::wstring_view path) {
    std::string native = ResolvedNativePath(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    if (native.empty()) return Fail(ERROR_PATH_NOT_FOUND);
    if (::mkdir(native.c_str(), 0777) != 0) return FailWithErrno(errno);
    return true;
}

bool ClearReadOnly(std::wstring_view path) {
    const std::string native = ResolvedNativePath(path);
    const FileDescriptor file(::open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) return FailWithErrno(errno);
    struct stat status;
    if (::fstat(file.Get(), &status) != 0) return FailWithErrno(errno);
    if ((status.st_mode & S_IWUSR) == 0 && ::fchmod(file.Get(), (status.st_mode & 07777) | S_IWUSR) != 0) {
        return FailWithErrno(errno);
    }
    return true;
}

bool SetTimeStamp(std::wstring_view path, TimeStamp which, std::int64_t nanoseconds) {
    if (which == TimeStamp::Creation) return Fail(ERROR_NOT_SUPPORTED);
    const std::string native = ResolvedNativePath(path);
    const FileDescriptor file(::open(native.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) return FailWithErrno(errno);
    struct stat status;
    if (::fstat(file.Get(), &status) != 0) return FailWithErrno(errno);
    if ((status.st_mode & S_IWUSR) == 0) return Fail(ERROR_ACCESS_DENIED);
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    times[which == TimeStamp::LastAccess ? 0 : 1] = TimespecOf(nanoseconds);
    if (::futimens(file.Get(), times) != 0) return FailWithErrno(errno);
    return true;
}

bool CanCreateFilesIn(std::wstring_view folder) {
    const std::string native = ResolvedNativePath(folder);
    TemporaryFile probe(native.empty() ? std::string(1, '.') : native);
    if (!probe.IsOpen()) return FailWithErrno(errno);
    return probe.Remove();
}

}  // namespace tresk::files
