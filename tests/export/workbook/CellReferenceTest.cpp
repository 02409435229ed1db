// Cell names in the A1 style, both ways, and the names that name no cell.
#include <tresk/export/workbook/CellReference.h>

#include <gtest/gtest.h>

namespace {

using tresk::workbook::CellAddress;
using tresk::workbook::CellRange;

// Addresses hold row and column counted from 0. The letters have no zero: AB is 1 * 26 + 2 = 28,
// so index 27, and after ZZ at 701 comes AAA at 702. The last case is the last cell of a sheet.
TEST(CellReference, NamesAndAddressesMatch) {
    const struct {
        const char* name;
        CellAddress cell;
    } cases[] = {{"A1", {0, 0}},         {"Z1", {0, 25}},          {"AA1", {0, 26}},
                 {"AB5", {4, 27}},       {"ZZ10", {9, 701}},       {"AAA1", {0, 702}},
                 {"XFD1048576", {1048575, 16383}}};
    for (const auto& item : cases) {
        EXPECT_EQ(tresk::workbook::CellName(item.cell), item.name);
        const auto parsed = tresk::workbook::ParseCellName(std::string_view(item.name));
        ASSERT_TRUE(parsed) << item.name;
        EXPECT_EQ(*parsed, item.cell) << item.name;
    }
}

// The $ marks are dropped, the corners of a range are put in order, and a range of one cell gets
// the plain cell name.
TEST(CellReference, ReadsAbsoluteMarksAndLowerCase) {
    EXPECT_EQ(tresk::workbook::ParseCellName(std::wstring_view(L"$b$3")), (CellAddress{2, 1}));
    EXPECT_EQ(tresk::workbook::ParseRangeName(std::wstring_view(L"C4:A1")), (CellRange{{0, 0}, {3, 2}}));
    EXPECT_EQ(tresk::workbook::RangeName({{0, 0}, {3, 2}}), "A1:C4");
    EXPECT_EQ(tresk::workbook::RangeName({{2, 1}, {2, 1}}), "B3");
}

TEST(CellReference, RefusesNamesOfNoCell) {
    // XFE and 1048577 lie one past the last column and row. The row of eleven nines exceeds 32
    // bits and must not wrap round to a valid one.
    for (const char* name : {"", "A", "1", "A0", "XFE1", "A1048577", "1A", "A1B", "AAAAA1", "A-1", "A1:", ":A1",
                             "A99999999999", "A1:B2:C3", "Ä1"}) {
        EXPECT_FALSE(tresk::workbook::ParseRangeName(std::string_view(name))) << name;
    }
}

}  // namespace
