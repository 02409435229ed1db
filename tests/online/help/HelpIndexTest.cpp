// The lines of alias files and help indexes: ids, topics, and the lines
// that are skipped because their id or topic cannot be used safely.
#include <tresk/online/help/HelpIndex.h>

#include <gtest/gtest.h>

#include <optional>

#include "support/StringPrinting.h"

namespace {

using tresk::help::ParseAliasLine;
using tresk::help::ParseIndexLine;

// With no id the line must be skipped, and anchor and file are not looked at.
struct AliasCase {
    const wchar_t* line;
    std::optional<UINT> id;  // none: skipped
    const wchar_t* anchor;
    const wchar_t* file;
};

TEST(HelpIndex, AliasLines) {
    // The id is read as a decimal number with fraction and exponent and then cut: 101.9 gives 101
    // and 7e2 gives 700. It must lie from 1 to 4294967295, so 0.5, cut to 0, is skipped. A leading
    // html folder is removed with either slash, but htmlx stays. Files that climb, start at a root
    // or drive, or carry a scheme are skipped.
    const AliasCase cases[] = {
        {L"101.9;intro;html\\start.htm", 101, L"intro", L"start.htm"},
        {L"102;a;html/sub/page.htm", 102, L"a", L"sub/page.htm"},
        {L"103;;htmlx/page.htm", 103, L"", L"htmlx/page.htm"},
        {L" 7e2;b;p.htm", 700, L"b", L"p.htm"},
        {L"4294967295;c;p.htm", 4294967295u, L"c", L"p.htm"},
        {L"4294967296;c;p.htm", std::nullopt, L"", L""},
        {L"1e400;c;p.htm", std::nullopt, L"", L""},
        {L"-5;c;p.htm", std::nullopt, L"", L""},
        {L"0;c;p.htm", std::nullopt, L"", L""},
        {L"0.5;c;p.htm", std::nullopt, L"", L""},
        {L"nan;c;p.htm", std::nullopt, L"", L""},
        {L"inf;c;p.htm", std::nullopt, L"", L""},
        {L"0x10;c;p.htm", std::nullopt, L"", L""},
        {L";c;p.htm", std::nullopt, L"", L""},
        {L"104;c;", std::nullopt, L"", L""},
        {L"105", std::nullopt, L"", L""},
        {L"106;c;html\\..\\..\\evil.htm", std::nullopt, L"", L""},
        {L"107;c;/etc/passwd", std::nullopt, L"", L""},
        {L"108;c;C:\\evil.htm", std::nullopt, L"", L""},
        {L"109;c;http://example.com/x.htm", std::nullopt, L"", L""},
    };
    for (const AliasCase& test : cases) {
        const auto line = ParseAliasLine(test.line);
        // Stops here on a mismatch, so the reads of *test.id below have a value.
        ASSERT_EQ(line.has_value(), test.id.has_value()) << test.line;
        if (!line) continue;
        EXPECT_EQ(line->id, *test.id) << test.line;
        EXPECT_EQ(line->anchor, test.anchor) << test.line;
        EXPECT_EQ(line->file, test.file) << test.line;
    }
}

// The topic is compared only if an id is set.
struct IndexCase {
    const wchar_t* line;
    std::optional<UINT> id;  // none: skipped
    const wchar_t* topic;
};

TEST(HelpIndex, IndexLines) {
    // Ids are whole numbers read up to the first other character: 12abc gives 12 and abc gives 0,
    // which is valid here, unlike in alias lines. An empty id or topic, or an id above 4294967295,
    // skips the line. A third field is ignored, and a carriage return in the topic is refused like
    // a climbing path.
    const IndexCase cases[] = {
        {L"4711;pumps/pump.htm", 4711, L"pumps/pump.htm"},
        {L"12;page.htm;ignored", 12, L"page.htm"},
        {L"12abc;page.htm", 12, L"page.htm"},
        {L"abc;page.htm", 0, L"page.htm"},
        {L"4294967295;page.htm", 4294967295u, L"page.htm"},
        {L"4294967296;page.htm", std::nullopt, L""},
        {L"99999999999999999999999;page.htm", std::nullopt, L""},
        {L"-1;page.htm", std::nullopt, L""},
        {L"12;", std::nullopt, L""},
        {L";page.htm", std::nullopt, L""},
        {L"12 page.htm", std::nullopt, L""},
        {L"", std::nullopt, L""},
        {L"13;../../secret.htm", std::nullopt, L""},
        {L"14;sub/../../secret.htm", std::nullopt, L""},
        {L"15;/etc/passwd", std::nullopt, L""},
        {L"16;\\\\server\\share\\x.htm", std::nullopt, L""},
        {L"17;javascript:alert(1)", std::nullopt, L""},
        {L"18;https://elsewhere.example/x", std::nullopt, L""},
        {L"19;page\r.htm", std::nullopt, L""},
    };
    for (const IndexCase& test : cases) {
        const auto line = ParseIndexLine(test.line);
        ASSERT_EQ(line.has_value(), test.id.has_value()) << test.line;
        if (!line) continue;
        EXPECT_EQ(line->id, *test.id) << test.line;
        EXPECT_EQ(line->topic, test.topic) << test.line;
    }
}

}  // namespace
