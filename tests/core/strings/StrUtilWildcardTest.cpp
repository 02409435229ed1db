// Tests of kovStrUtil's wildcard matching.
#include <tresk/core/strings/StrUtil.h>

#include <gtest/gtest.h>

namespace {

struct WholeCase {
    const wchar_t* text;
    const wchar_t* pattern;
    // If false, umlauts still have to agree in case, although BeginsWith and FindNoCase fold them.
    bool caseSensitive;
    bool matches;
};

// A "*" stands for any run of characters, even an empty one, and a "?" for exactly one. The first
// place where the text behind a "*" fits need not be the right one: in "a.txt.txt" the first
// ".txt" leaves text over, so the "*" has to reach on to the second. A point is an ordinary
// character, so "*.*" does not match "readme".
TEST(StrUtilWildcard, MatchesTheWholeText) {
    const WholeCase cases[] = {
        {L"", L"", true, true},
        {L"abc", L"", true, false},
        {L"", L"*", true, true},
        {L"", L"?", true, false},
        {L"abc", L"a?c", true, true},
        {L"ab", L"ab?", true, false},
        {L"ABC", L"a*", false, true},
        {L"ABC", L"a*", true, false},
        {L"a.txt", L"*.txt", true, true},
        {L"anything", L"*", true, true},
        {L"abc", L"a*c", true, true},
        {L"abab", L"*ab", true, true},
        {L"aa", L"*a", true, true},
        {L"a.txt.txt", L"*.txt", true, true},
        {L"a.txt.doc", L"*.txt", true, false},
        {L"Map_North.Region", L"map_*.region", false, true},
        {L"readme", L"*.*", true, false},
        {L"file.", L"*.", true, true},
        {L"abcbd", L"a*b?", true, true},
        {L"mississippi", L"m*iss*ppi", true, true},
        {L"mississippi", L"m*iss*ippx", true, false},
        {L"abc", L"***c", true, true},
        {L"abc", L"abc*", true, true},
        {L"abc", L"abcd*", true, false},
        {L"abc", L"?*?", true, true},
        {L"a", L"?*?", true, false},
        {L"x.tar.gz", L"*.*.gz", true, true},
        {L"x.gz", L"*.*.gz", true, false},
        // Without regard to case only A to Z fold.
        {L"\u00C4RGER.txt", L"\u00E4rger.*", false, false},
        {L"\u00C4RGER.txt", L"\u00E4RGER.*", false, false},
        {L"\u00C4RGER.txt", L"\u00C4rger.*", false, true},
        {L"\u00C4RGER.txt", L"\u00E4rger.*", true, false},
        {L"\u0416.txt", L"\u0436.TXT", false, false},
        {L"www.example.com", L"*.EXAMPLE.com", false, true},
    };
    for (const WholeCase& c : cases) {
        EXPECT_EQ(kovStrUtil::MatchesWildcardPattern(c.text, c.pattern, c.caseSensitive), c.matches)
            << c.text << " ~ " << c.pattern;
        CString matched = L"old";
        // The last argument asks for a match of the whole text. The matched part is then the text
        // itself, or empty if there is no match, so the old value never stays.
        EXPECT_EQ(kovStrUtil::MatchesWildcardPattern(matched, c.text, c.pattern, c.caseSensitive, true), c.matches)
            << c.text << " ~ " << c.pattern;
        EXPECT_EQ(matched, c.matches ? c.text : L"") << c.text << " ~ " << c.pattern;
    }
}

TEST(StrUtilWildcard, NullTextOrPatternNeverMatches) {
    CString matched = L"old";
    // Even "*" does not match a null text, although it matches an empty one.
    EXPECT_FALSE(kovStrUtil::MatchesWildcardPattern(nullptr, L"*", true));
    EXPECT_FALSE(kovStrUtil::MatchesWildcardPattern(L"a", nullptr, false));
    EXPECT_FALSE(kovStrUtil::MatchesWildcardPattern(matched, nullptr, L"*", true, false));
    // The output is emptied on a null text as well.
    EXPECT_EQ(matched, L"");
}

// The earliest start wins, and a "*" before further pattern characters takes as little as it can:
// "a*c" finds "abc" in "xabcbc" and not "abcbc". A "*" at the end runs to the end of the text, so
// "b*" finds "bc". In "aab" the try at the first "a" fails and the search starts again one
// character on. An empty pattern or an empty text gives no match here, though "*" matches the
// empty text as a whole.
TEST(StrUtilWildcard, PartialMatchFindsTheLeftmostMatch) {
    struct Case {
        const wchar_t* text;
        const wchar_t* pattern;
        bool caseSensitive;
        const wchar_t* matched;  // null: no match
    } cases[] = {
        {L"xxabcyy", L"a?c", true, L"abc"},
        {L"xxABCyy", L"a?c", false, L"ABC"},
        {L"xxABCyy", L"a?c", true, nullptr},
        {L"xabcbc", L"a*c", true, L"abc"},
        {L"xxabc", L"b*", true, L"bc"},
        {L"abc", L"", true, nullptr},
        {L"", L"*", true, nullptr},
        {L"abc", L"*", true, L"abc"},
        {L"aab", L"ab", true, L"ab"},
        {L"abc", L"x*", true, nullptr},
        {L"abc", L"abcd", true, nullptr},
        {L"a-b-c", L"b?c", true, L"b-c"},
    };
    for (const auto& c : cases) {
        CString matched = L"old";
        // False as the last argument lets the match lie anywhere in the text, so the matched part
        // can be shorter than the text and is checked on its own.
        EXPECT_EQ(kovStrUtil::MatchesWildcardPattern(matched, c.text, c.pattern, c.caseSensitive, false),
                  c.matched != nullptr)
            << c.text << " ~ " << c.pattern;
        EXPECT_EQ(matched, c.matched ? c.matched : L"") << c.text << " ~ " << c.pattern;
    }
}

}  // namespace
