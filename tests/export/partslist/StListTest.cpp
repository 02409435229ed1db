// CStList::SplitArticle and TrimNewlines: pieces of an article's text that fit
// pages, every other field kept.
#include <tresk/export/partslist/Article.h>
#include <tresk/export/partslist/StList.h>
#include <tresk/export/partslist/TrimNewlines.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// "L1\nL2\n...\nLn", without a final line feed.
CString NumberedLines(int count) {
    // The line feed goes before each line but the first, so GetTextLines gives exactly the count
    // asked for. A count of 0 would give an empty text, which still counts as one line.
    CString text;
    for (int line = 1; line <= count; ++line) {
        if (line > 1) text += L'\n';
        text.AppendFormat(L"L%d", line);
    }
    return text;
}

// A list that deletes the articles it holds.
struct ListOwner {
    CStList list;
    ~ListOwner() {
        // GetNext moves the position on before the article is deleted, and the list's own nodes
        // stay intact until the member is destroyed after this body. Whatever is still linked here
        // must have come from new.
        for (POSITION at = list.GetHeadPosition(); at;) delete static_cast<CArticle*>(list.GetNext(at));
    }
};

// The number of lines of each article of the list, in order.
std::vector<int> LinesOfEach(CStList& list) {
    std::vector<int> lines;
    for (POSITION at = list.GetHeadPosition(); at;) {
        lines.push_back(static_cast<CArticle*>(list.GetNext(at))->GetTextLines());
    }
    return lines;
}

// Blanks, tabs and the line feeds between lines stay. A text of nothing but line feeds ends up
// empty.
TEST(TrimNewlines, RemovesLineFeedsAtBothEndsOnly) {
    const struct {
        const wchar_t* text;
        const wchar_t* trimmed;
    } cases[] = {{L"\n\nA\nB\n\n", L"A\nB"}, {L"\nA\nB", L"A\nB"}, {L"\n\n\n", L""}, {L" A\t\n", L" A\t"},
                 {L"A", L"A"}};
    for (const auto& item : cases) {
        CString text(item.text);
        TrimNewlines(text);
        EXPECT_EQ(text, item.trimmed);
    }
}

// The rows left belong to the page already begun, and no piece may exceed the maximum. With 30
// rows left and at most 20 lines, the first pieces are 20 and 10 lines. With only 3 rows left, the
// article is not begun on that page and its first piece has the full 20 lines.
struct SplitCase {
    int lines;
    int rowsPerPage;
    int rowsLeft;
    int maxLines;
    std::vector<int> pieces;
};

class SplitArticle : public ::testing::TestWithParam<SplitCase> {};

