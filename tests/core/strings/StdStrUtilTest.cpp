// Tests of kovStdStrUtil.
#include <tresk/core/strings/StdStrUtil.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The search goes on behind the inserted text. In "aaa" the first two characters become "a" and
// the third is left alone, giving "aa"; searching the result again would shrink it to "a", and
// replacing "a" by "ba" would never end. An empty search text changes nothing.
TEST(StdStrUtil, ReplaceAllResumesAfterEachReplacement) {
    struct Case {
        const wchar_t* text;
        const wchar_t* find;
        const wchar_t* replacement;
        const wchar_t* result;
    } cases[] = {
        {L"aXa", L"a", L"ba", L"baXba"},
        {L"aaa", L"aa", L"a", L"aa"},
        {L"abc", L"", L"x", L"abc"},
        {L"a.b.c", L".", L"", L"abc"},
        {L"ABC", L"b", L"x", L"ABC"},
    };
    for (const Case& c : cases) {
        std::wstring text = c.text;
        kovStdStrUtil::replaceAll(text, c.find, c.replacement);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(StdStrUtil, ConvertsBetweenTextAndUtf8) {
    EXPECT_EQ(kovStdStrUtil::convertUtf8ToUnicode("\xC3\xA4"), L"\u00E4");
    EXPECT_EQ(kovStdStrUtil::convertUtf8ToUnicode("plain"), L"plain");
    EXPECT_EQ(kovStdStrUtil::convertUtf8ToUnicode(""), L"");
    EXPECT_EQ(kovStdStrUtil::convertUnicodeToUtf8(L"\u00E4"), "\xC3\xA4");
    EXPECT_EQ(kovStdStrUtil::convertUnicodeToUtf8(L""), "");
    // A character beyond the Basic Multilingual Plane is one character here.
    EXPECT_EQ(kovStdStrUtil::convertUnicodeToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(kovStdStrUtil::convertUtf8ToUnicode("\xF0\x9F\x98\x80"), L"\U0001F600");
}

TEST(StdStrUtil, InvalidInputBecomesReplacementCharacters) {
    // The literal is split because "b" is a hexadecimal digit and would otherwise become part of
    // the escape. The one bad byte yields one U+FFFD, and reading goes on with "b".
    EXPECT_EQ(kovStdStrUtil::convertUtf8ToUnicode("a\xFF" "b"), L"a\uFFFDb");
    // Half a surrogate pair cannot be written as a universal character name, hence the cast. In
    // UTF-8 it turns into the three bytes of U+FFFD.
    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
    EXPECT_EQ(kovStdStrUtil::convertUnicodeToUtf8(lone), "a\xEF\xBF\xBD" "b");
}

TEST(StdStrUtil, Utf8IsReadUpToTheFirstNulByte) {
    // The explicit length gets the NUL and "cd" into the string; without it the constructor itself
    // would stop at "ab".
    EXPECT_EQ(kovStdStrUtil::convertUtf8ToUnicode(std::string("ab\0cd", 5)), L"ab");
}

TEST(StdStrUtil, TrimsWhiteSpace) {
    // The no-break space U+00A0 does not count as white space: trimming from the right stops there
    // and keeps it.
    const std::wstring padded = L" \t\r\n\v\fa b\u00A0 \n";
    std::wstring both = padded, left = padded, right = padded;
    kovStdStrUtil::trim(both);
    kovStdStrUtil::trimLeft(left);
    kovStdStrUtil::trimRight(right);
    EXPECT_EQ(both, L"a b\u00A0");
    EXPECT_EQ(left, L"a b\u00A0 \n");
    EXPECT_EQ(right, L" \t\r\n\v\fa b\u00A0");
    // Text of nothing but blanks must end up empty.
    std::wstring blank = L" \t ";
    kovStdStrUtil::trim(blank);
    EXPECT_EQ(blank, L"");
}

}  // namespace
