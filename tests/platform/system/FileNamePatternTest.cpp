// Wildcard patterns of the find functions.
#include <tresk/platform/system/FileNamePattern.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using tresk::files::MatchesFileNamePattern;

// Compares the answer of MatchesFileNamePattern with the expected one for pairs of a name and a
// pattern. The rows fix the rules: case is ignored, also for umlauts, the pattern has to cover the
// whole name, and a dot in the pattern may match the end of a name that has none.
TEST(FileNamePattern, FollowsTheFindFunctionsRules) {
    struct Case {
        const wchar_t* name;
        const wchar_t* pattern;
        bool matches;
    };
    const Case cases[] = {
        {L"a.pri", L"*.pri", true},
        {L"Projekt.PRI", L"*.pri", true},
        {L"a.pri.bak", L"*.pri", false},
        {L"apri", L"*.pri", false},
        {L"a.txt.txt", L"*.txt", true},
        {L"Map_Deutschland.Region", L"Map_*.Region", true},
        {L"map_a.b.region", L"Map_*.Region", true},
        {L"Map_x.Region.bak", L"Map_*.Region", false},
        {L"abc", L"*.*", true},
        {L"a.b.c", L"*.*", true},
        {L".profile", L"*.*", true},
        {L"abc", L"*.", true},
        {L"a.txt", L"*.", false},
        {L"wordbook.DE", L"wordbook.*", true},
        {L"wordbook", L"wordbook.*", true},
        {L"wordbooks", L"wordbook.*", false},
        {L"x", L"*", true},
        {L".hidden", L"*", true},
        {L"a", L"?", true},
        {L"ab", L"?", false},
        {L"a", L"a?", true},
        {L"ab", L"a?", true},
        {L"a.c", L"a?c", false},
        {L"abc", L"a?c", true},
        {L"a.txt", L"??.txt", true},
        {L"abc.txt", L"??.txt", false},
        {L"\u00C4rger.txt", L"\u00E4RGER.TXT", true},
        {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", L"*a*a*a*a*a*a*a*a*a*a*c", false},
        {L"name", L"", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(MatchesFileNamePattern(test.name, test.pattern), test.matches)
            << "name '" << testing::PrintToString(std::wstring(test.name)) << "' pattern '"
            << testing::PrintToString(std::wstring(test.pattern)) << "'";
    }
}

}  // namespace
