// getCleanedFilePath and KovenaReadLine.
#include <tresk/core/files/TextFileFunctions.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GetCleanedFilePath, ReplacesInvalidCharactersAndKeepsTheWholePath) {
    struct Case {
        const wchar_t* path;
        const wchar_t* cleaned;
    };
    // The colon after a drive letter survives, any other colon is replaced, and backslashes become
    // slashes before the path is returned.
    const Case cases[] = {
        {L"C:/Data/a?b:c.txt", L"C:/Data/a_b_c.txt"},
        {L"C:\\Data\\a?b:c.txt", L"C:/Data/a_b_c.txt"},
        {L"/tmp/x:y/<a>|\"b\"*.log", L"/tmp/x:y/_a___b__.log"},
        {L"name:1", L"name_1"},
        {L"", L""},
    };
    for (const Case& test : cases) EXPECT_EQ(getCleanedFilePath(test.path, L'_'), test.cleaned) << test.path;
    // 711 characters in all, far beyond 260, so a fixed path buffer would cut the result.
    const CString longFolder = CString(L'd', 400) + L"/" + CString(L'e', 300) + L"/file?.txt";
    EXPECT_EQ(getCleanedFilePath(longFolder, L'_'), CString(L'd', 400) + L"/" + CString(L'e', 300) + L"/file_.txt");
}

std::vector<CString> ReadAll(const CString& text) {
    std::vector<CString> lines;
    // A null cursor starts at the beginning of the text; each call moves it on. The call that
    // finds no further line also empties line.
    wchar_t* cursor = nullptr;
    CString line;
    while (KovenaReadLine(line, text, cursor) == 1) lines.push_back(line);
    EXPECT_TRUE(line.IsEmpty());
    return lines;
}

TEST(KovenaReadLine, ReadsLinesWithoutLeadingBlanks) {
    EXPECT_EQ(ReadAll(L"a\r\n  b\n\rc"), (std::vector<CString>{L"a", L"b", L"c"}));
    // Leading blanks go, trailing ones stay. Two equal break characters are two breaks here, so a
    // blank line survives, unlike in AddLines.
    EXPECT_EQ(ReadAll(L"\t x  \n\ny\r\r"), (std::vector<CString>{L"x  ", L"", L"y", L""}));
    EXPECT_TRUE(ReadAll(L"").empty());
    const CString longLine(L'x', 5000);
    EXPECT_EQ(ReadAll(longLine + L"\nend"), (std::vector<CString>{longLine, L"end"}));
}

TEST(KovenaReadLine, RefusesACursorOutsideTheText) {
    const CString text(L"abc");
    const CString other(L"xyz");
    // Points into another string's buffer, so reading on from it would leave text.
    wchar_t* cursor = const_cast<wchar_t*>(other.GetString());
    CString line(L"old");
    EXPECT_EQ(KovenaReadLine(line, text, cursor), 0);
    EXPECT_TRUE(line.IsEmpty());
}

}  // namespace
