// Excel's object model on the in-process instance, through its dispatch
// drivers: workbooks from templates, sheets, values, copying and pasting
// between workbooks, selections, saving, and the automation errors of
// refused calls.
#include <tresk/export/automation/OleExceptions.h>
#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/objectmodel/Application.h>
#include <tresk/export/objectmodel/Interior.h>
#include <tresk/export/objectmodel/Range.h>
#include <tresk/export/objectmodel/Workbook.h>
#include <tresk/export/objectmodel/Workbooks.h>
#include <tresk/export/objectmodel/Worksheet.h>
#include <tresk/export/objectmodel/Worksheets.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "support/Openpyxl.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::DumpWorkbook;
using tresk::testing::ScratchFolder;

// VT_ERROR with DISP_E_PARAMNOTFOUND is how automation marks an optional argument as left out.
const COleVariant kMissing(static_cast<LONG>(DISP_E_PARAMNOTFOUND), VT_ERROR);

// Whether `call` raises a framework exception (which it frees).
bool Raises(const std::function<void()>& call) {
    // Framework exceptions are thrown as pointers, so the catch names CException*, and Delete
    // frees the one caught. Exceptions of other types pass through and fail the test.
    try {
        call();
    } catch (CException* error) {
        error->Delete();
        return true;
    }
    return false;
}

class ExcelObjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps gtest from running the test body, which could do nothing
        // without the application.
        ASSERT_TRUE(application.CreateDispatch(L"Excel.Application"));
        workbooks.AttachDispatch(application.GetWorkbooks());
    }

    Workbook AddBlank() { return Workbook(workbooks.Add(kMissing)); }
    Worksheet SheetOf(Workbook& book, const COleVariant& index) {
        Worksheets sheets(book.GetWorksheets());
        return Worksheet(sheets.GetItem(index));
    }
    static Range RangeOf(Worksheet& sheet, const wchar_t* cells) {
        return Range(sheet.GetRange(COleVariant(cells), kMissing));
    }
    static COleVariant ValueOf(Worksheet& sheet, const wchar_t* cell) {
        COleVariant value;
        // GetValue hands back a plain VARIANT that its receiver must clear. Attach moves it into
        // the COleVariant, whose destructor does that; it needs a named variable because it
        // empties its source.
        VARIANT read = RangeOf(sheet, cell).GetValue();
        value.Attach(read);
        return value;
    }

    ScratchFolder scratch;
    Application application;
    Workbooks workbooks;
};

TEST_F(ExcelObjectModel, BlankWorkbookHasOneSheet) {
    Workbook book = AddBlank();
    Worksheets sheets(book.GetWorksheets());
    EXPECT_EQ(sheets.GetCount(), 1);
    EXPECT_EQ(Worksheet(sheets.GetItem(COleVariant(static_cast<short>(1)))).GetName(), L"Sheet1");
    EXPECT_EQ(workbooks.GetCount(), 1);
}

TEST_F(ExcelObjectModel, SheetsAreFoundByIndexAndByNameWithoutRegardToCase) {
    ASSERT_TRUE(tresk::testing::MakeWorkbook(scratch.Native("t.xlsx").string(),
                                             "sheet.title = 'Sheet1'\nbook.create_sheet('Data')"));
    Workbook book(workbooks.Add(COleVariant(scratch.Path("t.xlsx"))));
    Worksheets sheets(book.GetWorksheets());
    EXPECT_EQ(Worksheet(sheets.GetItem(COleVariant(L"DATA"))).GetName(), L"Data");
    // GetItem matches names without regard to case, but GetItemIdx wants the exact spelling and
    // gives 0xFFFF for a name it does not find. Sheets count from 1.
    EXPECT_EQ(sheets.GetItemIdx(L"Data"), 2);
    EXPECT_EQ(sheets.GetItemIdx(L"data"), 0xFFFF);
    EXPECT_TRUE(Raises([&] { sheets.GetItem(COleVariant(static_cast<short>(3))); }));
    EXPECT_TRUE(Raises([&] { sheets.GetItem(COleVariant(L"Missing")); }));
}

