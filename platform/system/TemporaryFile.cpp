// New files of replacing writes: unnamed (O_TMPFILE) and linked in just
// before the rename where the file system allows it, else named with
// O_EXCL|O_NOFOLLOW. The writer holds an open-file-description write lock on
// its file, which the sweep's read lock cannot get while the writer lives and
// which the kernel drops when the writer dies, however it dies.
#include <tresk/platform/system/TemporaryFile.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <string_view>

#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::files {
namespace {

constexpr std::string_view kNamePrefix = ".tresk-";
constexpr std::string_view kNameSuffix = ".tmp";
constexpr std::size_t kRandomLetters = 12;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameAttempts = 100;

std::atomic<bool> g_unnamedAllowed{true};

bool IsTemporaryName(std::string_view name) {
    if (name.size() != kNamePrefix.size() + kRandomLetters + kNameSuffix.size()) return false;
    if (!name.starts_with(kNamePrefix) || !name.ends_with(kNameSuffix)) return false;
    const std::string_view letters = name.substr(kNamePrefix.size(), kRandomLetters);
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

// A whole-file lock of the open file description, refused at once when
// another description holds a conflicting one.
bool Lock(int descriptor, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

bool IsLockConflict(int error) { return error == EAGAIN || error == EACCES; }

bool IsSameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The file's name in /proc, through which an unnamed file is linked in.
std::string ProcessPathOf(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// Removes the temporary file `name` of the open folder when it is a regular
// file of this user's that no writer holds.
void RemoveIfStale(int folder, const char* name) {
    struct stat entry;
    if (::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid()) return;
    const FileDescriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened;
    if (!file.IsOpen() || ::fstat(file.Get(), &opened) != 0 || !IsSameFile(entry, opened)) return;
    // Held until the entry is gone, so a writer that has just made a file of
    // this name cannot take it up meanwhile (it checks its name afterwards).
    if (!Lock(file.Get(), F_RDLCK)) return;
    ::unlinkat(folder, name, 0);
}

}  // namespace

std::string UniqueTemporaryName() {
    static std::atomic<unsigned> counter{0};
    unsigned char random[kRandomLetters];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        const unsigned value = counter.fetch_add(1) ^ static_cast<unsigned>(getpid()) << 16;
        for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(value >> (i % 4 * 8));
    }
    std::string name(kNamePrefix);
    for (const unsigned char byte : random) name += kLetters[byte % kLetters.size()];
    return name.append(kNameSuffix);
}

void SweepStaleTemporaryFiles(const std::string& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), ::closedir);
    if (!directory) return;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (IsTemporaryName(entry->d_name)) RemoveIfStale(::dirfd(directory.get()), entry->d_name);
    }
}

TemporaryFile::TemporaryFile(const std::string& folder, std::optional<mode_t> mode) : m_folder(folder) {
    SweepStaleTemporaryFiles(m_folder);
    if (!Open(mode.value_or(0666))) return;
    // The umask may have narrowed the mode; the file is still empty here.
    if (mode && ::fchmod(m_file.Get(), *mode) != 0) {
        const int error = errno;
        Discard(error);
        errno = error;
    }
}

TemporaryFile::~TemporaryFile() {
    if (!m_path.empty()) ::unlink(m_path.c_str());
}

bool TemporaryFile::Open(mode_t mode) {
    if (g_unnamedAllowed.load() && OpenUnnamed(mode)) return true;
    return OpenNamed(mode);
}

bool TemporaryFile::OpenUnnamed(mode_t mode) {
    m_file = FileDescriptor(::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!m_file.IsOpen()) return false;
    // Without /proc the file could never be given a name.
    struct stat status;
    if (!Lock(m_file.Get(), F_WRLCK) || ::stat(ProcessPathOf(m_file.Get()).c_str(), &status) != 0) {
        // The file was never written; it goes whatever closing it reports.
        static_cast<void>(m_file.Close());
        return false;
    }
    return true;
}

bool TemporaryFile::OpenNamed(mode_t mode) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = JoinNativePath(m_folder, UniqueTemporaryName());
        FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.IsOpen()) {
            if (errno == EEXIST) continue;
            return false;
        }
        // A sweep that took the file for a stale one holds or has removed
        // it; then the next name is tried. A file system without locks
        // leaves the file unlocked, and no sweep removes it there.
        if (!Lock(file.Get(), F_WRLCK) && IsLockConflict(errno)) continue;
        struct stat named, opened;
        if (::stat(path.c_str(), &named) != 0 || ::fstat(file.Get(), &opened) != 0 || !IsSameFile(named, opened)) {
            continue;
        }
        m_file = std::move(file);
        m_path = path;
        return true;
    }
    errno = EEXIST;
    return false;
}

bool TemporaryFile::LinkIn() {
    const std::string source = ProcessPathOf(m_file.Get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = JoinNativePath(m_folder, UniqueTemporaryName());
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_path = path;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool TemporaryFile::Commit(const std::string& target, bool flush) {
    if (flush && ::fsync(m_file.Get()) != 0) return Discard(errno);
    if (m_path.empty() && !LinkIn()) return Discard(errno);
    // The lock is held until the rename, so no sweep takes the linked-in
    // file for a stale one.
    if (::rename(m_path.c_str(), target.c_str()) != 0) return Discard(errno);
    m_path.clear();
    // The content is flushed already: closing cannot lose any of it.
    static_cast<void>(m_file.Close());
    return true;
}

bool TemporaryFile::Remove() {
    const bool removed = m_path.empty() || ::unlink(m_path.c_str()) == 0;
    if (!removed) errors::FailWithErrno(errno);
    m_path.clear();
    // The file goes whatever closing it reports.
    static_cast<void>(m_file.Close());
    return removed;
}

bool TemporaryFile::Discard(int error) {
    if (!m_path.empty()) ::unlink(m_path.c_str());
    m_path.clear();
    // The file goes whatever closing it reports; the first failure is the one told.
    static_cast<void>(m_file.Close());
    return errors::FailWithErrno(error);
}

namespace detail {

bool AllowUnnamedTemporaryFiles(bool allow) { return g_unnamedAllowed.exchange(allow); }

}  // namespace detail
}  // namespace tresk::files
