// The private temporary folder. It is checked on every request, so a folder
// removed by the system's clean-up is made again and one that someone else
// planted under the name is refused.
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

}  // namespace

std::optional<std::wstring> PrivateTemporaryFolder() {
    const uid_t user = ::geteuid();
    std::string folder = SystemTemporaryFolder();
    if (folder.back() != '/') folder += '/';
    folder += "tresk-" + std::to_string(user);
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

}  // namespace tresk::files
