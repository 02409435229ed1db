// A small program that the process tests start. Its first argument says what
// it does:
//   exit <code>            ends with that exit code;
//   arguments              writes its further arguments, each followed by a
//                          NUL byte, to "arguments.txt" in its working folder;
//   wait <parent id>       runs until it is stopped, or until the test that
//                          started it (<parent id>) has ended;
//   raise <signal>         sends itself the signal, then ends with code 0;
//   descriptor <number>    ends with 1 when that file descriptor is open, else 0.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

int WriteArguments(int count, char** arguments) {
    std::ofstream file("arguments.txt", std::ios::binary);
    for (int i = 2; i < count; ++i) file << arguments[i] << '\0';
    return file ? 0 : 2;
}

int WaitUntilStopped(const char* parent) {
    // Ends with the test even when the test itself is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != static_cast<pid_t>(std::atoi(parent))) return 3;
    for (;;) pause();
}

}  // namespace

int main(int count, char** arguments) {
    if (count < 2) return 2;
    const std::string_view mode = arguments[1];
    if (mode == "arguments") return WriteArguments(count, arguments);
    if (count < 3) return 2;
    const char* value = arguments[2];
    if (mode == "exit") return std::atoi(value);
    if (mode == "wait") return WaitUntilStopped(value);
    if (mode == "raise") {
        raise(std::atoi(value));
        return 0;
    }
    if (mode == "descriptor") return fcntl(std::atoi(value), F_GETFD) == -1 ? 0 : 1;
    return 2;
}