TEST_F(ExcelObjectModel, AddedSheetsGoBeforeTheActiveOneOrWhereAsked) {
    Workbook book = AddBlank();
    Worksheets sheets(book.GetWorksheets());
    // With neither a before nor an after sheet given, the new one goes in front of the active
    // sheet, so Sheet2 stands before Sheet1.
    Worksheet second(sheets.Add(kMissing, kMissing, kMissing, kMissing));
    EXPECT_EQ(second.GetName(), L"Sheet2");
    COleVariant after;
    after.vt = VT_DISPATCH;
    // The variant is filled by hand and takes over the reference that GetItem returns; its
    // destructor releases it.
    after.pdispVal = sheets.GetItem(COleVariant(L"Sheet1"));
    Worksheet third(sheets.Add(kMissing, after, kMissing, kMissing));
    std::wstring order;
    for (short index = 1; index <= sheets.GetCount(); ++index) {
        order += Worksheet(sheets.GetItem(COleVariant(index))).GetName().GetString();
        order += L' ';
    }
    EXPECT_EQ(order, L"Sheet2 Sheet1 Sheet3 ");
    // Adding is limited to one sheet per call, so a count of 2 raises.
    EXPECT_TRUE(Raises([&] { sheets.Add(kMissing, kMissing, COleVariant(static_cast<short>(2)), kMissing); }));
}

TEST_F(ExcelObjectModel, SheetNamesFollowTheRules) {
    Workbook book = AddBlank();
    Worksheets sheets(book.GetWorksheets());
    Worksheet first(sheets.GetItem(COleVariant(static_cast<short>(1))));
    Worksheet second(sheets.Add(kMissing, kMissing, kMissing, kMissing));
    first.SetName(L"Stückliste");
    EXPECT_EQ(first.GetName(), L"Stückliste");
    // Refused are an empty name, forbidden characters, apostrophes at the ends, 32 characters
    // where 31 is the limit, and a name already taken. Names are compared without regard to case,
    // also beyond ASCII: "STÜCKLISTE" clashes with "Stückliste".
    for (const wchar_t* refused : {L"", L"a/b", L"why?", L"[x]", L"'quoted'", L"STÜCKLISTE",
                                   L"a name of thirty-two characters!"}) {
        EXPECT_TRUE(Raises([&] { second.SetName(refused); })) << refused;
    }
    EXPECT_FALSE(Raises([&] { second.SetName(L"a name of thirty-one characters"); }));
}

TEST_F(ExcelObjectModel, ValuesKeepTheirKind) {
    Workbook book = AddBlank();
    Worksheet sheet = SheetOf(book, COleVariant(static_cast<short>(1)));
    RangeOf(sheet, L"A1").SetValue(COleVariant(L"=1+1"));
    RangeOf(sheet, L"A2").SetValue(COleVariant(L"42"));
    RangeOf(sheet, L"A3").SetValue(COleVariant(static_cast<LONG>(42)));
    RangeOf(sheet, L"A4").SetValue(COleVariant(L""));
    RangeOf(sheet, L"B1:C2").SetValue(COleVariant(2.5));
    // Text that looks like a formula or a number stays text: "=1+1" is not computed and "42" does
    // not become a number. The integer 42 comes back as the double 42.0.
    EXPECT_TRUE(ValueOf(sheet, L"A1") == COleVariant(L"=1+1"));
    EXPECT_TRUE(ValueOf(sheet, L"A2") == COleVariant(L"42"));
    EXPECT_TRUE(ValueOf(sheet, L"A3") == COleVariant(42.0));
    // Setting an empty string leaves the cell without a value, so it does not read back as an
    // empty text.
    EXPECT_EQ(ValueOf(sheet, L"A4").vt, VT_EMPTY);
    EXPECT_TRUE(ValueOf(sheet, L"C2") == COleVariant(2.5));
    // One value set on a block goes into its cells, as C2 shows, but reading a block of several
    // cells raises. So does asking for row 0, because rows count from 1.
    EXPECT_TRUE(Raises([&] { RangeOf(sheet, L"B1:C2").GetValue(); }));
    EXPECT_TRUE(Raises([&] { RangeOf(sheet, L"B0"); }));
}

TEST_F(ExcelObjectModel, RowHeightsAndColumnWidthsHaveTheirBounds) {
    Workbook book = AddBlank();
    Worksheet sheet = SheetOf(book, COleVariant(static_cast<short>(1)));
    Range rows = RangeOf(sheet, L"A2:A3");
    // Excel allows row heights up to 409.5 points and column widths up to 255 characters; the
    // refused 409.75 and 256 lie just beyond.
    rows.SetRowHeight(COleVariant(409.5));
    COleVariant height;
    VARIANT read = rows.GetRowHeight();
    height.Attach(read);
    EXPECT_TRUE(height == COleVariant(409.5));
    EXPECT_TRUE(Raises([&] { rows.SetRowHeight(COleVariant(409.75)); }));
    EXPECT_TRUE(Raises([&] { rows.SetRowHeight(COleVariant(-1.0)); }));
    // Row 1 still has the default height and row 2 has 409.5, so there is no common value to
    // return and the read gives VT_NULL.
    Range mixed = RangeOf(sheet, L"A1:A2");
    read = mixed.GetRowHeight();
    height.Attach(read);
    EXPECT_EQ(height.vt, VT_NULL);
    Range column = RangeOf(sheet, L"C1");
    read = column.GetColumnWidth();
    height.Attach(read);
    EXPECT_TRUE(height == COleVariant(8.43));
    column.SetColumnWidth(COleVariant(19.29));
    read = column.GetColumnWidth();
    height.Attach(read);
    EXPECT_TRUE(height == COleVariant(19.29));
    EXPECT_TRUE(Raises([&] { column.SetColumnWidth(COleVariant(256.0)); }));
}

