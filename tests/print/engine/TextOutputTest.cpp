// Pages written as text: texts broken into lines and placed into the grid of
// character cells (alignment, hard cuts, line feeds, rectangles off the
// page), and a page's text objects laid into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/TextCanvas.h>

#include "GeneratedPages.h"

namespace {

using tresk::print::CTextCanvas;
using tresk::print::FindLineBreak;

// The rows of a canvas with their trailing blanks cut.
std::vector<std::wstring> Trimmed(const CTextCanvas& canvas) {
    std::vector<std::wstring> rows;
    for (std::wstring row : canvas.Rows()) {
        // For a row of blanks the search gives npos, and adding 1 wraps it to 0, so the whole row
        // is erased. The loop works on a copy of each row, so the canvas keeps its blanks.
        row.erase(row.find_last_not_of(L' ') + 1);
        rows.push_back(row);
    }
    return rows;
}

// The result is the length of the piece counted from start, not a position in the text: from 8 in
// "abc def ghi" it is 3, not 11. The blank or line feed at the break is not counted, so a caller
// has to step over it.
TEST(LineBreaks, FindsTheNextPiece) {
    struct Case {
        const wchar_t* text;
        int start;
        int width;
        int expected;
    } const cases[] = {
        {L"abc def ghi", 0, 7, 7},   // the blank at the width's end
        {L"abc def ghi", 8, 7, 3},   // the rest fits
        {L"abc def ghi", 0, 5, 3},   // back to the last blank within the width
        {L"ab\ncd", 0, 9, 2},        // a line feed within the width
        {L"abcdef\ng", 0, 3, 3},     // a line feed beyond it does not count
        {L"abcdefghij", 0, 4, 4},    // a long word cut hard
        {L"abc", 0, -5, 0},          // a negative width is none
        {L" abc", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const CString text(c.text);
        EXPECT_EQ(FindLineBreak(text, c.start, c.width, text.GetLength()), c.expected)
            << testing::PrintToString(std::wstring(c.text)) << " from " << c.start << " in " << c.width;
    }
}

// The rectangle is in cells, with right and bottom exclusive, and alignment is 0 for left, 1 for
// centred and 2 for right. In the centred case the box is 9 columns wide from column 2, so "abc
// def" gets (9 - 7) / 2 = 1 blank and starts at column 3, while "ghi" gets 3 and starts at column
// 5.
TEST(TextCanvasPlacement, BreaksAlignsAndCuts) {
    struct Case {
        const char* name;
        const wchar_t* text;
        int left, top, right, bottom, alignment;
        std::vector<std::wstring> rows;
    } const cases[] = {
        {"left", L"abc def ghi", 0, 0, 7, 4, 0, {L"abc def", L"ghi", L"", L""}},
        {"centred", L"abc def ghi", 2, 1, 11, 4, 1, {L"", L"   abc def", L"     ghi", L""}},
        {"right", L"ab cd", 0, 0, 4, 4, 2, {L"  ab", L"  cd", L"", L""}},
        {"hard cut", L"abcdefghij", 1, 0, 5, 4, 0, {L" abcd", L" efgh", L" ij", L""}},
        {"line feeds", L"a\n\nb", 0, 0, 5, 4, 0, {L"a", L"", L"b", L""}},
        {"bottom ends it", L"a b c d", 0, 1, 1, 3, 0, {L"", L"a", L"b", L""}},
        {"rows above the page take text", L"a b c", 0, -1, 1, 4, 0, {L"b", L"c", L"", L""}},
        {"left of the page starts at column 0", L"abcdef", -3, 0, 2, 4, 0, {L"ab", L"cd", L"ef", L""}},
        {"right left of left shows nothing", L"abc", 5, 0, 2, 4, 0, {L"", L"", L"", L""}},
        {"wholly left of the page", L"abc", -9, 0, -2, 4, 0, {L"", L"", L"", L""}},
    };
    for (const Case& c : cases) {
        // A row above the page still uses up its piece, which is why "a" is missing in that case.
        // Columns left of the page are different: they narrow the box before the text is broken,
        // so -3 to 2 leaves two columns and "abcdef" breaks into pairs.
        CTextCanvas canvas(12, 4);
        canvas.PlaceText(CString(c.text), c.left, c.top, c.right, c.bottom, c.alignment);
        EXPECT_EQ(Trimmed(canvas), c.rows) << c.name;
        // Trimmed cuts blanks off, so this separate check makes sure that no row became shorter
        // than the canvas.
        for (const std::wstring& row : canvas.Rows()) EXPECT_GE(row.size(), 12u) << c.name;
    }
}

TEST(TextCanvasPlacement, RowsGrowAndAPieceBeyondTheEndStops) {
    CTextCanvas canvas(4, 3);
    // The box reaches to column 8 on a canvas four wide, and the row grows to hold the text
    // instead of cutting it.
    canvas.PlaceText(CString(L"abcdef"), 2, 0, 8, 3, 0);
    EXPECT_EQ(canvas.Rows()[0], L"  abcdef");
    canvas.PlaceText(CString(L"xy z"), 6, 1, 8, 3, 0);
    EXPECT_EQ(canvas.Rows()[1], L"    ") << "column 6 lies beyond the row's end";
    EXPECT_EQ(canvas.Rows()[2], L"    ") << "the object's placement ended";

    // With no width the first call places nothing. The second starts at column 0, which is exactly
    // the end of an empty row, and that is still allowed: only a start beyond the end is refused.
    CTextCanvas empty(0, 2);
    empty.PlaceText(CString(L"abc"), 0, 0, 0, 2, 1);
    empty.PlaceText(CString(L"abc"), 0, 0, 3, 2, 1);
    EXPECT_EQ(empty.Rows(), (std::vector<std::wstring>{L"abc", L""}));
    // Negative sizes count as zero.
    EXPECT_EQ(CTextCanvas(-3, -1).RowCount(), 0);
}

// The cell a desktop context measures for "W" of the fixed-pitch font.
CSize MeasuredCell() {
    CDC dc;
    // This context is borrowed from the screen. It has to be detached and released below, because
    // the destructor of CDC would delete it instead.
    dc.Attach(GetDC(nullptr));
    // In a fixed-pitch font the width of "W" holds for every character, so one measurement gives
    // the whole grid.
    const HGDIOBJ previous = dc.SelectStockObject(ANSI_FIXED_FONT);
    const CSize cell = dc.GetTextExtent(CString(L"W"));
    dc.SelectObject(previous);
    ReleaseDC(nullptr, dc.Detach());
    return cell;
}

// Positions are given in cells and turned into page units with the measured cell, so the expected
// rows do not depend on the size of the font on the machine. The canvas behind AppendTextOutput is
// seen only through the lines it yields.
class PageTextOutput : public testing::Test {
protected:
    PRINTOBJ& AddText(const wchar_t* text, int column, int row, int columns, int rows) {
        auto* object = new PRINTOBJ;
        object->text = text;
        // The background is set to white because a text in the colour of its background is left
        // out, as the hidden object in the next test shows.
        object->backColor = RGB(255, 255, 255);
        object->rect = CRect(column * cell.cx, row * cell.cy, (column + columns) * cell.cx, (row + rows) * cell.cy);
        engine->m_page.objects.AddTail(object);
        return *object;
    }
    std::vector<std::wstring> Output() {
        CStringList lines;
        engine->AppendTextOutput(lines);
        std::vector<std::wstring> result;
        // GetNext moves the position on and makes it null after the last line, which ends the
        // loop.
        for (POSITION position = lines.GetHeadPosition(); position;) result.emplace_back(lines.GetNext(position).GetString());
        return result;
    }

    const CSize cell = MeasuredCell();
    std::unique_ptr<CPrintEngine> engine{CPrintEngine::newInstance(nullptr)};
};

TEST_F(PageTextOutput, PlacesTheTextObjectsOfThePage) {
    ASSERT_GT(cell.cx, 0);
    ASSERT_GT(cell.cy, 0);
    // Five and a half cells wide: the columns are cut.
    engine->m_sizePaper = CSize(20 * cell.cx + cell.cx / 2, 4 * cell.cy + cell.cy / 2);
    // The box covers columns 1 to 9. "abc def" is centred with one blank and starts at column 2,
    // "ghi" with three and starts at column 4.
    AddText(L"abc def ghi", 1, 0, 9, 3).align = 1;
    // A carriage return with its line feed makes one break and takes no cell. "left" shares row 1
    // with "ghi" from the other object, so placing one text must not wipe out its neighbour.
    AddText(L"left\r\nalone", 12, 1, 8, 2);
    PRINTOBJ& hidden = AddText(L"hidden", 0, 3, 9, 1);
    hidden.textColor = hidden.backColor = RGB(0, 0, 255);
    auto* line = new PRINTOBJ;
    line->type = PRINTOBJ_LINE;
    line->text = L"not a text";
    engine->m_page.objects.AddTail(line);

    // The half row at the bottom of the paper is dropped like the half column, which leaves four
    // rows. The last is empty because the hidden text was its only content.
    EXPECT_EQ(Output(), (std::vector<std::wstring>{L"  abc def", L"    ghi     left", L"            alone", L""}));
}

// The paper's height alone decides the number of rows. The first object lies wholly left of the
// page, and the second runs from column 3 back to column 1, so neither leaves any text.
TEST_F(PageTextOutput, APageOfNoWidthGivesEmptyRows) {
    engine->m_sizePaper = CSize(0, 2 * cell.cy);
    AddText(L"abc", -4, 0, 2, 1);
    AddText(L"def", 3, 1, -2, 1);
    EXPECT_EQ(Output(), (std::vector<std::wstring>{L"", L""}));
}

// Pages as generation leaves them, one text object each.
class TextFileOutput : public PageTextOutput {
protected:
    void SetUp() override { engine->m_sizePaper = CSize(10 * cell.cx, 2 * cell.cy); }
    // Members of a derived class are destroyed before those of its base, so the engine would
    // otherwise outlive the generated pages and their folder.
    void TearDown() override { engine.reset(); }
    void AddPage(const wchar_t* text) {
        // The text starts one cell in and one row down, so each page is written as an empty row
        // followed by a row with a leading blank.
        const auto object = tresk::testing::TextObject(text, CRect(cell.cx, cell.cy, 9 * cell.cx, 2 * cell.cy));
        pages.Add(*engine, {object.get()});
    }

    tresk::testing::GeneratedPages pages;
    // This reference points into pages and therefore has to be declared after it.
    tresk::testing::ScratchFolder& scratch = pages.Scratch();
};

TEST_F(TextFileOutput, WritesANewFileWithAMarkAndAppendsWithout) {
    AddPage(L"f\u00FCr");
    AddPage(L"two");
    engine->m_nCurPage = 1;
    const CString path = scratch.Path("out.txt");
    ASSERT_TRUE(engine->OutputToTextFileChecked(path, 1)) << "a missing file is written anew";
    EXPECT_EQ(scratch.Read("out.txt"), "\xEF\xBB\xBF\r\n f\xC3\xBCr\r\n\r\n two\r\n");
    EXPECT_EQ(engine->m_aTempFiles.GetSize(), 0) << "the engine is reset";
    EXPECT_EQ(engine->m_bTextOutput, 0);

    AddPage(L"three");
    // The output before this reset the engine, so the count is set by hand for the one page added
    // since.
    engine->m_nPageCount = 1;
    engine->OutputToTextFile(path, 1);
    EXPECT_EQ(scratch.Read("out.txt"), "\xEF\xBB\xBF\r\n f\xC3\xBCr\r\n\r\n two\r\n\r\n three\r\n");

    AddPage(L"four");
    engine->m_nPageCount = 1;
    // With 0 the file is replaced: the earlier pages are gone and the mark is written again.
    ASSERT_TRUE(engine->OutputToTextFileChecked(path, 0));
    EXPECT_EQ(scratch.Read("out.txt"), "\xEF\xBB\xBF\r\n four\r\n");
}

TEST_F(TextFileOutput, AFileThatCannotBeWrittenIsReportedAndTheEngineStillReset) {
    AddPage(L"lost");
    // The output also has to cope with an engine that has no current page.
    engine->m_nCurPage = -1;
    // The file cannot be created because its folder does not exist. The temporary files must be
    // given up even so, or the next run would start with the pages of the failed one.
    EXPECT_FALSE(engine->OutputToTextFileChecked(scratch.Path("missing/out.txt"), 0));
    EXPECT_EQ(engine->m_aTempFiles.GetSize(), 0);
    scratch.Write("kept.txt", "old");
    // Without the right to write, opening the existing file fails, and its old content must come
    // through untouched.
    std::filesystem::permissions(scratch.Native("kept.txt"), std::filesystem::perms::owner_read);
    // The failed output has already discarded its page, so the second attempt needs a new one.
    AddPage(L"lost");
    engine->m_nPageCount = 1;
    EXPECT_FALSE(engine->OutputToTextFileChecked(scratch.Path("kept.txt"), 1));
    EXPECT_EQ(scratch.Read("kept.txt"), "old");
}

}  // namespace
