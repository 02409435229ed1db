// Reading switches out of a command line, word by word.
#include <tresk/core/system/CommandLine.h>

#include <string>
#include <vector>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/Files.h>

namespace {

struct Word {
    // The word as written, quotation marks included, and its value without them.
    std::wstring written;
    std::wstring value;
};

std::vector<Word> SplitWords(std::wstring_view line) {
    std::vector<Word> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (tresk::text::IsSpace(line[at])) {
            ++at;
            continue;
        }
        Word word;
        bool quoted = false;
        for (; at < line.size() && (quoted || !tresk::text::IsSpace(line[at])); ++at) {
            word.written += line[at];
            if (line[at] == L'"') {
                quoted = !quoted;
            } else {
                word.value += line[at];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) { return tresk::text::CompareNoCase(a, b) == 0; }

// A word starting with '/' that is a path rather than a switch.
bool IsPath(const std::wstring& word) {
    const std::wstring_view head = std::wstring_view(word).substr(0, word.find(L':'));
    return head.find(L'/', 1) != std::wstring_view::npos || tresk::files::Exists(word);
}

bool IsSwitch(const Word& word) {
    const std::wstring& w = word.written;
    if (w.size() < 2 || w.find(L'"') != std::wstring::npos) return false;
    if (w[0] == L'-') return !(w[1] >= L'0' && w[1] <= L'9') && w[1] != L'.';
    return w[0] == L'/' && !IsPath(w);
}

// Whether `word` is the switch in the form `prefix` + name, with `colon` the
// rest after a ':' (which it must then have); `rest` receives that rest.
bool MatchesForm(const Word& word, std::wstring_view prefix, std::wstring_view name, bool colon, std::wstring& rest) {
    const std::wstring& w = word.written;
    if (w.size() < prefix.size() + name.size() || w.compare(0, prefix.size(), prefix) != 0) return false;
    if (!EqualNoCase(std::wstring_view(w).substr(prefix.size(), name.size()), name)) return false;
    const std::size_t end = prefix.size() + name.size();
    if (prefix == L"/" && IsPath(w)) return false;
    if (!colon) return w.size() == end;
    if (w.size() == end || w[end] != L':') return false;
    // The value after ':' without its quotation marks.
    rest.clear();
    for (std::size_t i = end + 1; i < w.size(); ++i) {
        if (w[i] != L'"') rest += w[i];
    }
    return true;
}

std::wstring TrimmedName(const wchar_t* name) {
    std::wstring_view view(name);
    while (!view.empty() && tresk::text::IsSpace(view.front())) view.remove_prefix(1);
    while (!view.empty() && tresk::text::IsSpace(view.back())) view.remove_suffix(1);
    return std::wstring(view);
}

bool IsEmptyText(const wchar_t* text) { return !text || !*text; }

}  // namespace

int CheckSwitchInCmdLine(const wchar_t* commandLine, const wchar_t* switchName) {
    if (IsEmptyText(commandLine) || IsEmptyText(switchName)) return 0;
    const std::wstring name = TrimmedName(switchName);
    if (name.empty()) return 0;
    const std::vector<Word> words = SplitWords(commandLine);
    std::wstring rest;
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (const wchar_t* prefix : {L"/", L"-", L"--"}) {
            if (MatchesForm(words[i], prefix, name, false, rest)) return 1;
        }
        if (i > 0 && words[i].written == words[i].value && EqualNoCase(words[i].value, name)) return 1;
    }
    return 0;
}

int GetArgumentFromCmdLine(const wchar_t* commandLine, const wchar_t* switchName, CString& argument) {
    argument.Empty();
    if (IsEmptyText(commandLine) || IsEmptyText(switchName)) return 0;
    const std::wstring name = TrimmedName(switchName);
    if (name.empty()) return 0;
    const std::vector<Word> words = SplitWords(commandLine);
    std::wstring rest;
    for (const bool colon : {false, true}) {
        for (const wchar_t* prefix : {L"/", L"-", L"--"}) {
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (!MatchesForm(words[i], prefix, name, colon, rest)) continue;
                if (colon && !rest.empty()) {
                    argument = CString(std::wstring_view(rest));
                } else if (i + 1 < words.size() && !IsSwitch(words[i + 1])) {
                    argument = CString(std::wstring_view(words[i + 1].value));
                }
                return 1;
            }
        }
    }
    return 0;
}
