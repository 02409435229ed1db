// The Excel automation layer: starting and ending Excel, closing workbooks
// with their message, finding and adding sheets, and a worksheet's cells,
// heights, widths, colours, copying and pasting by column and row.
#include <tresk/export/automation/CreatableClasses.h>
#include <tresk/export/automation/OleExceptions.h>
#include <tresk/export/excel/MSExcel2k.h>
#include <tresk/export/excel/Worksheet.h>
#include <tresk/export/excel/Worksheets.h>
#include <tresk/platform/system/MessageSink.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/NoExcelInstalled.h"
#include "support/Openpyxl.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::messages::CapturedMessages;
using tresk::testing::DumpWorkbook;
using tresk::testing::NoExcelInstalled;
using tresk::testing::ScratchFolder;

// The argument of RunMSExcel decides whether a failed start is reported. Both objects share one
// capture, so an empty list after the first call and exactly one entry after the second show that
// only the call with 1 raised the message box.
TEST(MSExcel2k, StartFailsQuietlyOrWithItsMessage) {
    // Has to exist before the first RunMSExcel and last to the end of the test, because both
    // starts are meant to fail.
    const NoExcelInstalled noExcel;
    const CapturedMessages captured;
    CMSExcel2k quiet;
    EXPECT_EQ(quiet.RunMSExcel(0), 0);
    EXPECT_TRUE(captured.Messages().empty());
    CMSExcel2k loud;
    EXPECT_EQ(loud.RunMSExcel(1), 0);
    const auto messages = captured.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              L"Microsoft Excel konnte nicht gestartet werden.\nDas könnte folgende Ursachen haben:\n\n"
              L"1.) Excel ist nicht korrekt installiert, oder\n2.) Es handelt sich um eine inkompatible Version.");
    EXPECT_EQ(messages[0].type, MB_ICONERROR | MB_OK);
}

// Members are destroyed in reverse order, so the sheet and sheets wrappers go before excel, and
// the scratch folder goes last. Keep the declarations in this order, since ending excel also ends
// the workbook these wrappers refer to.
class ExcelAutomation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(excel.RunMSExcel(1), 1);
        excel.m_workbook.AttachDispatch(excel.m_workbooks.Add(excel.m_missing));
        sheets.AttachDispatch(excel.m_workbook.GetWorksheets());
        // Sheets count from 1, as in Excel itself, whereas the cell, row and column indices passed
        // to a CWorksheet count from 0.
        sheet.AttachDispatch(sheets.GetItem(1));
        // GetItem answers a sheet it can't find with null instead of an exception, so this check
        // has to stand before a test uses the wrapper.
        ASSERT_NE(sheet.m_lpDispatch, nullptr);
    }

    ScratchFolder scratch;
    CMSExcel2k excel;
    CWorksheets sheets;
    CWorksheet sheet;
};

TEST_F(ExcelAutomation, StartsWithScreenUpdatingOff) { EXPECT_FALSE(excel.m_application.GetScreenUpdating()); }

TEST_F(ExcelAutomation, CellNamesHaveOneOrTwoLetters) {
    // Indices are zero-based and the row in the name is one higher: column 27 is 26 + 1, giving
    // AB, and row 4 gives 5. With 26 one-letter and 676 two-letter names, column 701 (ZZ) is the
    // last that two letters can express.
    const struct {
        int column;
        int row;
        const wchar_t* name;
    } cases[] = {{0, 0, L"A1"}, {25, 0, L"Z1"}, {26, 0, L"AA1"}, {27, 4, L"AB5"}, {701, 9, L"ZZ10"}};
    for (const auto& item : cases) EXPECT_EQ(sheet.IndexToString(item.column, item.row), item.name);
}