// The articles before and after the split one show that the pieces take its exact place and that
// its neighbours stay untouched.
TEST_P(SplitArticle, GivesPiecesThatFitThePages) {
    const SplitCase& split = GetParam();
    ListOwner owner;
    auto before = std::make_unique<CArticle>();
    before->m_strPos = L"before";
    owner.list.AddTail(before.release());
    // This pointer keeps ownership, unlike the two neighbours that are released to the list.
    // SplitArticle unlinks the article without deleting it, so its text can still be compared
    // below. Were it still linked at the end, it would be deleted twice.
    auto article = std::make_unique<CArticle>();
    article->m_strText = NumberedLines(split.lines);
    POSITION position = owner.list.AddTail(article.get());
    auto after = std::make_unique<CArticle>();
    after->m_strPos = L"after";
    owner.list.AddTail(after.release());

    const int pieces = owner.list.SplitArticle(position, split.rowsPerPage, split.rowsLeft, split.maxLines);

    EXPECT_EQ(pieces, static_cast<int>(split.pieces.size()));
    // The neighbours have empty texts, which count as one line each; hence the 1 at both ends.
    std::vector<int> expected = {1};
    expected.insert(expected.end(), split.pieces.begin(), split.pieces.end());
    expected.push_back(1);
    EXPECT_EQ(LinesOfEach(owner.list), expected);
    // SplitArticle changes the position it is given: afterwards it stands at the first piece,
    // where the loop below starts. The old node is gone from the list.
    ASSERT_NE(position, nullptr);
    // The pieces hold the text's lines in order, none lost or repeated.
    CString joined;
    for (POSITION at = position; at;) {
        const auto* piece = static_cast<CArticle*>(owner.list.GetNext(at));
        if (piece->m_strPos == L"after") break;
        if (!joined.IsEmpty()) joined += L'\n';
        joined += piece->m_strText;
    }
    // Each cut swallows the line feed between two pieces, so joining them with one line feed gives
    // back the whole text.
    EXPECT_EQ(joined, article->m_strText);
    EXPECT_EQ(owner.list.Find(article.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PageSizes, SplitArticle,
                         ::testing::Values(SplitCase{25, 10, 10, 20, {10, 10, 5}},
                                           SplitCase{45, 40, 30, 20, {20, 10, 10, 5}},
                                           SplitCase{45, 40, 3, 20, {20, 20, 5}},
                                           SplitCase{25, 40, 40, 20, {20, 5}},
                                           SplitCase{7, 40, 40, 20, {7}}),
                         [](const auto& test) {
                             const SplitCase& split = test.param;
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, for example "45LinesPage40Left3". The maximum is 20 in
                             // each case and so is left out.
                             return std::to_string(split.lines) + "LinesPage" + std::to_string(split.rowsPerPage) +
                                    "Left" + std::to_string(split.rowsLeft);
                         });

TEST(SplitArticleEdges, PiecesKeepEveryOtherFieldAndAreTrimmed) {
    ListOwner owner;
    auto article = std::make_unique<CArticle>();
    article->m_strPos = L"12";
    article->m_dQuantity = 3;
    article->m_strUnit = L"m";
    // The outer line feeds would bring the count to 28 lines; trimming takes them off the pieces,
    // and the 25 real lines make two.
    article->m_strText = L"\n" + NumberedLines(25) + L"\n\n";
    article->m_strArticleNo = L"4711";
    article->m_dPrice = 2.5;
    article->m_dTotalPrice = 7.5;
    article->m_strCurrency = L"EUR";
    article->m_strAlt = L"other";
    POSITION position = owner.list.AddTail(article.get());
    EXPECT_EQ(owner.list.SplitArticle(position, 40, 40, 20), 2);
    for (POSITION at = owner.list.GetHeadPosition(); at;) {
        const auto* piece = static_cast<CArticle*>(owner.list.GetNext(at));
        EXPECT_EQ(piece->m_strPos, L"12");
        EXPECT_EQ(piece->m_dQuantity, 3);
        EXPECT_EQ(piece->m_strUnit, L"m");
        EXPECT_EQ(piece->m_strArticleNo, L"4711");
        EXPECT_EQ(piece->m_dPrice, 2.5);
        EXPECT_EQ(piece->m_dTotalPrice, 7.5);
        EXPECT_EQ(piece->m_strCurrency, L"EUR");
        EXPECT_EQ(piece->m_strAlt, L"other");
        EXPECT_NE(piece->m_strText.Left(1), L"\n");
        EXPECT_NE(piece->m_strText.Right(1), L"\n");
    }
}

TEST(SplitArticleEdges, EmptyTextUnlinksTheArticleAndGivesNoPiece) {
    ListOwner owner;
    // An article on the stack works here only because the split unlinks it even when it gives no
    // piece. If it stayed in the list, ListOwner would delete an object that did not come from
    // new.
    CArticle article;
    POSITION position = owner.list.AddTail(&article);
    EXPECT_EQ(owner.list.SplitArticle(position, 40, 40, 20), 0);
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(owner.list.GetCount(), 0);
}

// A null position is accepted and leaves the list alone, so a caller need not test the result of a
// search first.
TEST(SplitArticleEdges, NoPositionGivesNoPiece) {
    CStList list;
    POSITION position = nullptr;
    EXPECT_EQ(list.SplitArticle(position, 40, 40, 20), 0);
}

}  // namespace
