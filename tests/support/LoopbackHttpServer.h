// Starts support/loopback_http_server.py (a small HTTP server on 127.0.0.1)
// for one test or benchmark and stops it again. Programs that include this
// call tresk_use_loopback_http_server in CMake.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tresk::testing {

class LoopbackHttpServer {
public:
    // Serves the files of `root`; the further arguments are the script's options.
    explicit LoopbackHttpServer(const std::string& root, std::vector<std::string> options = {}) {
        int pipe[2];
        if (::pipe(pipe) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        std::vector<std::string> words = {"python3", TRESK_LOOPBACK_HTTP_SERVER_SCRIPT, "--root", root};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&m_child, "/usr/bin/python3", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        if (spawned != 0) {
            m_child = 0;
        } else {
            std::string line;
            char c = 0;
            while (::read(pipe[0], &c, 1) == 1 && c != '\n') line += c;
            if (line.rfind("PORT ", 0) == 0) m_port = std::stoi(line.substr(5));
        }
        ::close(pipe[0]);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer() {
        if (m_child <= 0) return;
        ::kill(m_child, SIGTERM);
        int status = 0;
        ::waitpid(m_child, &status, 0);
    }

    // 0 when the server did not start.
    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    pid_t m_child = 0;
    int m_port = 0;
};

}  // namespace tresk::testing
