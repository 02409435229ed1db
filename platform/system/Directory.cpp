// Folders read with openat, fdopendir and statx relative to the open folder.
#include <tresk/platform/system/Directory.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::files {
namespace {

using errors::FailWithErrno;

// Holds folders as open descriptors and reaches their entries by single names relative to them, so
// renaming a folder higher up does not redirect later steps. Open and OpenParentOf turn a path
// into such a descriptor. VisitEntries produces the entries that OpenSubfolder, Remove and
// ClearReadOnly take back, and Entries collects and sorts them. A failed system call is passed to
// FailWithErrno and shows as an empty optional or false.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

bool IsDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

std::optional<Directory> Directory::Open(std::wstring_view path) {
    const auto native = ResolvedNativePath(path);
    if (!native) return std::nullopt;
    // An empty native path stands for the current folder; open itself would reject an empty name.
    FileDescriptor descriptor(::open(native->empty() ? "." : native->c_str(), kFolderFlags));
    if (!descriptor.IsOpen()) {
        FailWithErrno(errno);
        return std::nullopt;
    }
    return Directory(std::move(descriptor));
}

std::optional<Directory> Directory::OpenParentOf(std::wstring_view path, DirectoryEntry& entry) {
    const auto resolved = ResolvedNativePath(path);
    if (!resolved) return std::nullopt;
    // Trailing slashes are dropped so that /a/b/ becomes /a/b, while the size check keeps a lone
    // slash, which is refused below.
    std::string native = *resolved;
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    const std::string name = NativeNameOf(native);
    if (name.empty() || name == "/" || IsDotOrDotDot(name)) {
        errors::Fail(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    FileDescriptor descriptor(::open(NativeFolderOf(native).c_str(), kFolderFlags));
    if (!descriptor.IsOpen()) {
        FailWithErrno(errno);
        return std::nullopt;
    }
    auto status = detail::StatusAt(descriptor.Get(), name.c_str(), false);
    if (!status) {
        FailWithErrno(errno);
        return std::nullopt;
    }
    // The caller's entry is written only once everything has succeeded, so a failure leaves it
    // untouched.
    entry.nativeName = name;
    entry.name = FromFileName(name);
    entry.status = *status;
    return Directory(std::move(descriptor));
}

std::optional<Directory> Directory::OpenSubfolder(const DirectoryEntry& entry) const {
    // O_NOFOLLOW makes this fail when a link has taken the name since the entry was read.
    FileDescriptor descriptor(::openat(m_descriptor.Get(), entry.nativeName.c_str(), kFolderFlags | O_NOFOLLOW));
    if (!descriptor.IsOpen()) {
        FailWithErrno(errno);
        return std::nullopt;
    }
    return Directory(std::move(descriptor));
}

// Opening "." anew, rather than duplicating the descriptor, gives each walk its own read offset,
// so repeated or nested visits all start at the first entry.
bool Directory::VisitEntries(const std::function<bool(const DirectoryEntry&)>& visit, bool wideNames) const {
    // fdopendir takes over the descriptor it is given, so it gets its own.
    const int copy = ::openat(m_descriptor.Get(), ".", kFolderFlags);
    if (copy < 0) return FailWithErrno(errno);
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::fdopendir(copy), ::closedir);
    if (!directory) {
        // Saved before close can overwrite it. The copy is closed by hand because closedir does so
        // only for a stream that was created.
        const int error = errno;
        ::close(copy);
        return FailWithErrno(error);
    }
    // One entry is reused for all visits, so a visitor that wants to keep it must copy it, as
    // Entries does.
    DirectoryEntry entry;
    for (;;) {
        // readdir returns null both at the end and on an error, and only an error sets errno, so
        // it has to be cleared before each call.
        errno = 0;
        const dirent* record = ::readdir(directory.get());
        if (!record) return errno == 0 || FailWithErrno(errno);
        if (IsDotOrDotDot(record->d_name)) continue;
        // An entry removed since the folder was read is skipped.
        auto status = detail::StatusAt(m_descriptor.Get(), record->d_name, false);
        if (!status) continue;
        entry.nativeName = record->d_name;
        if (wideNames) entry.name = FromFileName(entry.nativeName);
        entry.status = *status;
        if (!visit(entry)) return true;
    }
}

std::optional<std::vector<DirectoryEntry>> Directory::Entries() const {
    std::vector<DirectoryEntry> entries;
    if (!VisitEntries([&entries](const DirectoryEntry& entry) {
            entries.push_back(entry);
            return true;
        })) {
        return std::nullopt;
    }
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        const int order = text::CompareNoCase(a.name, b.name);
        // Names that differ only in case, such as A and a, fall back to byte order, which keeps
        // the result independent of the order on disk.
        return order != 0 ? order < 0 : a.nativeName < b.nativeName;
    });
    return entries;
}

bool Directory::Remove(const DirectoryEntry& entry) const {
    // unlinkat takes a folder only with this flag and anything else only without it, so an entry
    // that changed between folder and file since it was read makes the call fail.
    const int flags = entry.status.isDirectory ? AT_REMOVEDIR : 0;
    if (::unlinkat(m_descriptor.Get(), entry.nativeName.c_str(), flags) != 0) return FailWithErrno(errno);
    return true;
}

bool Directory::ClearReadOnly(const DirectoryEntry& entry) const {
    if (entry.status.isLink) return FailWithErrno(ELOOP);
    // O_NONBLOCK keeps the open from waiting for a writer when the entry is a FIFO, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const FileDescriptor file(::openat(m_descriptor.Get(), entry.nativeName.c_str(),
                                       O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) return FailWithErrno(errno);
    struct stat status;
    if (::fstat(file.Get(), &status) != 0) return FailWithErrno(errno);
    // Mode 0444 becomes 0644; the mask drops the file type bits and keeps the set-id and sticky
    // bits.
    if ((status.st_mode & S_IWUSR) == 0 && ::fchmod(file.Get(), (status.st_mode & 07777) | S_IWUSR) != 0) {
        return FailWithErrno(errno);
    }
    return true;
}

}  // namespace tresk::files