TEST_F(ExcelObjectModel, CopiedCellsPasteIntoAnotherWorkbookWithTheirFormats) {
    ASSERT_TRUE(tresk::testing::MakeWorkbook(scratch.Native("format.xlsx").string(), R"PY(
sheet.title = "Kopf"
sheet["A1"] = "Title"
sheet["A1"].font = Font(bold=True, italic=True, size=18, name="Arial")
sheet["A1"].fill = PatternFill("solid", fgColor="FFCC00")
sheet["B2"] = 3.5
sheet["B2"].border = Border(left=Side(style="thin"), bottom=Side(style="double"))
sheet["B2"].number_format = "0.0"
sheet.merge_cells("A1:C1")
)PY"));
    Workbook format(workbooks.Add(COleVariant(scratch.Path("format.xlsx"))));
    Workbook output = AddBlank();
    Worksheet head = SheetOf(format, COleVariant(L"Kopf"));
    Worksheet list = SheetOf(output, COleVariant(static_cast<short>(1)));
    // The copied B2 will land on this cell, so the value must be gone after the paste.
    RangeOf(list, L"B5").SetValue(COleVariant(L"replaced"));

    head.Activate();
    Range(head.GetRange(COleVariant(L"A1"), COleVariant(L"C2"))).Copy(kMissing);
    // Pasting needs the target sheet to be active, while the copy was made with the source active.
    // The copied cells survive both this refused paste and the change of the active workbook.
    EXPECT_TRUE(Raises([&] { list.Paste(kMissing, kMissing); }));  // not the active sheet
    list.Activate();
    // A4 is the top left corner for the 2 rows and 3 columns of A1:C2. They land in A4:C5, which
    // moves the merge A1:C1 to A4:C4, and the paste leaves that whole block selected.
    RangeOf(list, L"A4").Select();
    list.Paste(kMissing, kMissing);
    // Excel colours hold red in the low byte, so 0x0000FF is red; openpyxl shows it as FFFF0000,
    // with the alpha byte in front.
    Interior(RangeOf(list, L"C5").GetInterior()).SetColor(COleVariant(static_cast<LONG>(0x0000FF)));
    output.SaveAs(COleVariant(scratch.Path("out.xlsx")), kMissing, kMissing, kMissing, kMissing, kMissing, 1, kMissing,
                  kMissing, kMissing, kMissing);

    const auto seen = DumpWorkbook(scratch.Native("out.xlsx").string());
    for (const char* line : {"cell:Sheet1!A4='Title'", "font:Sheet1!A4=True,True,18.0,Arial", "fill:Sheet1!A4=00FFCC00",
                             "cell:Sheet1!B5=3.5", "border:Sheet1!B5=thin,None,None,double", "format:Sheet1!B5=0.0",
                             "merge:Sheet1=A4:C4", "fill:Sheet1!C5=FFFF0000", "selection:Sheet1=A4:C5"}) {
        EXPECT_TRUE(seen.count(line)) << line;
    }
    EXPECT_FALSE(seen.count("cell:Sheet1!B5='replaced'"));
}

TEST_F(ExcelObjectModel, SelectingNeedsTheActiveSheet) {
    Workbook first = AddBlank();
    Worksheet sheet = SheetOf(first, COleVariant(static_cast<short>(1)));
    // The new workbook becomes the active one and stays open although its driver is dropped at
    // once, so `sheet` is no longer active.
    AddBlank();
    EXPECT_TRUE(Raises([&] { RangeOf(sheet, L"B2").Select(); }));
    sheet.Activate();
    EXPECT_FALSE(Raises([&] { RangeOf(sheet, L"B2").Select(); }));
}

TEST_F(ExcelObjectModel, ClosingSavesWhenAskedAndEndsTheWorkbook) {
    Workbook book = AddBlank();
    Worksheet sheet = SheetOf(book, COleVariant(static_cast<short>(1)));
    RangeOf(sheet, L"A1").SetValue(COleVariant(L"kept"));
    // The first argument asks for saving and the second names the file, as a new workbook has none
    // yet.
    book.Close(COleVariant(static_cast<short>(1), VT_BOOL), COleVariant(scratch.Path("closed.xlsx")), kMissing);
    EXPECT_TRUE(DumpWorkbook(scratch.Native("closed.xlsx").string()).count("cell:Sheet1!A1='kept'"));
    EXPECT_EQ(workbooks.GetCount(), 0);
    // The drivers outlive the workbook they refer to, so calls through them have to raise.
    EXPECT_TRUE(Raises([&] { RangeOf(sheet, L"A1"); }));
    EXPECT_TRUE(Raises([&] { book.GetWorksheets(); }));

    Workbook discarded = AddBlank();
    // With saving turned off the path is ignored.
    discarded.Close(COleVariant(static_cast<short>(0), VT_BOOL), COleVariant(scratch.Path("never.xlsx")), kMissing);
    EXPECT_FALSE(scratch.Exists("never.xlsx"));
}

TEST_F(ExcelObjectModel, FailedSaveLeavesTheOldFileAndTheWorkbookOpen) {
    scratch.Write("old.xlsx", "old content");
    ASSERT_EQ(::chmod(scratch.Native("old.xlsx").c_str(), 0444), 0);
    Workbook book = AddBlank();
    EXPECT_TRUE(Raises([&] {
        book.Close(COleVariant(static_cast<short>(1), VT_BOOL), COleVariant(scratch.Path("old.xlsx")), kMissing);
    }));
    EXPECT_EQ(scratch.Read("old.xlsx"), "old content");
    // A save that fails inside Close must also stop the closing, or the unsaved contents would be
    // lost.
    EXPECT_EQ(workbooks.GetCount(), 1);
    EXPECT_TRUE(Raises([&] {
        book.SaveAs(COleVariant(scratch.Path("missing/folder.xlsx")), kMissing, kMissing, kMissing, kMissing, kMissing,
                    1, kMissing, kMissing, kMissing, kMissing);
    }));
}

TEST_F(ExcelObjectModel, SavingRefusesPasswordsAndOtherFormats) {
    Workbook book = AddBlank();
    const COleVariant path(scratch.Path("protected.xlsx"));
    EXPECT_TRUE(Raises([&] {
        book.SaveAs(path, kMissing, COleVariant(L"secret"), kMissing, kMissing, kMissing, 1, kMissing, kMissing,
                    kMissing, kMissing);
    }));
    EXPECT_TRUE(Raises([&] {
        book.SaveAs(path, COleVariant(static_cast<LONG>(56)), kMissing, kMissing, kMissing, kMissing, 1, kMissing,
                    kMissing, kMissing, kMissing);
    }));
    // Both refused calls used this path, so it has to be checked before the accepted call below
    // creates the file.
    EXPECT_FALSE(scratch.Exists("protected.xlsx"));
    book.SaveAs(path, COleVariant(static_cast<LONG>(51)), COleVariant(L""), kMissing, kMissing, kMissing, 1, kMissing,
                kMissing, kMissing, kMissing);
    EXPECT_TRUE(scratch.Exists("protected.xlsx"));
}

TEST_F(ExcelObjectModel, TemplateThatIsNoWorkbookIsRefused) {
    scratch.Write("broken.xlsx", "not a workbook");
    EXPECT_TRUE(Raises([&] { workbooks.Add(COleVariant(scratch.Path("broken.xlsx"))); }));
    EXPECT_TRUE(Raises([&] { workbooks.Add(COleVariant(scratch.Path("missing.xlsx"))); }));
    // A refused template must not leave a half-open workbook in the collection.
    EXPECT_EQ(workbooks.GetCount(), 0);
}

TEST_F(ExcelObjectModel, QuitEndsEveryObject) {
    Workbook book = AddBlank();
    application.SetDisplayAlerts(FALSE);
    EXPECT_FALSE(application.GetDisplayAlerts());
    // Quit also ends the objects that drivers still hold: the workbook, the collection and the
    // application each raise afterwards. The alerts setting is therefore tested before it.
    application.Quit();
    EXPECT_TRUE(Raises([&] { book.GetWorksheets(); }));
    EXPECT_TRUE(Raises([&] { workbooks.Add(kMissing); }));
    EXPECT_TRUE(Raises([&] { application.GetScreenUpdating(); }));
}

TEST(ExcelDrivers, WithoutAnObjectRaiseTheAutomationError) {
    // A default-constructed driver has no dispatch pointer, and a call through it raises a
    // framework exception that callers can catch.
    Range range;
    EXPECT_TRUE(Raises([&] { range.GetValue(); }));
    Worksheet sheet;
    EXPECT_TRUE(Raises([&] { sheet.GetName(); }));
}

}  // namespace
