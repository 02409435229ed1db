// FileWriter over open(2) and flock(2).
#include <tresk/platform/system/FileWriter.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::files {

// Opens the file into a local descriptor, checks it, locks it for an exclusive writer and only
// then keeps it in m_file, where Write uses it. Any earlier file is closed first, so after a
// failed Open the writer is closed.
bool FileWriter::Open(std::wstring_view path, Mode mode, Sharing sharing) {
    Close();
    const auto native = ResolvedNativePath(path);
    if (!native) return false;
    // O_APPEND puts each write at the file's current end. O_NONBLOCK keeps the open from waiting
    // on a pipe without a reader.
    int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (mode == Mode::Create) flags |= O_CREAT;
    FileDescriptor file(::open(native->c_str(), flags, 0666));
    if (!file.IsOpen()) return errors::FailWithErrno(errno);
    struct stat status;
    if (::fstat(file.Get(), &status) != 0) return errors::FailWithErrno(errno);
    if (!S_ISREG(status.st_mode)) return errors::Fail(ERROR_ACCESS_DENIED);
    if (sharing == Sharing::Exclusive && ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? errors::Fail(ERROR_SHARING_VIOLATION) : errors::FailWithErrno(errno);
    }
    // Emptied only now, so a file another writer holds is never cut.
    if (mode == Mode::Create && ::ftruncate(file.Get(), 0) != 0) return errors::FailWithErrno(errno);
    // The lock belongs to the open file, so it moves along with the descriptor and ends when that
    // is closed.
    m_file = std::move(file);
    return true;
}

bool FileWriter::Write(std::string_view bytes) {
    if (!m_file.IsOpen()) return errors::Fail(ERROR_INVALID_PARAMETER);
    return detail::WriteAll(m_file.Get(), bytes) || errors::FailWithErrno(errno);
}

}  // namespace tresk::files
