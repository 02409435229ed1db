// Looks at PDF files as a reader would, with poppler's tools (the install
// script installs Debian's poppler-utils): the words of each page with their
// boxes (`pdftotext -bbox`, in points from the page's top-left corner), and
// the page count and page size (`pdfinfo`).
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

namespace tresk::testing {

// The standard output of a program found on the path; empty when it did not
// run or failed.
inline std::string ProgramOutput(std::vector<std::string> words) {
    std::string output;
    int pipe[2];
    if (::pipe(pipe) != 0) return output;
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
    int status = -1;
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t count; (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
            output.append(buffer, static_cast<std::size_t>(count));
        }
        ::waitpid(child, &status, 0);
    }
    ::close(pipe[0]);
    return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

struct PdfWord {
    int page;  // from 1
    std::string text;
    double xMin, yMin, xMax, yMax;
};

inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
    const std::string html = ProgramOutput({"pdftotext", "-bbox", pdf, "-"});
    std::vector<PdfWord> words;
    static const std::regex tag(
        R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        if (!match[1].matched) {
            ++page;
            continue;
        }
        words.push_back(PdfWord{page, match[5].str(), std::stod(match[1].str()), std::stod(match[2].str()),
                                std::stod(match[3].str()), std::stod(match[4].str())});
    }
    return words;
}

// The first word with the text; a word of page 0 when there is none.
inline PdfWord FindPdfWord(const std::vector<PdfWord>& words, const std::string& text) {
    for (const PdfWord& word : words) {
        if (word.text == text) return word;
    }
    return PdfWord{0, text, 0, 0, 0, 0};
}

struct PdfInfo {
    int pages = 0;
    double width = 0;  // points
    double height = 0;
};

inline PdfInfo ReadPdfInfo(const std::string& pdf) {
    const std::string text = ProgramOutput({"pdfinfo", pdf});
    PdfInfo info;
    std::smatch match;
    if (std::regex_search(text, match, std::regex(R"(Pages:\s+(\d+))"))) info.pages = std::stoi(match[1].str());
    if (std::regex_search(text, match, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) {
        info.width = std::stod(match[1].str());
        info.height = std::stod(match[2].str());
    }
    return info;
}

}  // namespace tresk::testing
