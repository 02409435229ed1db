// kovStrUtil's wildcard matching: '*' matches any run of characters and '?' any
// one character, with the standard rules: a star may always take more of the
// text, so '*ab' matches 'abab' and '*.txt' matches 'a.txt.txt'.
#include <tresk/core/strings/StrUtil.h>

#include <string_view>

namespace {

constexpr std::size_t kNoMatch = std::wstring_view::npos;

// Matching without regard to case lower-cases as the C runtime does in its
// default locale: only A to Z change, so 'Ä' and 'ä' stay different.
inline wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? c + 0x20 : c; }

struct CharacterEquality {
    bool caseSensitive;

    // Whether the pattern character (a literal or '?') accepts the text character.
    bool operator()(wchar_t patternChar, wchar_t textChar) const {
        if (patternChar == textChar || patternChar == L'?') return true;
        return !caseSensitive && FoldAscii(patternChar) == FoldAscii(textChar);
    }
};

// Whether the segment (a piece of pattern without '*') matches the text at `at`.
inline bool SegmentMatchesAt(std::wstring_view text, std::size_t at, std::wstring_view segment,
                             CharacterEquality equal) {
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (!equal(segment[i], text[at + i])) return false;
    }
    return true;
}

// The leftmost place at or after `from` where the segment matches and ends
// by `end`, or kNoMatch.
inline std::size_t FindSegment(std::wstring_view text, std::size_t from, std::size_t end, std::wstring_view segment,
                               CharacterEquality equal) {
    const wchar_t first = segment[0];
    const std::wstring_view rest = segment.substr(1);
    for (std::size_t at = from; at + segment.size() <= end; ++at) {
        if (equal(first, text[at]) && SegmentMatchesAt(text, at + 1, rest, equal)) return at;
    }
    return kNoMatch;
}

// Whether the pattern piece matches the start of the terminated text.
inline bool StartMatches(const wchar_t* text, std::wstring_view piece, CharacterEquality equal) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (text[i] == L'\0' || !equal(piece[i], text[i])) return false;
    }
    return true;
}

// Whole-text match, segment by segment: the piece before the first '*' must
// start the text and the piece after the last '*' must end it; each piece in
// between is taken at its leftmost place, which leaves the most text for the
// pieces after it, so this finds a match whenever there is one. The pattern is
// measured while its stars are found, and the start of the text is tested
// before the text is measured, since most texts fail there.
bool MatchesWhole(const wchar_t* text, const wchar_t* terminatedPattern, CharacterEquality equal) {
    std::size_t firstStar = kNoMatch;
    std::size_t lastStar = kNoMatch;
    std::size_t length = 0;
    for (; terminatedPattern[length] != L'\0'; ++length) {
        if (terminatedPattern[length] != L'*') continue;
        if (firstStar == kNoMatch) firstStar = length;
        lastStar = length;
    }
    const std::wstring_view pattern(terminatedPattern, length);
    if (firstStar == kNoMatch) return StartMatches(text, pattern, equal) && text[pattern.size()] == L'\0';
    const std::wstring_view head = pattern.substr(0, firstStar);
    if (!StartMatches(text, head, equal)) return false;

    const wchar_t* const afterHead = text + head.size();
    const std::wstring_view rest(afterHead);
    const std::wstring_view tail = pattern.substr(lastStar + 1);
    if (rest.size() < tail.size()) return false;
    const std::size_t tailStart = rest.size() - tail.size();
    if (!SegmentMatchesAt(rest, tailStart, tail, equal)) return false;

    std::size_t position = 0;
    std::size_t p = firstStar + 1;
    while (p < lastStar) {
        std::size_t next = p;
        while (pattern[next] != L'*') ++next;
        const std::wstring_view segment = pattern.substr(p, next - p);
        p = next + 1;
        if (segment.empty()) continue;
        position = FindSegment(rest, position, tailStart, segment, equal);
        if (position == kNoMatch) return false;
        position += segment.size();
    }
    return true;
}

// Matches the pattern against the text from `start` on, ending where the
// pattern is used up (a final '*' takes the rest of the text): each '*' takes
// as little as it can, and a mismatch goes back to the last '*' and lets it
// take one more character. Returns the end of the match, or kNoMatch.
// `sawStar` tells whether the walk reached a '*'.
std::size_t MatchFrom(std::wstring_view text, std::size_t start, std::wstring_view pattern, CharacterEquality equal,
                      bool& sawStar) {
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
        if (p == pattern.size()) return t;
        if (t < text.size() && equal(pattern[p], text[t])) {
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
    return MatchesWhole(text, pattern, CharacterEquality{caseSensitive});
}

bool kovStrUtil::MatchesWildcardPattern(CString& matched, const wchar_t* text, const wchar_t* pattern,
                                        bool caseSensitive, bool wholeText) {
    matched.Empty();
    if (!text || !pattern) return false;
    const std::wstring_view whole = text;
    const CharacterEquality equal{caseSensitive};
    if (wholeText) {
        if (!MatchesWhole(text, pattern, equal)) return false;
        matched = CString(whole);
        return true;
    }
    // The leftmost match counts. Once a walk has reached a '*' and failed, a
    // later start cannot succeed: its text is a part of what that walk tried.
    for (std::size_t start = 0; start < whole.size(); ++start) {
        bool sawStar = false;
        const std::size_t end = MatchFrom(whole, start, pattern, equal, sawStar);
        if (end != kNoMatch) {
            matched = CString(whole.substr(start, end - start));
            return !matched.IsEmpty();
        }
        if (sawStar) return false;
    }
    return false;
}
