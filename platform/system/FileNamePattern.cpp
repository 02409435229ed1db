// Wildcard matching of file names: the pattern is read as a sequence of
// tokens and the name is matched by following every position the tokens
// can reach at once, which takes time proportional to the pattern's length
// times the name's, whatever the pattern (runs included: each is one sweep).
#include <tresk/platform/system/FileNamePattern.h>

#include <algorithm>
#include <vector>

#include <tresk/platform/base/Characters.h>

namespace tresk::files {
namespace {

enum class TokenKind { Literal, AnyRun, RunToLastDot, OneOrNone, DotOrEnd };

struct Token {
    TokenKind kind;
    wchar_t folded = 0;
};

std::vector<Token> Tokenize(std::wstring_view pattern) {
    std::vector<Token> tokens;
    tokens.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t c = pattern[i];
        const wchar_t next = i + 1 < pattern.size() ? pattern[i + 1] : L'\0';
        if (c == L'*') {
            tokens.push_back({next == L'.' ? TokenKind::RunToLastDot : TokenKind::AnyRun});
        } else if (c == L'?') {
            tokens.push_back({TokenKind::OneOrNone});
        } else if (c == L'.' && (next == L'*' || next == L'?' || next == L'\0')) {
            tokens.push_back({TokenKind::DotOrEnd});
        } else {
            tokens.push_back({TokenKind::Literal, text::FoldCase(c)});
        }
    }
    return tokens;
}

// A run reaches every position from each one it starts at up to `stop`
// (the name's last '.' for a run before a '.'), or up to the end when it
// starts past `stop`. One sweep marks them all.
void ReachByRun(const std::vector<char>& reachable, std::vector<char>& next, std::size_t stop) {
    bool open = false;
    for (std::size_t j = 0; j < reachable.size(); ++j) {
        if (j == stop + 1) open = false;
        open = open || reachable[j];
        next[j] = open ? 1 : 0;
    }
}

// The positions a token of one character or none reaches from `j`.
void ReachByOne(const Token& token, std::wstring_view name, std::size_t j, std::vector<char>& next) {
    const std::size_t length = name.size();
    switch (token.kind) {
    case TokenKind::Literal:
        if (j < length && text::FoldCase(name[j]) == token.folded) next[j + 1] = 1;
        break;
    case TokenKind::OneOrNone:
        next[j < length && name[j] != L'.' ? j + 1 : j] = 1;
        break;
    case TokenKind::DotOrEnd:
        if (j == length) {
            next[j] = 1;
        } else if (name[j] == L'.') {
            next[j + 1] = 1;
        }
        break;
    default:  // runs: ReachByRun
        break;
    }
}

}  // namespace

bool MatchesFileNamePattern(std::wstring_view name, std::wstring_view pattern) {
    if (pattern.empty()) return false;
    const std::size_t length = name.size();
    const std::size_t lastDot = name.rfind(L'.');
    // reachable[j]: the tokens so far can match the first j characters.
    std::vector<char> reachable(length + 1, 0), next(length + 1, 0);
    reachable[0] = 1;
    for (const Token& token : Tokenize(pattern)) {
        if (token.kind == TokenKind::AnyRun || token.kind == TokenKind::RunToLastDot) {
            const bool toLastDot = token.kind == TokenKind::RunToLastDot && lastDot != std::wstring_view::npos;
            ReachByRun(reachable, next, toLastDot ? lastDot : length);
        } else {
            std::fill(next.begin(), next.end(), 0);
            for (std::size_t j = 0; j <= length; ++j) {
                if (reachable[j]) ReachByOne(token, name, j, next);
            }
        }
        if (std::find(next.begin(), next.end(), 1) == next.end()) return false;
        reachable.swap(next);
    }
    return reachable[length] != 0;
}

}  // namespace tresk::files
