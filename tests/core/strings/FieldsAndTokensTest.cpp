// Tests of the raw field and token functions.
#include <tresk/core/strings/FieldsAndTokens.h>

#include <gtest/gtest.h>

namespace {

// Fields count from one, and 0, negative or too large numbers give empty text. The separator
// matches as a whole: in "a<<>b" the first "<" is not followed by ">", so field 1 is "a<". A line
// feed is dropped at the end of the text, but kept inside it, as in "B\n".
TEST(FieldsAndTokens, SubstrWithSeparatorStringCountsFromOne) {
    struct Case {
        const wchar_t* text;
        int n;
        const wchar_t* separator;
        const wchar_t* field;
    } cases[] = {
        {L"A;B;C\n", 3, L";", L"C"},   {L"A;B;C\n", 4, L";", L""},  {L"A;", 2, L";", L""},
        {L"a<<>b", 1, L"<>", L"a<"},   {L"a<<>b", 2, L"<>", L"b"},  {L"A;B\n;C", 2, L";", L"B\n"},
        {L"A;B;C", 0, L";", L""},      {L"A;B;C", -1, L";", L""},   {L"abc\n", 1, L"", L"abc"},
        {L"abc", 2, L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(substr(CString(c.text), c.n, CString(c.separator)), c.field) << c.text << " " << c.n;
    }
}

TEST(FieldsAndTokens, SubstrWithSeparatorCharactersCutsAtLineEnds) {
    // The writable arrays select the overload under test; the CString separators above go to
    // another one. The two differ for number 0, which gives the first field here and empty text
    // there.
    wchar_t semicolon[] = L";";
    wchar_t pair[] = L"<>";
    EXPECT_EQ(substr(CString(L"A;B;C"), 2, semicolon), L"B");
    EXPECT_EQ(substr(CString(L"A;B\r\n"), 2, semicolon), L"B");
    EXPECT_EQ(substr(CString(L"A;B"), 3, semicolon), L"");
    EXPECT_EQ(substr(CString(L"A;B"), 0, semicolon), L"A");
    // The rest is cut at any character of the separator.
    EXPECT_EQ(substr(CString(L"a<>b>c<>d"), 2, pair), L"b");
}

TEST(FieldsAndTokens, SubstrIntoABufferHonoursItsSize) {
    // Four elements hold three characters and the terminator. The old content shows which calls
    // write to the buffer.
    wchar_t out[4] = L"xyz";
    // A null text fails without touching the buffer, whereas the missing fields below empty it.
    EXPECT_FALSE(substr(nullptr, 1, L';', out, 4));
    EXPECT_STREQ(out, L"xyz");
    // The line feed ends the field too, so "ef" does not follow "cd" into the buffer.
    EXPECT_TRUE(substr(L"ab;cd\nef", 2, L';', out, 4));
    EXPECT_STREQ(out, L"cd");
    EXPECT_FALSE(substr(L"ab;cd", 3, L';', out, 4));
    EXPECT_STREQ(out, L"");
    EXPECT_FALSE(substr(L"ab;cd", 0, L';', out, 4));
    EXPECT_STREQ(out, L"");
    EXPECT_TRUE(substr(L"abc", 1, L';', out, 4));
    EXPECT_STREQ(out, L"abc");
    // A field that is too long counts as a failure, yet its first three characters are written and
    // terminated.
    EXPECT_FALSE(substr(L"abcd;e", 1, L';', out, 4));
    EXPECT_STREQ(out, L"abc");
    EXPECT_FALSE(substr(L"abc", 1, L';', out, 0));
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    wchar_t wide[16];
    // This form gets no size. The 16 elements have room for the ten characters of "long field" and
    // the terminator.
    EXPECT_TRUE(substr(L"x;long field", 2, L';', wide));
    EXPECT_STREQ(wide, L"long field");
#pragma GCC diagnostic pop
}

TEST(FieldsAndTokens, GetTokenCountsFromZero) {
    struct Case {
        const wchar_t* text;
        const wchar_t* separator;
        unsigned int index;
        const wchar_t* token;
        // The buffer form's return value tells an empty token from a missing one: index 1 of
        // "a;;c" gives empty text and 1, index 3 of "a;b;c" gives empty text and 0.
        int exists;
    } cases[] = {
        {L"a;b;c", L";", 0, L"a", 1}, {L"a;b;c", L";", 2, L"c", 1},   {L"a;b;c", L";", 3, L"", 0},
        {L"a;;c", L";", 1, L"", 1},   {L"a<>b", L"<>", 1, L"b", 1},   {L"abc", L"", 0, L"abc", 1},
        {L"abc", L"", 1, L"", 0},     {nullptr, L";", 0, L"", 0},
    };
    for (const Case& c : cases) {
        // The old value must be gone afterwards even when the token does not exist.
        CString token = L"old";
        EXPECT_EQ(GetToken(c.text, c.separator, c.index, token), c.token);
        EXPECT_EQ(GetToken(c.text, c.separator, c.index), c.token);
        wchar_t buffer[8] = L"old";
        EXPECT_EQ(GetToken(c.text, c.separator, c.index, buffer, 8), c.exists);
        EXPECT_STREQ(buffer, c.token);
        CString notEmpty;
        // Here an existing but empty token counts as not found, so the result follows the text and
        // not the exists column.
        EXPECT_EQ(GetNotEmptyToken(c.text, c.separator, c.index, notEmpty) != 0, *c.token != L'\0');
    }
}

TEST(FieldsAndTokens, GetTokenMayOverwriteItsOwnText) {
    CString text = L"one;two";
    // Source and target are the same string, so the token has to be taken out before the target is
    // overwritten.
    GetToken(text, L";", 1, text);
    EXPECT_EQ(text, L"two");
}

TEST(FieldsAndTokens, GetTokenIntoABufferCutsLongTokens) {
    wchar_t buffer[4];
    // The cut token is stored but reported with 0, the same value as for a missing token.
    EXPECT_EQ(GetToken(L"abcdef;x", L";", 0, buffer, 4), 0);
    EXPECT_STREQ(buffer, L"abc");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    wchar_t wide[16];
    EXPECT_EQ(GetToken(L"abcdef;x", L";", 1, wide), 1);
    EXPECT_STREQ(wide, L"x");
#pragma GCC diagnostic pop
}

}  // namespace
