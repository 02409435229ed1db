// Wildcard matching of file names: the pattern is read as a sequence of
// tokens and the name is matched by following every position the tokens
// can reach at once, which takes time proportional to the pattern's length
// times the name's, whatever the pattern.
#include <tresk/platform/system/FileNamePattern.h>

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

}  // namespace

bool MatchesFileNamePattern(std::wstring_view name, std::wstring_view pattern) {
    if (pattern.empty()) return false;
    const std::size_t length = name.size();
    const std::size_t lastDot = name.rfind(L'.');
    // reachable[j]: the tokens so far can match the first j characters.
    std::vector<char> reachable(length + 1, 0), next(length + 1, 0);
    reachable[0] = 1;
    for (const Token& token : Tokenize(pattern)) {
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        for (std::size_t j = 0; j <= length; ++j) {
            if (!reachable[j]) continue;
            switch (token.kind) {
            case TokenKind::Literal:
                if (j < length && text::FoldCase(name[j]) == token.folded) next[j + 1] = 1;
                break;
            case TokenKind::AnyRun:
                std::fill(next.begin() + j, next.end(), 1);
                j = length;
                break;
            case TokenKind::RunToLastDot: {
                const std::size_t end = lastDot != std::wstring_view::npos && lastDot >= j ? lastDot : length;
                std::fill(next.begin() + j, next.begin() + end + 1, 1);
                break;
            }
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
            }
        }
        for (const char r : next) any = any || r;
        if (!any) return false;
        reachable.swap(next);
    }
    return reachable[length] != 0;
}

}  // namespace tresk::files
