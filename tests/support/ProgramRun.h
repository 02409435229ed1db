// Runs a program and reads what it prints on standard output; standard error
// goes to the test's. The tests start Python (openpyxl) and poppler's tools
// through it.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace tresk::testing {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not run or did not exit
    std::string output;
};

// `words[0]` is the program, looked up on the path unless it holds a '/'.
inline ProgramRun RunProgram(std::vector<std::string> words) {
    ProgramRun run;
    if (words.empty()) return run;
    int pipe[2];
    if (::pipe(pipe) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t count; (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
            run.output.append(buffer, static_cast<std::size_t>(count));
        }
        int status = 0;
        if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    ::close(pipe[0]);
    return run;
}

}  // namespace tresk::testing
