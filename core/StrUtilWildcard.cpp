// kovStrUtil's wildcard matching: '*' matches any run of characters and '?' any
// one character. A mismatch goes back to the last '*' and lets it take one
// more character, which finds every match in linear steps per star.
#include <tresk/core/StrUtil.h>

#include <string_view>

#include <tresk/platform/base/Characters.h>

namespace {

constexpr std::size_t kNoMatch = std::wstring_view::npos;

struct CharacterEquality {
    bool caseSensitive;

    bool operator()(wchar_t a, wchar_t b) const {
        if (a == b) return true;
        if (caseSensitive) return false;
        // ASCII letters fold here; the library's case fold handles the rest.
        if (a < 0x80 && b < 0x80) return (a | 0x20) == (b | 0x20) && (a | 0x20) >= L'a' && (a | 0x20) <= L'z';
        return tresk::text::FoldCase(a) == tresk::text::FoldCase(b);
    }
};

// Matches the pattern against the text from `start` on. With `toTextEnd` the
// match must reach the end of the text; otherwise it ends where the pattern
// is used up (a final '*' still takes the rest of the text). Returns the end
// of the match, or kNoMatch. `sawStar` tells whether the walk reached a '*'.
std::size_t MatchFrom(std::wstring_view text, std::size_t start, std::wstring_view pattern, bool toTextEnd,
                      CharacterEquality equal, bool& sawStar) {
    std::size_t t = start;
    std::size_t p = 0;
    std::size_t star = kNoMatch;
    std::size_t starText = 0;
    for (;;) {
        if (p < pattern.size() && pattern[p] == L'*') {
            while (p < pattern.size() && pattern[p] == L'*') ++p;
            sawStar = true;
            if (p == pattern.size()) return text.size();
            star = p;
            starText = t;
            continue;
        }
        if (p == pattern.size() && (!toTextEnd || t == text.size())) return t;
        if (p < pattern.size() && t < text.size() && (pattern[p] == L'?' || equal(pattern[p], text[t]))) {
            ++p;
            ++t;
            continue;
        }
        if (star == kNoMatch || starText >= text.size()) return kNoMatch;
        t = ++starText;
        p = star;
    }
}

}  // namespace

bool kovStrUtil::MatchesWildcardPattern(const wchar_t* text, const wchar_t* pattern, bool caseSensitive) {
    if (!text || !pattern) return false;
    bool sawStar = false;
    return MatchFrom(text, 0, pattern, true, CharacterEquality{caseSensitive}, sawStar) != kNoMatch;
}

bool kovStrUtil::MatchesWildcardPattern(CString& matched, const wchar_t* text, const wchar_t* pattern,
                                        bool caseSensitive, bool wholeText) {
    matched.Empty();
    if (!text || !pattern) return false;
    const std::wstring_view whole = text;
    const CharacterEquality equal{caseSensitive};
    if (wholeText) {
        bool sawStar = false;
        if (MatchFrom(whole, 0, pattern, true, equal, sawStar) == kNoMatch) return false;
        matched = CString(whole);
        return true;
    }
    // The leftmost match counts. Once a walk has reached a '*' and failed, a
    // later start cannot succeed: its text is a part of what that walk tried.
    for (std::size_t start = 0; start < whole.size(); ++start) {
        bool sawStar = false;
        const std::size_t end = MatchFrom(whole, start, pattern, false, equal, sawStar);
        if (end != kNoMatch) {
            matched = CString(whole.substr(start, end - start));
            return !matched.IsEmpty();
        }
        if (sawStar) return false;
    }
    return false;
}