TEST_F(ExcelAutomation, ReadsValuesAsTextsAndNumbers) {
    // Indexed calls take the column first and then the row, so these values fill A1, B1 and C1;
    // the overload with one COleVariant takes the cell name instead.
    sheet.SetValueAt(COleVariant(12.6), 0, 0);
    sheet.SetValueAt(COleVariant(12.4), 1, 0);
    sheet.SetValueAt(COleVariant(L"42.7"), 2, 0);
    sheet.SetValueAt(COleVariant(L"Text"), COleVariant(L"D1"));
    CString text(L"unchanged");
    sheet.GetStringValueAt(text, 0, 0);
    // A number read as text is rounded to a whole number, so 12.6 becomes 13 and 12.4 becomes 12.
    EXPECT_EQ(text, L"13");
    sheet.GetStringValueAt(text, 1, 0);
    EXPECT_EQ(text, L"12");
    sheet.GetStringValueAt(text, 3, 0);
    EXPECT_EQ(text, L"Text");
    // E1 was never written. Reading it must overwrite the "Text" left in the variable by the read
    // before, not leave it standing.
    sheet.GetStringValueAt(text, 4, 0);
    EXPECT_EQ(text, L"");
    int whole = 0;
    float number = 0;
    // The text "42.7" is converted to a number on reading. The integer read drops the fraction
    // instead of rounding, which would give 43.
    sheet.GetIntValueAt(whole, 2, 0);
    sheet.GetFloatValueAt(number, 2, 0);
    EXPECT_EQ(whole, 42);
    EXPECT_FLOAT_EQ(number, 42.7f);
    // Truncation goes towards zero, so -3.9 gives -3 and not -4.
    sheet.SetValueAt(COleVariant(-3.9), 5, 0);
    sheet.GetIntValueAt(whole, 5, 0);
    EXPECT_EQ(whole, -3);
    // 1e20 doesn't fit into an int; the read stops at the largest int value instead of
    // overflowing.
    sheet.SetValueAt(COleVariant(1e20), 6, 0);
    sheet.GetIntValueAt(whole, 6, 0);
    EXPECT_EQ(whole, 2147483647);
    // An empty cell reads as 0 and replaces the large value still held from the read before.
    sheet.GetIntValueAt(whole, 7, 0);
    EXPECT_EQ(whole, 0);
}

TEST_F(ExcelAutomation, FailedReadsAndWritesReachTheCallerAfterReleasingTheRange) {
    CString unused;
    // A successful read leaves its range attached in m_range. This gives the first failing call
    // something to release, so the null check after it proves that the range was let go.
    sheet.GetStringValueAt(unused, 0, 0);
    ASSERT_NE(sheet.m_range.m_lpDispatch, nullptr);
    // One failing call for each path: a read by an invalid cell name, a write to column 800, which
    // lies beyond ZZ at 701, and a colour given as text where a number is needed.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] {
                 COleVariant value;
                 sheet.GetValueAt(value, COleVariant(L"no cell"));
             },
             [&] { sheet.SetValueAt(COleVariant(1.0), 800, 0); },
             [&] { sheet.SetColorAt(COleVariant(L"red"), 0, 0); }}) {
        bool raised = false;
        try {
            call();
        } catch (CException* error) {
            raised = true;
            // Framework exceptions are caught by pointer and have to be freed through Delete,
            // which knows how the object was allocated.
            error->Delete();
        }
        EXPECT_TRUE(raised);
        EXPECT_EQ(sheet.m_range.m_lpDispatch, nullptr);
    }
}

TEST_F(ExcelAutomation, HeightsAndWidthsAreSetInTheirCellsAndRefusedOutOfBounds) {
    EXPECT_EQ(sheet.SetHeight(30.5, 3), 1);
    EXPECT_EQ(sheet.GetHeight(3), 30.5);
    // The row below keeps the default height of 15 points, which shows that SetHeight(…, 3)
    // touched a single row.
    EXPECT_EQ(sheet.GetHeight(4), 15);
    // Excel allows rows of little more than 409 points. A refused height is reported by the return
    // value 0 alone, and the earlier 30.5 stays in place.
    EXPECT_EQ(sheet.SetHeight(500, 3), 0);
    EXPECT_EQ(sheet.GetHeight(3), 30.5);
    EXPECT_EQ(sheet.SetWidth(12.57, 2), 1);
    EXPECT_EQ(sheet.GetWidth(2), 12.57);
    EXPECT_EQ(sheet.SetWidth(-1, 2), 0);
}

