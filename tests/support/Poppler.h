// Looks at PDF files as a reader would, with poppler's tools (the install
// script installs Debian's poppler-utils): the words of each page with their
// boxes (`pdftotext -bbox`, in points from the page's top-left corner), and
// the page count and page size (`pdfinfo`).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/ProgramRun.h"

namespace tresk::testing {

// The standard output of a program found on the path; empty when it did not
// run or failed.
inline std::string ProgramOutput(std::vector<std::string> words) {
    ProgramRun run = RunProgram(std::move(words));
    return run.status == 0 ? std::move(run.output) : std::string();
}

struct PdfWord {
    int page;  // from 1
    std::string text;
    double xMin, yMin, xMax, yMax;
};

// The number after `name="` in `tag`; 0 when it is missing.
inline double PdfAttribute(const std::string& tag, const std::string& name) {
    const std::size_t at = tag.find(" " + name + "=\"");
    return at == std::string::npos ? 0 : std::stod(tag.substr(at + name.size() + 3));
}

inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
    const std::string html = ProgramOutput({"pdftotext", "-bbox", pdf, "-"});
    std::vector<PdfWord> words;
    int page = 0;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (html.compare(at, 6, "<page ") == 0) {
            ++page;
        } else if (html.compare(at, 6, "<word ") == 0) {
            const std::size_t close = html.find('>', at);
            const std::size_t end = html.find("</word>", close);
            if (close == std::string::npos || end == std::string::npos) break;
            const std::string tag = html.substr(at, close - at);
            words.push_back(PdfWord{page, html.substr(close + 1, end - close - 1), PdfAttribute(tag, "xMin"),
                                    PdfAttribute(tag, "yMin"), PdfAttribute(tag, "xMax"),
                                    PdfAttribute(tag, "yMax")});
        }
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

// The text after `label` up to the line's end.
inline std::string PdfInfoLine(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return std::string();
    const std::size_t start = text.find_first_not_of(' ', at + label.size());
    return text.substr(start, text.find('\n', start) - start);
}

inline PdfInfo ReadPdfInfo(const std::string& pdf) {
    const std::string text = ProgramOutput({"pdfinfo", pdf});
    PdfInfo info;
    if (const std::string pages = PdfInfoLine(text, "Pages:"); !pages.empty()) info.pages = std::stoi(pages);
    // "595.276 x 841.89 pts (A4)"
    if (const std::string size = PdfInfoLine(text, "Page size:"); !size.empty()) {
        std::size_t used = 0;
        info.width = std::stod(size, &used);
        const std::size_t by = size.find('x', used);
        if (by != std::string::npos) info.height = std::stod(size.substr(by + 1));
    }
    return info;
}

}  // namespace tresk::testing
