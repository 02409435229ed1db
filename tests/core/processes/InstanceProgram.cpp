// A program of the single-instance tests: another process that takes part as
// a later or as a first instance.
//   second <name> <command line> <data> <timeout>   exit 2 without a first
//       instance, 1 when ActivatePreviousInstance gave a window, else 0
//   first <name> <ready fifo> <stop fifo>   becomes the first instance (no
//       window), writes one byte to the ready FIFO and ends when the stop
//       FIFO is closed; exit 3 when it could not become the first
//   hold <name> <ready fifo> <stop fifo>    holds the name's lock the same way
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <tresk/core/processes/InstanceChecker.h>
#include <tresk/platform/base/CodePage.h>

namespace {

CString Wide(const char* text) { return CString(std::wstring_view(tresk::codepage::FromUtf8(text))); }

void SignalAndAwaitStop(const char* readyFifo, const char* stopFifo) {
    const int ready = ::open(readyFifo, O_WRONLY);
    const char byte = 'r';
    [[maybe_unused]] const ssize_t written = ::write(ready, &byte, 1);
    ::close(ready);
    const int stop = ::open(stopFifo, O_RDONLY);
    char ignored;
    while (::read(stop, &ignored, 1) > 0) {
    }
    ::close(stop);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc < 3) return 100;
    const std::string mode = argv[1];
    CInstanceChecker checker(Wide(argv[2]));
    checker.ActivateChecker();
    if (mode == "second" && argc == 6) {
        if (!checker.PreviousInstanceRunning()) return 2;
        const CString commandLine = Wide(argv[3]);
        const HWND window = checker.ActivatePreviousInstance(commandLine, std::strtoull(argv[4], nullptr, 10),
                                                             static_cast<DWORD>(std::strtoul(argv[5], nullptr, 10)));
        return window ? 1 : 0;
    }
    if (mode == "first" && argc == 5) {
        if (checker.PreviousInstanceRunning() || !checker.TrackFirstInstanceRunning()) return 3;
        SignalAndAwaitStop(argv[3], argv[4]);
        return 0;
    }
    if (mode == "hold" && argc == 5) {
        SignalAndAwaitStop(argv[3], argv[4]);
        return 0;
    }
    return 100;
}