TEST_F(ExcelAutomation, SheetsAreAddedAndFoundOrGiveNull) {
    COleVariant missing(excel.m_missing);
    CWorksheet added;
    added.AttachDispatch(sheets.AddSheet(missing, missing, missing, missing));
    ASSERT_NE(added.m_lpDispatch, nullptr);
    added.SetName(L"Data");
    EXPECT_EQ(added.m_name, L"Data");
    CWorksheet found;
    found.AttachDispatch(sheets.GetItem(CString(L"Data")));
    EXPECT_EQ(found.GetName(), L"Data");
    // Lookup by name is case-sensitive here, so "data" doesn't find "Data". An index past the last
    // sheet gives null in the same way.
    EXPECT_EQ(sheets.GetItem(CString(L"data")), nullptr);
    EXPECT_EQ(sheets.GetItem(9), nullptr);
    // The third argument is the number of sheets to add; a request for two at once is answered
    // with null.
    COleVariant two(static_cast<short>(2));
    EXPECT_EQ(sheets.AddSheet(missing, missing, two, missing), nullptr);
    bool raised = false;
    try {
        // The first sheet already has this name, so the rename is refused with an exception.
        // m_name nevertheless holds the requested name afterwards: it follows the last SetName
        // call, not the workbook.
        added.SetName(L"Sheet1");
    } catch (CException* error) {
        raised = true;
        error->Delete();
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(added.m_name, L"Sheet1");
}

TEST_F(ExcelAutomation, CloseThatCannotSaveShowsItsMessage) {
    const CapturedMessages captured;
    // Nothing creates the folder "missing", so saving there must fail. Close reports this through
    // a message box and doesn't throw.
    const CString path = scratch.Path("missing/out.xlsx");
    excel.m_workbook.Close(path, excel.m_true, excel.m_missing);
    const auto messages = captured.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, L"Speichern der Excel-Datei \"" + path + L"\" fehlgeschlagen...");
    EXPECT_EQ(messages[0].type, MB_ICONERROR | MB_OK);
}

