// Tests of strUtils::RemoveUnnecessaryLineBreak.
#include <tresk/core/strings/StrUtils.h>

#include <gtest/gtest.h>

namespace {

// Checks that only the first line break is replaced, and only when the text has more lines than
// lineCount. "one\ntwo" has two lines, so a count of 1 replaces the break and a count of 2 keeps
// it. The argument is changed in place and the returned text equals it.
TEST(StrUtils, RemoveUnnecessaryLineBreakReplacesTheFirstBreak) {
    struct Case {
        const wchar_t* text;
        int lineCount;
        const wchar_t* lineBreak;
        const wchar_t* replacement;
        const wchar_t* result;
    } cases[] = {
        {L"one\ntwo", 1, L"\n", L" ", L"one two"},
        {L"one\ntwo", 2, L"\n", L" ", L"one\ntwo"},
        {L"a\r\nb\r\nc", 2, L"\r\n", L" - ", L"a - b\r\nc"},
        {L"a\nb", 1, L"\n", L"", L"ab"},
        {L"a\n\n", 2, L"\n", L"|", L"a|\n"},
        {L"abc", 0, L"\n", L" ", L"abc"},
        {L"a\nb", 1, L"", L" ", L"a\nb"},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        const CString copy = strUtils::RemoveUnnecessaryLineBreak(text, c.lineCount, c.lineBreak, c.replacement);
        EXPECT_EQ(text, c.result) << c.text;
        EXPECT_EQ(copy, c.result) << c.text;
    }
}

}  // namespace
