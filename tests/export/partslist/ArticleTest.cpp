// CArticle: construction, counting and reading the lines of its text; the
// project information records.
#include <tresk/export/partslist/Article.h>
#include <tresk/export/partslist/ExcelProjectInfo.h>
#include <tresk/export/partslist/ProjectInfo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A number of -1 means "not given", which keeps it apart from a real 0. The text export shows the
// difference: a quantity of -1 is written as blanks, a quantity of 0 as 0.00.
TEST(Article, StartsWithEmptyTextsAndMinusOneNumbers) {
    const CArticle article;
    EXPECT_TRUE(article.m_strPos.IsEmpty() && article.m_strUnit.IsEmpty() && article.m_strText.IsEmpty() &&
                article.m_strArticleNo.IsEmpty() && article.m_strCurrency.IsEmpty() && article.m_strAlt.IsEmpty());
    EXPECT_EQ(article.m_dQuantity, -1.0);
    EXPECT_EQ(article.m_dPrice, -1.0);
    EXPECT_EQ(article.m_dTotalPrice, -1.0);
    EXPECT_EQ(article.m_nLinePos, 0);
}

// The count is the number of line feeds plus one, so an empty text still has one line and "A\n"
// has two, the second one empty. Carriage returns do not count.
TEST(Article, CountsLineFeedsAndOne) {
    const struct {
        const wchar_t* text;
        int lines;
    } cases[] = {{L"", 1}, {L"A", 1}, {L"A\n", 2}, {L"A\nB", 2}, {L"\n\n", 3}, {L"A\r\nB\r\nC", 3}};
    for (const auto& item : cases) {
        CArticle article;
        article.m_strText = item.text;
        EXPECT_EQ(article.GetTextLines(), item.lines) << std::wstring(item.text).size();
    }
}

struct LineRead {
    std::wstring line;
    int result;
    friend bool operator==(const LineRead&, const LineRead&) = default;
};

std::vector<LineRead> ReadLines(CArticle& article, int calls) {
    std::vector<LineRead> reads;
    for (int call = 0; call < calls; ++call) {
        // The line goes in with old content, so a call that returned without setting it would show
        // up as "left over".
        CString line(L"left over");
        const int result = article.GetNextLine(line);
        reads.push_back({std::wstring(line.GetString()), result});
    }
    return reads;
}

// Reading "B" meets no line feed, so the result stays 1 and further calls go on giving empty
// lines. A loop that waits for 0 does not stop at the end of such a text.
TEST(Article, NextLineWithoutFinalLineFeedRunsOnWithEmptyLines) {
    CArticle article;
    article.m_strText = L"A\nB";
    const std::vector<LineRead> expected = {{L"A", 1}, {L"B", 1}, {L"", 1}, {L"", 1}};
    EXPECT_EQ(ReadLines(article, 4), expected);
}

// Here the line feed after "B" is the last character: the call returns 0 and sets the position
// back. The third call therefore reads "A" again and leaves the position at 2, the index of "B".
TEST(Article, NextLineEndingTheTextStartsOver) {
    CArticle article;
    article.m_strText = L"A\nB\n";
    const std::vector<LineRead> expected = {{L"A", 1}, {L"B", 0}, {L"A", 1}};
    EXPECT_EQ(ReadLines(article, 3), expected);
    EXPECT_EQ(article.m_nLinePos, 2);
}

TEST(Article, CopiesKeepTheReadPosition) {
    CArticle article;
    article.m_strText = L"first\nsecond";
    article.m_strAlt = L"alt";
    CString line;
    article.GetNextLine(line);
    CArticle copy;
    copy = article;
    // The position is a character index: "first" takes 0 to 4 and the line feed 5, so "second"
    // starts at 6.
    EXPECT_EQ(copy.m_nLinePos, 6);
    EXPECT_EQ(copy.m_strAlt, L"alt");
    copy.GetNextLine(line);
    EXPECT_EQ(line, L"second");
}

TEST(Article, PositionBeforeTheStartReadsFromTheStart) {
    CArticle article;
    article.m_strText = L"A\nB";
    article.m_nLinePos = -3;
    CString line;
    EXPECT_EQ(article.GetNextLine(line), 1);
    EXPECT_EQ(line, L"A");
}

// A field that was never set holds one blank, so testing it with IsEmpty does not tell that it is
// unset.
TEST(ProjectInformation, FieldsStartAsSingleBlanks) {
    const CProjectInfo info;
    EXPECT_EQ(info.m_strNumber, L" ");
    EXPECT_EQ(info.m_strName, L" ");
    EXPECT_EQ(info.m_strDate, L" ");
    const CExcelProjectInfo excelInfo;
    EXPECT_EQ(excelInfo.m_strNumber, L" ");
    EXPECT_EQ(excelInfo.m_strName, L" ");
    EXPECT_EQ(excelInfo.m_strDate, L" ");
}

}  // namespace
