// The private temporary and runtime folders. They are checked on every
// request, so a folder removed by the system's clean-up is made again and one
// that someone else planted under the name is refused.
#include <tresk/platform/system/TemporaryFolder.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/LastError.h>

namespace tresk::files {
namespace {

std::string SystemTemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    std::string base = folder && folder[0] == '/' ? folder : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

// `folder` made with mode 0700 when missing, and checked to be a real folder
// of the user's, narrowed to the user alone when someone widened it.
std::optional<std::wstring> PrivateFolderAt(const std::string& folder) {
    const uid_t user = ::geteuid();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        errors::FailWithErrno(errno);
        return std::nullopt;
    }
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status;
    if (!descriptor.IsOpen() || ::fstat(descriptor.Get(), &status) != 0) {
        errors::FailWithErrno(errno);
        return std::nullopt;
    }
    if (status.st_uid != user) {
        errors::Fail(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    // Only the owner can have widened it; narrow it again.
    if ((status.st_mode & 077) != 0 && ::fchmod(descriptor.Get(), 0700) != 0) {
        errors::FailWithErrno(errno);
        return std::nullopt;
    }
    return FromFileName(folder) + L'/';
}

// The session's runtime folder when it is what the desktop promises: a real
// folder of the user's that no one else may enter. It is the system's, so it
// is never changed here.
std::optional<std::string> SessionRuntimeFolder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    if (!folder || folder[0] != '/') return std::nullopt;
    struct stat status;
    if (::lstat(folder, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & 077) != 0) {
        return std::nullopt;
    }
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::optional<std::wstring> PrivateTemporaryFolder() {
    std::string folder = SystemTemporaryFolder();
    if (folder.back() != '/') folder += '/';
    return PrivateFolderAt(folder + "tresk-" + std::to_string(::geteuid()));
}

std::optional<std::wstring> PrivateRuntimeFolder() {
    if (const std::optional<std::string> session = SessionRuntimeFolder()) {
        return PrivateFolderAt((*session == "/" ? std::string() : *session) + "/tresk");
    }
    return PrivateTemporaryFolder();
}

}  // namespace tresk::files