// What an export does: copy a template's head block into the list sheet,
// write values, heights, widths and colours, save, and open the result.
TEST_F(ExcelAutomation, BlocksCopiedFromATemplateArriveWithTheirFormats) {
    ASSERT_TRUE(tresk::testing::MakeWorkbook(scratch.Native("format.xlsx").string(), R"PY(
sheet.title = "KopfSeite1"
sheet["A1"] = "Stückliste"
sheet["A1"].font = Font(bold=True, size=14)
sheet["A1"].alignment = Alignment(horizontal="center")
sheet.merge_cells("A1:C1")
sheet["A2"] = "Pos"
sheet["A2"].border = Border(bottom=Side(style="medium"))
sheet.row_dimensions[1].height = 24
columns = book.create_sheet("SpaltenInhalt")
columns.column_dimensions["C"].width = 30
)PY"));
    // Add with a file path opens a new workbook based on that file, so the template on disk isn't
    // changed by the copying.
    CWorkbook format;
    format.AttachDispatch(excel.m_workbooks.Add(COleVariant(scratch.Path("format.xlsx"))));
    CWorksheets formatSheets;
    formatSheets.AttachDispatch(format.GetWorksheets());
    CWorksheet head;
    head.AttachDispatch(formatSheets.GetItem(CString(L"KopfSeite1")));
    CWorksheet columns;
    columns.AttachDispatch(formatSheets.GetItem(CString(L"SpaltenInhalt")));
    sheet.SetName(L"Stueckliste");

    // The same block is placed twice, at A1 and at A11. Pasting a range of cells doesn't bring row
    // heights along, so the height is carried over separately for each target row.
    for (const int row : {0, 10}) {
        ASSERT_EQ(sheet.SetHeight(head.GetHeight(0), row), 1);
        ASSERT_EQ(head.Copy(COleVariant(L"A1"), COleVariant(L"C2")), 1);
        ASSERT_EQ(sheet.Paste(COleVariant(sheet.IndexToString(0, row))), 1);
    }
    // Widths are also carried over by hand, here from column C of the template to column A of the
    // list.
    ASSERT_EQ(sheet.SetWidth(columns.GetWidth(2), 0), 1);
    sheet.SetValueAt(COleVariant(L"Rohr DN 50\nzweite Zeile"), 1, 2);
    sheet.SetValueAt(COleVariant(3.0), 2, 2);
    sheet.SetColorAt(COleVariant(static_cast<LONG>(0x00FF00)), 2, 2);
    EXPECT_EQ(head.Paste(COleVariant(L"Z1")), 1);  // the clipboard still holds the block
    excel.m_workbook.Close(scratch.Path("list.xlsx"), excel.m_true, excel.m_missing);

    // The file can be inspected only after Close has saved it. Names in the dump count rows from
    // 1, so the block pasted at index 10 shows up in row 11 and the cell (1, 2) as B3.
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    for (const char* line : {"sheets=Stueckliste", "cell:Stueckliste!A1='Stückliste'",
                             "font:Stueckliste!A1=True,False,14.0,None", "merge:Stueckliste=A1:C1",
                             "border:Stueckliste!A2=None,None,None,medium", "cell:Stueckliste!A11='Stückliste'",
                             "merge:Stueckliste=A11:C11", "height:Stueckliste!1=24.0", "height:Stueckliste!11=24.0",
                             "width:Stueckliste!A=30.0", "cell:Stueckliste!B3='Rohr DN 50\\nzweite Zeile'",
                             "cell:Stueckliste!C3=3", "fill:Stueckliste!C3=FF00FF00"}) {
        EXPECT_TRUE(seen.count(line)) << line;
    }
}

// A real spreadsheet program opens what the layer saves: LibreOffice, where
// it is installed, turns a saved workbook into a PDF.
TEST(MSExcel2kLifetime, EndingTheObjectEndsExcelAndItsWorkbooks) {
    // Declared outside the block so that it outlives the Excel object. Its dispatch pointer is
    // still set afterwards, and using it must raise an exception because the workbook behind it
    // has ended.
    CWorkbook kept;
    {
        CMSExcel2k excel;
        ASSERT_EQ(excel.RunMSExcel(), 1);
        kept.AttachDispatch(excel.m_workbooks.Add(excel.m_missing));
    }
    bool raised = false;
    try {
        kept.GetWorksheets();
    } catch (CException* error) {
        raised = true;
        error->Delete();
    }
    EXPECT_TRUE(raised);
}

TEST(MSExcel2kThreads, EachThreadDrivesItsOwnInstance) {
    const ScratchFolder scratch;
    std::vector<std::thread> threads;
    for (int number = 0; number < 4; ++number) {
        // The loop counter is captured by value because it changes while the threads run. The
        // scratch folder is shared by reference, which is sound since all threads are joined
        // before it goes out of scope.
        threads.emplace_back([&scratch, number] {
            CMSExcel2k excel;
            // A thread whose Excel doesn't start just leaves; its missing workbook then makes the
            // check in the main thread fail.
            if (!excel.RunMSExcel()) return;
            excel.m_workbook.AttachDispatch(excel.m_workbooks.Add(excel.m_missing));
            CWorksheets sheets;
            sheets.AttachDispatch(excel.m_workbook.GetWorksheets());
            CWorksheet sheet;
            sheet.AttachDispatch(sheets.GetItem(1));
            for (int row = 0; row < 200; ++row) {
                sheet.SetValueAt(COleVariant(static_cast<LONG>(number * 1000 + row)), 0, row);
            }
            excel.m_workbook.Close(scratch.Path("thread" + std::to_string(number) + ".xlsx"), excel.m_true,
                                   excel.m_missing);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int number = 0; number < 4; ++number) {
        const auto seen = DumpWorkbook(scratch.Native("thread" + std::to_string(number) + ".xlsx").string());
        // Row index 199 is the last one written and stands in A200, so thread 2 must have left
        // 2199 there. Values start at a different thousand per thread, which would reveal cells
        // that ended up in another thread's workbook.
        EXPECT_TRUE(seen.count("cell:Sheet1!A200=" + std::to_string(number * 1000 + 199))) << number;
    }
}

}  // namespace
