// The peak resident memory of one run of a benchmark's side, measured in a
// fresh process of the benchmark program so that the memory of the running
// benchmarks does not count: the program, started again with
// TRESK_BENCH_PEAK_RUN naming a side, runs that side once before anything
// else, prints its peak and ends.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tresk::testing {

// The peak resident memory of this process's memory image (VmHWM), in KiB.
inline long PeakKibibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The peak of one run of the side in a fresh process, in MiB; -1 when the
// run failed.
inline double PeakMebibytesOfRun(const char* side) {
    const std::string variable = std::string("TRESK_BENCH_PEAK_RUN=") + side;
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, nullptr};
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    std::string output;
    char buffer[64];
    for (ssize_t count; spawned && (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;) output.append(buffer, count);
    ::close(pipe[0]);
    int status = 0;
    if (!spawned || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(std::strtol(output.c_str(), nullptr, 10)) / 1024.0;
}

// In the process started for the side: runs it, prints the peak and ends the
// process (exit status 1 when the run failed). Otherwise nothing. Called from
// a global initialiser, one per side; side names are unique in a program.
template <typename Run>
bool MeasurePeakIfAsked(std::string_view side, Run run) {
    const char* asked = std::getenv("TRESK_BENCH_PEAK_RUN");
    if (!asked || side != asked) return false;
    const bool done = run();
    std::printf("%ld\n", PeakKibibytes());
    std::fflush(stdout);
    ::_exit(done ? 0 : 1);
}

}  // namespace tresk::testing
