// Splitting an article of the parts list into pieces that fit pages.
#include <tresk/export/partslist/StList.h>

#include <tresk/export/partslist/Article.h>
#include <tresk/export/partslist/TrimNewlines.h>

#include <algorithm>

namespace {

// Fewer free lines than this on a page send a piece to the next page.
constexpr int kFewestLinesOnPage = 5;

}  // namespace

int CStList::SplitArticle(POSITION& position, int rowsPerPage, int rowsLeft, int maxLines) {
    if (!position) return 0;
    const CArticle& article = *static_cast<CArticle*>(GetAt(position));
    int available = rowsLeft >= kFewestLinesOnPage ? rowsLeft : rowsPerPage;
    int limit = std::min(available, maxLines);
    POSITION last = position;
    POSITION first = nullptr;
    int pieces = 0;
    CString piece;
    int lineFeeds = 0;
    // Every field but the text, so that a piece does not copy the whole text first.
    CArticle fields(article);
    fields.m_strText.Empty();
    const auto finishPiece = [&]() {
        auto* copy = new CArticle(fields);
        copy->m_strText = piece;
        TrimNewlines(copy->m_strText);
        last = InsertAfter(last, copy);
        if (!first) first = last;
        ++pieces;
    };
    for (const wchar_t c : article.m_strText.View()) {
        if (c == L'\n') {
            ++lineFeeds;
            --available;
            if (lineFeeds == limit) {
                finishPiece();
                if (available < kFewestLinesOnPage) available = rowsPerPage;
                limit = std::min(available, limit);
                piece.Empty();
                lineFeeds = 0;
            }
        }
        // The line feed that ends a piece starts the next one, whose trim removes it.
        piece += c;
    }
    if (!piece.IsEmpty()) finishPiece();
    RemoveAt(position);
    position = first;
    return pieces;
}
