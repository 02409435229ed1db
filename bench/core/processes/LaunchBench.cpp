// Starting and awaiting a small program: LaunchAppAndWaitEx against
// posix_spawn and waitpid of the same program.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <tresk/core/processes/LaunchApp.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/ui/window/WindowStyles.h>

// Times the whole life of a child process, from its start to its collected exit, so loading and
// ending the program count too. The path is looked up once, before main, and both benchmarks use
// it, which keeps the PATH search out of the loops. posix_spawn takes the environment as an
// argument, and POSIX leaves declaring environ to the program.
extern char** environ;

namespace {

// The system's "true" program, found on PATH.
std::string TrueProgram() {
    std::istringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "true";
        // An empty PATH entry, as in "/usr/bin::/bin", is passed over; it would otherwise look for
        // "true" in the current folder.
        if (!folder.empty() && std::filesystem::exists(candidate)) return candidate.string();
    }
    return "/bin/true";
}

const std::string kProgram = TrueProgram();

void BM_LaunchAndAwait_Tresk(benchmark::State& state) {
    const CFilePath program = CString(std::wstring_view(tresk::files::FromFileName(kProgram)));
    for (auto _ : state) {
        if (LaunchAppAndWaitEx(nullptr, program, L"", nullptr, 1, INFINITE, SW_HIDE) != 1) {
            state.SkipWithError("the program did not start");
            return;
        }
    }
}

void BM_LaunchAndAwait_PosixSpawn(benchmark::State& state) {
    // The argument list needs modifiable char pointers, hence the copy; a null pointer ends the
    // list.
    std::string program = kProgram;
    char* arguments[] = {program.data(), nullptr};
    for (auto _ : state) {
        pid_t process = 0;
        if (posix_spawn(&process, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        int status = 0;
        // Collects the exited child; otherwise each round would leave a zombie process behind.
        waitpid(process, &status, 0);
        benchmark::DoNotOptimize(status);
    }
}

BENCHMARK(BM_LaunchAndAwait_Tresk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaunchAndAwait_PosixSpawn)->Unit(benchmark::kMicrosecond);

}  // namespace
