// Lock queries through fcntl's open-file-description commands, which see the
// POSIX record locks of other processes and the description locks of every
// other open file, this process's included.
#include <tresk/platform/system/FileLocks.h>

#include <fcntl.h>

#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::files {
namespace {

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

FileDescriptor OpenForQuery(std::wstring_view path, int access) {
    const auto native = ResolvedNativePath(path);
    if (!native || native->empty()) return FileDescriptor();
    FileDescriptor file(::open(native->c_str(), access | kOpenFlags));
    if (!file.IsOpen()) errors::FailWithErrno(errno);
    return file;
}

// Whether a write lock on the whole file would conflict with a lock that
// another open file holds.
bool HasConflictingLock(int descriptor) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace

bool IsLockedAgainstWriting(std::wstring_view path) {
    const FileDescriptor file = OpenForQuery(path, O_RDONLY);
    return file.IsOpen() && HasConflictingLock(file.Get());
}

bool OpensForExclusiveWriting(std::wstring_view path) {
    const FileDescriptor file = OpenForQuery(path, O_WRONLY);
    return file.IsOpen() && !HasConflictingLock(file.Get());
}

}  // namespace tresk::files
