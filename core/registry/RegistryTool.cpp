// Starting the registry tool with posix_spawn and waiting for it through a
// process file descriptor.
#include <tresk/core/registry/RegistryTool.h>

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/FileNames.h>

extern char** environ;

namespace tresk::registry {
namespace {

// Waits for the child at most `milliseconds`; it is reaped when it ended.
// Without process file descriptors (kernels before 5.3) the wait has no limit.
void AwaitChild(pid_t child, DWORD milliseconds) {
    const files::FileDescriptor process(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)));
    if (process.IsOpen()) {
        pollfd ready{process.Get(), POLLIN, 0};
        int result;
        do {
            result = ::poll(&ready, 1, static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF)));
        } while (result < 0 && errno == EINTR);
        if (result <= 0) return;
    }
    int status;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

CString RegistryToolPath() {
    if (const char* tool = std::getenv("TRESK_REG_TOOL"); tool && tool[0]) {
        return CString(std::wstring_view(files::FromFileName(tool)));
    }
    return CString(TRESK_INSTALLED_TOOLS_FOLDER L"/tresk-reg");
}

bool RunRegistryTool(const std::vector<CString>& arguments, DWORD waitMilliseconds) {
    const std::string program = files::ToFileName(RegistryToolPath().View());
    std::vector<std::string> native{program};
    for (const CString& argument : arguments) native.push_back(files::ToFileName(argument.View()));
    std::vector<char*> argv;
    for (std::string& argument : native) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    AwaitChild(child, waitMilliseconds);
    return true;
}

}  // namespace tresk::registry
