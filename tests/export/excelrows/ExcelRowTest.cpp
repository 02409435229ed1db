// CExcelCell, CExcelRow and CExcelRowArray: typed values, merging cells by
// name, splitting rows at a line count, and the owning arrays' bounds.
#include <tresk/export/excelrows/ExcelCell.h>
#include <tresk/export/excelrows/ExcelRow.h>
#include <tresk/platform/base/Exceptions.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The expectation reports a cell that holds no text, which would otherwise pass for one holding an
// empty string.
CString TextOf(const CExcelCell* cell) {
    CString text;
    EXPECT_TRUE(cell->getValue(text));
    return text;
}

TEST(ExcelCell, KindsValuesAndLines) {
    const CExcelCell none;
    EXPECT_EQ(none.getType(), -1);
    // An empty string given to the constructor makes a named but empty cell of type 0, while
    // setValue with the same string further down makes a text cell of type 4.
    const CExcelCell emptyText(L"Text", CString());
    EXPECT_EQ(emptyText.getType(), 0);
    CExcelCell cell(L"Menge", 7);
    EXPECT_EQ(cell.getType(), 1);
    double number = 2.5;
    // Reading as another kind fails without converting the 7, and the caller's variable keeps its
    // 2.5.
    EXPECT_FALSE(cell.getValue(number));
    EXPECT_EQ(number, 2.5);
    int integer = 0;
    EXPECT_TRUE(cell.getValue(integer));
    EXPECT_EQ(integer, 7);
    EXPECT_EQ(CExcelCell(L"f", 1.5F).getType(), 2);
    EXPECT_EQ(CExcelCell(L"d", 1.5).getType(), 3);

    cell.setValue(L"Text", CString());
    EXPECT_EQ(cell.getType(), 4);
    EXPECT_EQ(cell.getTextLines(), 1);
    cell.setValue(L"Text", CString(L"a\nb\n"));
    // Lines are counted as line feeds plus one, so the two feeds here give 3 although nothing
    // follows the last.
    EXPECT_EQ(cell.getTextLines(), 3);
    EXPECT_FALSE(cell.getValue(integer));
    // A cell's own text given back to it.
    cell.setValue(L"Text", TextOf(&cell));
    EXPECT_EQ(TextOf(&cell), CString(L"a\nb\n"));
    cell.setValue(L"Leer");
    EXPECT_EQ(cell.getType(), 0);
    EXPECT_EQ(cell.getTextLines(), 1);
}

TEST(ExcelRow, CellsOfTheSameNameMergeAndTheSecondStaysTheCallers) {
    CExcelRow row;
    EXPECT_EQ(row.getMaxTextLines(), 1);
    row.append(new CExcelCell(L"Text", CString(L"first")));
    // The row takes over a cell whose name is new to it, but from a cell that merges it takes just
    // the name and the value. The unique_ptr therefore still has to free this one.
    auto second = std::make_unique<CExcelCell>(L"TEXT", CString(L"one\ntwo"));
    row.append(second.get());
    auto empty = std::make_unique<CExcelCell>(L"text");
    row.append(empty.get());  // an empty cell changes nothing
    ASSERT_EQ(row.GetSize(), 1);
    EXPECT_EQ(row.getAt(0)->getName(), CString(L"TEXT"));
    EXPECT_EQ(TextOf(row.getAt(0)), CString(L"one\ntwo"));
    EXPECT_EQ(row.getMaxTextLines(), 2);
    // An index past the end gives null, whereas a negative one throws.
    EXPECT_EQ(row.getAt(1), nullptr);
    EXPECT_THROW(row.getAt(-1), CInvalidArgException*);

    row.setNewSheet(CString(L'S', 40));
    EXPECT_TRUE(row.m_bNewSheet);
    // Excel allows 31 characters in a sheet name, so 9 of the 40 are cut off.
    EXPECT_EQ(row.m_strSheetName, CString(L'S', 31));
    EXPECT_FALSE(row.isNewPage());
    EXPECT_FALSE(row.isEmptyRow());
}

struct SplitCase {
    const wchar_t* text;
    const wchar_t* kept;
    const wchar_t* moved;
};

TEST(ExcelRow, SplitKeepsTheFirstLinesAndMovesTheRest) {
    const SplitCase cases[] = {
        {L"1\n2\n3\n4\n5", L"1\n2\n3", L"4\n5"},
        {L"1\n2", L"1\n2", L" "},        // fewer lines than the cut
        {L"1\n2\n3\n", L"1\n2\n3\n", L" "},  // the third line feed ends the text
        {L"1\n2\n3\n\n", L"1\n2\n3", L"\n"},
    };
    for (const SplitCase& test : cases) {
        SCOPED_TRACE(test.text);
        CExcelRow row;
        row.append(new CExcelCell(L"Text", CString(test.text)));
        row.append(new CExcelCell(L"Menge", 4.5));
        // The caller owns the returned row. It has a counterpart for each cell: the text carries
        // on after the third line feed, which belongs to neither part unless it ends the text, and
        // the number stays behind, leaving an empty cell of the same name.
        const std::unique_ptr<CExcelRow> rest(row.splitRow(3));
        EXPECT_EQ(TextOf(row.getAt(0)), CString(test.kept));
        double quantity = 0;
        EXPECT_TRUE(row.getAt(1)->getValue(quantity));
        EXPECT_EQ(quantity, 4.5);
        ASSERT_EQ(rest->GetSize(), 2);
        EXPECT_EQ(TextOf(rest->getAt(0)), CString(test.moved));
        EXPECT_EQ(rest->getAt(1)->getName(), CString(L"Menge"));
        EXPECT_EQ(rest->getAt(1)->getType(), 0);
        EXPECT_FALSE(rest->m_bNewPage || rest->m_bEmptyRow || rest->m_bNewSheet);
    }
}

TEST(ExcelRowArray, InsertsOnlyBeforeExistingRows) {
    CExcelRowArray rows;
    auto* first = new CExcelRow;
    rows.Add(first);
    auto extra = std::make_unique<CExcelRow>();
    EXPECT_FALSE(rows.insertAt(1, extra.get()));
    EXPECT_EQ(rows.GetSize(), 1);
    EXPECT_EQ(rows.getAt(1), nullptr);
    EXPECT_THROW(rows.getAt(-1), CInvalidArgException*);
    // Ownership passes with a successful insert, so the pointer is released here and was merely
    // lent to the refused call above.
    EXPECT_TRUE(rows.insertAt(0, extra.release()));
    ASSERT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(rows.getAt(1), first);
}

}  // namespace
