// Runs a Python script with the system's Python 3, which has openpyxl (the
// install script installs Debian's python3-openpyxl): the tests make
// template workbooks and look at saved ones with it, as a person's
// spreadsheet program would open them.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tresk::testing {

struct PythonRun {
    int status = -1;  // the exit status; -1 when the script did not run
    std::string output;
};

// Runs `script` with `arguments` (sys.argv[1:]); what it prints on standard
// output is returned, standard error goes to the test's.
inline PythonRun RunPython(const std::string& script, const std::vector<std::string>& arguments = {}) {
    PythonRun run;
    int pipe[2];
    if (::pipe(pipe) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::vector<std::string> words = {"python3", "-c", script};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/usr/bin/python3", &actions, nullptr, argv.data(), environ);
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
