// The row-based export as a host uses it: template workbooks made by
// openpyxl, rows of named cells exported into a new workbook, and the saved
// workbook opened with openpyxl to see its sheets, cells, colours, heights,
// pages, heads and footers.
#include <tresk/export/excellist/ExcelListExport.h>
#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include <QCursor>
#include <QGuiApplication>
#include <QProgressBar>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/NoExcelInstalled.h"
#include "support/Openpyxl.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::messages::CapturedMessages;
using tresk::testing::DumpWorkbook;
using tresk::testing::ScratchFolder;
using tresk::ui::MessageBoxTarget;
using tresk::ui::ScopedMessageBoxTarget;

// A format template: one head row per head sheet ("Kopf1", "Kopf2"), one
// footer row ("Fuss"), four printable columns keyed POS, MENGE, TEXT and
// Info, three printable lines per page, lines of 15 points. The article row
// gives MENGE a number format and Info a text on a yellow fill.
const char* const kFormatTemplate = R"PY(
sheet.title = "KopfSeite1"
sheet["A1"] = "Kopf1"
sheet["B1"] = "Projekt $PROJ_NA"
sheet["C1"] = "Nr. $proj_nr vom $Proj_Da"
sheet.row_dimensions[1].height = 24
later = book.create_sheet("KopfFolgende")
later["A1"] = "Kopf2"
later["B1"] = "Fortsetzung $proj_na"
later.row_dimensions[1].height = 18
footer = book.create_sheet("Fussleiste")
footer["A1"] = "Fuss"
footer["B1"] = "Stand $proj_da"
footer.row_dimensions[1].height = 12
variables = book.create_sheet("Variablen")
for cell, value in (("C4", 1), ("C5", 4), ("C7", 1), ("C8", 1), ("C9", 3), ("C10", 3)):
    variables[cell] = value
columns = book.create_sheet("SpaltenInhalt")
for cell, key in (("C4", "POS"), ("D4", "MENGE"), ("E4", "TEXT"), ("F4", "Info")):
    columns[cell] = key
columns["D5"].number_format = "0.00"
columns["F5"] = "Vorgabe"
columns["F5"].fill = PatternFill("solid", fgColor="FFFFFF00")
columns.row_dimensions[5].height = 15
for column, width in (("C", 8), ("D", 12), ("E", 40), ("F", 10)):
    columns.column_dimensions[column].width = width
)PY";

// What the output sheet shows row by row: "H" and "h" the heads of page 1
// and of later pages, "F" a footer, "R3:2" the row whose POS is R3 taking 2
// lines, "+2" a continuation of 2 lines (its POS a blank), "-n" a row of n empty lines, "."
// a row of the sheet's own height.
const char* const kPagesScript = R"PY(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1])[sys.argv[2]]
heights = {row: d.height for row, d in sheet.row_dimensions.items() if d.height is not None}
last = max([cell.row for line in sheet.iter_rows() for cell in line if cell.value is not None] + list(heights) + [0])
tokens = []
for row in range(1, last + 1):
    first, text, height = sheet.cell(row, 1).value, sheet.cell(row, 3).value, heights.get(row)
    first = None if first == " " else first
    lines = "%g" % (height / 15) if height else "0"
    if first in ("Kopf1", "Kopf2", "Fuss"):
        tokens.append({"Kopf1": "H", "Kopf2": "h", "Fuss": "F"}[first])
    elif first is not None:
        tokens.append("%s:%s" % (first, lines))
    elif text is not None:
        tokens.append("+" + lines)
    elif height is None:
        tokens.append(".")
    else:
        tokens.append("-" + lines)
print(" ".join(tokens))
)PY";

// A row of the cells a test gives; the array it goes into owns it.
struct Cell {
    // Matched with the template's keys without regard to case: tests pass "pos", "Pos" and "TEXT"
    // for the keys POS and TEXT.
    const wchar_t* name;
    enum { kText, kInteger, kFloat, kDouble, kEmpty } kind;
    // Read for kText only, while number serves the three numeric kinds. Both have defaults, so a
    // numeric cell is written with an empty text in between, as in {L"Menge", Cell::kInteger, L"",
    // 12}.
    const wchar_t* text = L"";
    double number = 0;
};

// Turns the short cell descriptions into heap objects: the row takes each cell by append, and the
// returned row has to be added to a CExcelRowArray, which takes ownership of it.
CExcelRow* MakeRow(std::initializer_list<Cell> cells) {
    auto* row = new CExcelRow;
    for (const Cell& cell : cells) {
        switch (cell.kind) {
        case Cell::kText: {
            // A text cell also for an empty text.
            auto* text = new CExcelCell;
            text->setValue(cell.name, CString(cell.text));
            row->append(text);
            break;
        }
        // The casts pick the CExcelCell constructor, and with it the type of value that gets
        // exported; without them all three numeric kinds would go in as double.
        case Cell::kInteger: row->append(new CExcelCell(cell.name, static_cast<int>(cell.number))); break;
        case Cell::kFloat: row->append(new CExcelCell(cell.name, static_cast<float>(cell.number))); break;
        case Cell::kDouble: row->append(new CExcelCell(cell.name, cell.number)); break;
        // A cell with a name and no value differs from a missing one: it clears the template's
        // default in its column, whereas a column without a cell keeps that default.
        case Cell::kEmpty: row->append(new CExcelCell(cell.name)); break;
        }
    }
    return row;
}

// A data row at `pos` whose text has `lines` lines "Zeile 1", "Zeile 2", ...
CExcelRow* TextRow(const std::wstring& pos, int lines) {
    CString text;
    // The line break goes before each line but the first, so the text has exactly `lines` lines
    // and no trailing break that could count as another one.
    for (int line = 0; line < lines; ++line) text.AppendFormat(line ? L"\nZeile %d" : L"Zeile %d", line + 1);
    auto* row = new CExcelRow;
    row->append(new CExcelCell(L"Pos", CString(pos.c_str())));
    row->append(new CExcelCell(L"Text", text));
    return row;
}

// Carries no cells: the flag alone makes the export end the page.
CExcelRow* NewPageRow() {
    auto* row = new CExcelRow;
    row->m_bNewPage = true;
    return row;
}

CExcelRow* EmptyRow() {
    auto* row = new CExcelRow;
    row->m_bEmptyRow = true;
    return row;
}

CExcelRow* NewSheetRow(const CString& name) {
    auto* row = new CExcelRow;
    row->setNewSheet(name);
    return row;
}

// Rows from a short description: "R<n>" a data row of n lines, "P" a
// new-page row, "E" an empty row; data rows are named R1, R2, ...
void AddRows(CExcelRowArray& rows, const std::vector<std::string>& kinds) {
    // Counts data rows only and starts again at 1 in each call. The digit in the description is
    // the number of lines, not the name: {"R5", "R1"} gives R1 with five lines and R2 with one.
    int number = 0;
    for (const std::string& kind : kinds) {
        if (kind == "P") {
            rows.Add(NewPageRow());
        } else if (kind == "E") {
            rows.Add(EmptyRow());
        } else {
            rows.Add(TextRow(L"R" + std::to_wstring(++number), std::stoi(kind.substr(1))));
        }
    }
}

// Tests first call MakeTemplates, then Export, and then look at list.xlsx through Pages or
// DumpWorkbook. All files live in the scratch folder under fixed names, so a second round within a
// test overwrites the first.
class ExcelListExportTest : public ::testing::Test {
protected:
    // Writes the format template with `changes` and an output template of
    // two sheets, "Liste" and "Anhang".
    void MakeTemplates(const std::string& changes = {}) {
        // The changes run after the base script and can therefore override its cells or delete its
        // sheets. A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(tresk::testing::MakeWorkbook(scratch.Native("format.xlsx").string(), kFormatTemplate + changes));
        ASSERT_TRUE(tresk::testing::MakeWorkbook(scratch.Native("output.xlsx").string(), R"PY(
sheet.title = "Liste"
sheet["A1"] = "Vorlage"
book.create_sheet("Anhang")["A1"] = "Anhang"
)PY"));
    }

    // Uses a new exporter for each call, so nothing that an exporter remembers between exports
    // carries over. Tests that need one object for several calls make their own.
    bool Export(CExcelRowArray& rows, CExcelProjectInfo* info = nullptr, bool append = false) {
        CExcelListExport exporter;
        return exporter.doExport(rows, scratch.Path("list.xlsx"), L"Daten", scratch.Path("format.xlsx"),
                                 scratch.Path("output.xlsx"), pageCount, info, nullptr, append);
    }

    // Only the first output line is used. A script that fails, for instance because the sheet is
    // missing, gives "(unreadable)", which matches no expected page layout.
    std::string Pages(const char* sheet = "Daten") const {
        const auto run = tresk::testing::RunPython(kPagesScript, {scratch.Native("list.xlsx").string(), sheet});
        return run.status == 0 ? run.output.substr(0, run.output.find('\n')) : "(unreadable)";
    }

    static std::vector<std::wstring> Texts(const CapturedMessages& captured) {
        std::vector<std::wstring> texts;
        for (const auto& message : captured.Messages()) texts.emplace_back(message.text.GetString());
        return texts;
    }

    // Messages go to the sink also once a test has made a window.
    const ScopedMessageBoxTarget toSink{MessageBoxTarget::Sink};
    ScratchFolder scratch;
    // Handed to the export by reference. A successful export adds its pages to the value already
    // there instead of replacing it, so tests set it beforehand where the sum matters.
    int pageCount = 0;
};

TEST_F(ExcelListExportTest, WritesCellsByKeyWithTheTemplatesLook) {
    // Six lines per page leave room for all rows: 2 + 1 + 1 lines are used and the remaining 2
    // become the empty row before the footer.
    MakeTemplates("variables['C9'] = 6; variables['C10'] = 6");
    CExcelRowArray rows;
    rows.Add(MakeRow({{L"pos", Cell::kText, L"R1"},
                      {L"Menge", Cell::kInteger, L"", 12},
                      {L"TEXT", Cell::kText, L"Rohr DN 50\nverzinkt"}}));
    // The cell's own text replaces the default "Vorgabe" but keeps the yellow fill, as the fill
    // belongs to the template's article row.
    rows.Add(MakeRow({{L"Pos", Cell::kText, L"R2"},
                      {L"Menge", Cell::kDouble, L"", 2.5},
                      {L"Text", Cell::kText, L""},
                      {L"Info", Cell::kText, L"eigene"}}));
    rows.Add(MakeRow({{L"Pos", Cell::kText, L"R3"}, {L"Menge", Cell::kFloat, L"", 0.25}, {L"Info", Cell::kEmpty}}));
    // The template spells its placeholders $PROJ_NA, $proj_nr and $Proj_Da on purpose; these
    // values must reach all of them whatever the case.
    CExcelProjectInfo info;
    info.m_strName = L"Schule Nord";
    info.m_strNumber = L"4711";
    info.m_strDate = L"27.12.2026";
    const CapturedMessages captured;
    ASSERT_TRUE(Export(rows, &info));
    EXPECT_TRUE(captured.Messages().empty());
    EXPECT_EQ(pageCount, 1);
    EXPECT_EQ(Pages(), "H R1:2 R2:1 R3:1 -2 F");
    // Row 2 is 30 points high, two lines of 15. Its D2 shows "Vorgabe" because the first row gives
    // no Info cell, and the template's first sheet "Liste" appears under the requested name
    // "Daten".
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    for (const char* line :
         {"sheets=Daten,Anhang", "active=Daten", "selection:Daten=A1", "cell:Anhang!A1='Anhang'",
          "cell:Daten!B1='Projekt Schule Nord'", "cell:Daten!C1='Nr. 4711 vom 27.12.2026'", "height:Daten!1=24.0",
          "cell:Daten!A2='R1'", "cell:Daten!B2=12", "cell:Daten!C2='Rohr DN 50\\nverzinkt'", "height:Daten!2=30.0",
          "format:Daten!B2=0.00", "cell:Daten!D2='Vorgabe'", "fill:Daten!D2=FFFFFF00",
          // An empty text is a blank.
          "cell:Daten!B3=2.5", "cell:Daten!C3=' '", "cell:Daten!D3='eigene'", "fill:Daten!D3=FFFFFF00",
          "cell:Daten!B4=0.25", "height:Daten!5=30.0", "cell:Daten!A6='Fuss'",
          "cell:Daten!B6='Stand 27.12.2026'", "height:Daten!6=12.0", "width:Daten!A=8.0", "width:Daten!B=12.0",
          "width:Daten!C=40.0", "width:Daten!D=10.0"}) {
        EXPECT_TRUE(seen.count(line)) << line;
    }
    // An empty cell empties its column; the output template's A1 is covered
    // by the head.
    EXPECT_FALSE(seen.count("cell:Daten!D4='Vorgabe'"));
    EXPECT_FALSE(seen.count("cell:Daten!A1='Vorlage'"));
}

TEST_F(ExcelListExportTest, PagesBreakSplitAndFill) {
    // Page 1 has C9 free lines and later pages C10, three each unless changed. R5 therefore puts 3
    // lines on page 1 and 2 on page 2, leaving 1 to fill. R1 and R2 use up 1 + 2 = 3, so a page
    // with 3 empty lines follows. In the height case 30 lines of 15 points would need 450; the
    // limit of 409.5 gives 409.5 / 15 = 27.3. Without a footer the rest of the page isn't filled
    // either, so the last case ends at its data row.
    const struct {
        const char* name;
        const char* changes;
        std::vector<std::string> rows;
        const char* pages;
        int pageCount;
    } cases[] = {
        {"a row of five lines on three free lines is split", "", {"R5"}, "H R1:3 F h +2 -1 F", 2},
        {"a filled last page is followed by an empty one", "", {"R1", "R2"}, "H R1:1 R2:2 F h -3 F", 2},
        {"empty rows take a line each but use no free line", "", {"R1", "E", "R1"}, "H R1:1 -1 R2:1 -1 F", 1},
        {"a new-page row fills the page and stands below the next head", "", {"R1", "P", "R1"},
         "H R1:1 -2 F h . R2:1 -2 F", 2},
        {"paging off: no split, no automatic break, the footer follows", "variables['C9'] = 0", {"R5", "R1", "R2"},
         "H R1:5 R2:1 R3:2 F", 1},
        {"paging off: a new-page row gives a footer and no head", "variables['C10'] = 0", {"R1", "P", "R1"},
         "H R1:1 F . R2:1 F", 2},
        {"the fill after the last row is at most 409.5 points", "variables['C9'] = 31; variables['C10'] = 31",
         {"R1"}, "H R1:1 -27.3 F", 1},
        {"no head of page 1 and no footer", "variables['C7'] = None; variables['C4'] = None", {"R1"}, "R1:1", 1},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Both templates are written afresh for each case, so changes of one case don't reach the
        // next.
        MakeTemplates(item.changes);
        // A fresh array per case is needed because splitting a row during the export changes the
        // array.
        CExcelRowArray rows;
        AddRows(rows, item.rows);
        // The export adds to this counter, so without the reset the counts of earlier cases would
        // be included.
        pageCount = 0;
        const CapturedMessages captured;
        ASSERT_TRUE(Export(rows));
        EXPECT_TRUE(captured.Messages().empty());
        // In the new-page case the "." is the row that the new-page row itself occupies below the
        // head. It uses no free line: one data line is followed by a fill of 2, still making 3.
        EXPECT_EQ(Pages(), item.pages);
        EXPECT_EQ(pageCount, item.pageCount);
    }
}

TEST_F(ExcelListExportTest, SplitRowsGoIntoTheCallersArray) {
    MakeTemplates();
    CExcelRowArray rows;
    CExcelRow* row = TextRow(L"R1", 5);
    row->append(new CExcelCell(L"Menge", 3));
    row->append(new CExcelCell(L"Info", CString(L"kurz")));
    rows.Add(row);
    ASSERT_TRUE(Export(rows));
    // The remainder was inserted as a row of its own, so the caller's array has grown and the
    // original row is shortened. Exporting the same array again would start from the split rows.
    ASSERT_EQ(rows.GetCount(), 2);
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    // The remainder stands in row 5, after the head, the first part, the footer and the later
    // head. Its other text cells turn into a blank, so Info doesn't show the default "Vorgabe"
    // again but keeps its fill.
    for (const char* line : {"cell:Daten!A2='R1'", "cell:Daten!B2=3", "cell:Daten!C2='Zeile 1\\nZeile 2\\nZeile 3'",
                             "cell:Daten!D2='kurz'", "cell:Daten!A5=' '", "cell:Daten!C5='Zeile 4\\nZeile 5'",
                             "cell:Daten!D5=' '", "fill:Daten!D5=FFFFFF00"}) {
        EXPECT_TRUE(seen.count(line)) << line;
    }
    // The rest (below the later head) has the article row's look; its cells
    // that are not text are empty, and empty their columns.
    for (const std::string& line : seen) EXPECT_NE(line.rfind("cell:Daten!B5=", 0), 0u) << line;
}

TEST_F(ExcelListExportTest, NewSheetRowsStartTheirOwnPages) {
    MakeTemplates();
    // Excel allows 31 characters in a sheet name, so the export has to shorten this one.
    const CString longName = L"Abschnitt mit einem sehr langen Namen 1234";  // 42 characters
    CExcelRowArray rows;
    rows.Add(TextRow(L"R1", 1));
    rows.Add(NewSheetRow(longName));
    // Doesn't survive: the second visit to this sheet starts at the top again, and R3 is written
    // over it.
    rows.Add(TextRow(L"R2", 1));
    // The same sheet again, and back to the first: each is written from its top.
    rows.Add(NewSheetRow(longName.Left(31)));
    rows.Add(TextRow(L"R3", 1));
    rows.Add(NewSheetRow(L"Daten"));
    rows.Add(TextRow(L"R4", 1));
    // Ends at 2, one page more, although the rows change sheets three times: a sheet that is left
    // without a footer adds no page.
    pageCount = 1;
    const CapturedMessages captured;
    ASSERT_TRUE(Export(rows));
    EXPECT_TRUE(captured.Messages().empty());
    EXPECT_EQ(pageCount, 2);
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    const std::string shortName = "Abschnitt mit einem sehr langen";
    EXPECT_TRUE(seen.count("active=Daten"));
    // A new sheet goes before the sheet being written, as Excel adds sheets.
    EXPECT_TRUE(seen.count("sheets=" + shortName + ",Daten,Anhang"));
    // A sheet that is left gets neither fill nor footer.
    EXPECT_EQ(Pages(shortName.c_str()), "H . R3:1");
    // On the return to "Daten" the head is written again in row 1, the sheet row takes row 2
    // without writing to it, and R4 goes into row 3. R1 from the first visit therefore still shows
    // in row 2. The fill of 2 proves that the count of free lines also started anew, as R1 and R4
    // together would leave only 1.
    EXPECT_EQ(Pages(), "H R1:1 R4:1 -2 F");
}

TEST_F(ExcelListExportTest, AppendingBuildsOnTheOutputFileOnceItHasPages) {
    MakeTemplates();
    // One object writes one file in several calls, as hosts do.
    CExcelListExport exporter;
    // Calls go to the shared exporter on purpose: append mode depends on pages this object has
    // already written to the file.
    const auto exportRows = [&](CExcelRowArray& rows, bool append) {
        return exporter.doExport(rows, scratch.Path("list.xlsx"), L"Daten", scratch.Path("format.xlsx"),
                                 scratch.Path("output.xlsx"), pageCount, nullptr, nullptr, append);
    };
    CExcelRowArray first;
    AddRows(first, {"R2", "R2"});
    // The two rows need 4 lines and so two pages, which takes the counter from 1 to 3. Append mode
    // is already on, but nothing has been written yet, so this call still starts from the output
    // template.
    pageCount = 1;
    ASSERT_TRUE(exportRows(first, true));
    EXPECT_EQ(pageCount, 3);
    // The second call starts on a sheet of its own in the file the first wrote.
    CExcelRowArray second;
    // Coming first, the sheet row sends everything after it to "Teil 2", and the pages already on
    // "Daten" stay as the first call left them.
    second.Add(NewSheetRow(L"Teil 2"));
    AddRows(second, {"R1"});
    ASSERT_TRUE(exportRows(second, true));
    EXPECT_EQ(pageCount, 4);
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    EXPECT_TRUE(seen.count("sheets=Teil 2,Daten,Anhang"));
    EXPECT_EQ(Pages(), "H R1:2 R2:1 F h +1 -2 F");
    EXPECT_EQ(Pages("Teil 2"), "H . R1:1 -2 F");
    // Without append mode the output template is the base again.
    CExcelRowArray third;
    AddRows(third, {"R1"});
    ASSERT_TRUE(exportRows(third, false));
    // The counter goes on adding even though the file was started anew and "Teil 2" is gone from
    // it.
    EXPECT_EQ(pageCount, 5);
    EXPECT_TRUE(DumpWorkbook(scratch.Native("list.xlsx").string()).count("sheets=Daten,Anhang"));
}

TEST_F(ExcelListExportTest, PlaceholdersAreReplacedInEveryCopiedBlock) {
    // No head on page 1, but a head of two rows on later pages and a footer
    // of two rows, each with a placeholder in its second row.
    MakeTemplates(R"PY(
variables["C7"] = 0
variables["C8"] = 2
variables["C4"] = 2
variables["C9"] = 1
variables["C10"] = 1
later["C2"] = "$PROJ_NR"
footer["C2"] = "Datum $proj_da, $proj_da"
)PY");
    // One line fills the single free line of page 1, so an empty second page follows. This gives
    // R1 in row 1, the footer in rows 2 and 3 and the later head in rows 4 and 5, where the
    // expected cells are found.
    CExcelRowArray rows;
    AddRows(rows, {"R1"});
    // The project name is left unset. Its placeholder is then replaced by a blank, which together
    // with the space before it makes the two spaces after "Fortsetzung".
    CExcelProjectInfo info;
    info.m_strNumber = L"4711";
    info.m_strDate = L"heute";
    ASSERT_TRUE(Export(rows, &info));
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    // Just the first occurrence of a placeholder within a cell is replaced, so the second $proj_da
    // in C3 stays as it is.
    for (const char* line : {"cell:Daten!A1='R1'", "cell:Daten!C3='Datum heute, $proj_da'",
                             "cell:Daten!B4='Fortsetzung  '", "cell:Daten!C5='4711'"}) {
        EXPECT_TRUE(seen.count(line)) << line;
    }
}

TEST_F(ExcelListExportTest, BadTemplatesAreRefusedWithTheirMessages) {
    // Wrong types are refused like wrong numbers: the text '1', the boolean True, and an empty
    // cell where a value is required. The upper limits share the message of the lower ones. Keys
    // start in column C, so 701 of them would end one column past ZZ, and 1048577 is one more than
    // the rows of an Excel sheet. The last case shows that template sheets are looked up with
    // exact case.
    const struct {
        const char* changes;
        std::wstring message;
    } cases[] = {
        {"variables['C4'] = -1", L"please enter a valid value >= 0 into \"Number of lines of the footer\""},
        {"variables['C5'] = None", L"please enter a valid value >= 1 into \"Number of printable columns\""},
        {"variables['C5'] = 0.5", L"please enter a valid value >= 1 into \"Number of printable columns\""},
        {"variables['C5'] = 701", L"please enter a valid value >= 1 into \"Number of printable columns\""},
        {"variables['C7'] = '1'", L"please enter a valid value >= 0 into \"Number of rows in the header from page 1\""},
        {"variables['C8'] = True",
         L"please enter a valid value >= 0 into \"Number of rows in the header from page 2 and the following pages\""},
        {"variables['C9'] = None", L"please enter a valid value >= 0 into \"Number of printable rows from page 1\""},
        {"variables['C10'] = 1048577",
         L"please enter a valid value >= 0 into \"Number of printable rows from page 2 and the following pages\""},
        {"columns['E4'] = None",
         L"Cell \"E4\" from table \"SpaltenInhalt\" has an invalid format. Must be text.\n"},
        {"columns['F4'] = 7", L"Cell \"F4\" from table \"SpaltenInhalt\" has an invalid format. Must be text.\n"},
        {"del book['Variablen']", L"Tabelle \"Variablen\" kann nicht geöffnet werden"},
        {"book['SpaltenInhalt'].title = 'spalteninhalt'", L"Tabelle \"SpaltenInhalt\" kann nicht geöffnet werden"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.changes);
        MakeTemplates(item.changes);
        // Content that is no workbook at all makes it certain that later equality means an
        // untouched file, not one that was written again alike.
        scratch.Write("list.xlsx", "previous list");
        CExcelRowArray rows;
        AddRows(rows, {"R1"});
        // Any value other than 0 would do: it shows that a refused export neither resets the
        // counter nor adds to it.
        pageCount = 3;
        const CapturedMessages captured;
        EXPECT_FALSE(Export(rows));
        const auto messages = captured.Messages();
        // Exactly one message is expected, so checking stops at the first fault. The ASSERT also
        // guards the access to messages[0] below.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(std::wstring(messages[0].text.GetString()), item.message);
        EXPECT_EQ(messages[0].type, MB_ICONERROR | MB_OK);
        EXPECT_EQ(pageCount, 3);
        // The previous output stays.
        EXPECT_EQ(scratch.Read("list.xlsx"), "previous list");
    }
}

TEST_F(ExcelListExportTest, MissingHeadsAndFootersAreLeftOut) {
    // C4 and C8 still ask for one row each; it is the missing sheets that make the export drop the
    // blocks, without any message.
    MakeTemplates("del book['Fussleiste']; del book['KopfFolgende']");
    CExcelRowArray rows;
    AddRows(rows, {"R2", "R2"});
    const CapturedMessages captured;
    ASSERT_TRUE(Export(rows));
    EXPECT_TRUE(captured.Messages().empty());
    // R2 is still split after 2 + 1 = 3 lines, so the page break happens but leaves no trace
    // between the two parts. Without a footer the last page isn't filled.
    EXPECT_EQ(Pages(), "H R1:2 R2:1 +1");
}

TEST_F(ExcelListExportTest, TemplatesThatCannotBeOpenedAreNamed) {
    MakeTemplates();
    // One template is bad in each case, so the message has to name that file: "none.xlsx" is never
    // created, and "broken.xlsx" exists but holds plain text.
    const struct {
        const char* format;
        const char* output;
        const wchar_t* message;
        const char* named;
    } cases[] = {
        {"none.xlsx", "output.xlsx", L"Die Formatvorlage \"%s\" konnte nicht geöffnet werden..", "none.xlsx"},
        {"format.xlsx", "broken.xlsx", L"Die Vorlage \"%s\" konnte nicht geöffnet werden..", "broken.xlsx"},
    };
    scratch.Write("broken.xlsx", "no workbook");
    for (const auto& item : cases) {
        SCOPED_TRACE(item.format);
        CExcelRowArray rows;
        AddRows(rows, {"R1"});
        const CapturedMessages captured;
        CExcelListExport exporter;
        EXPECT_FALSE(exporter.doExport(rows, scratch.Path("list.xlsx"), L"Daten", scratch.Path(item.format),
                                       scratch.Path(item.output), pageCount, nullptr, nullptr, false));
        CString expected;
        expected.Format(item.message, scratch.Path(item.named).GetString());
        EXPECT_EQ(Texts(captured), std::vector<std::wstring>{expected.GetString()});
        // A template that fails to open must not leave a half-made output file behind.
        EXPECT_FALSE(scratch.Exists("list.xlsx"));
    }
}

TEST_F(ExcelListExportTest, AnOutputThatCannotBeReplacedOrSavedIsAFailure) {
    MakeTemplates();
    CExcelRowArray rows;
    AddRows(rows, {"R1"});
    scratch.Write("list.xlsx", "previous list");
    // Write permission is taken away so that the export can't replace the file, which it reports
    // as still being open in Excel.
    ASSERT_EQ(::chmod(scratch.Native("list.xlsx").c_str(), 0444), 0);
    // Append mode must hit the same obstacle. Since each Export call uses a new exporter, neither
    // round has earlier pages to build on.
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append);
        const CapturedMessages locked;
        EXPECT_FALSE(Export(rows, nullptr, append));
        const std::wstring expected = L"Die Datei \"" + std::wstring(scratch.Path("list.xlsx")) +
                                      L"\" ist in Excel noch offen.\nBitte schliessen Sie die Datei oder speichern "
                                      L"Sie\nsie unter einem anderen Namen.";
        EXPECT_EQ(Texts(locked), std::vector<std::wstring>{expected});
        EXPECT_EQ(scratch.Read("list.xlsx"), "previous list");
    }
    // A save that fails is reported and counts no pages.
    const CString target = scratch.Path("missing/list.xlsx");
    const CapturedMessages captured;
    CExcelListExport exporter;
    pageCount = 1;
    EXPECT_FALSE(exporter.doExport(rows, target, L"Daten", scratch.Path("format.xlsx"), scratch.Path("output.xlsx"),
                                   pageCount, nullptr, nullptr, false));
    // Pages are added only once the file is saved, so the counter keeps its value although the
    // rows had been laid out.
    EXPECT_EQ(pageCount, 1);
    EXPECT_EQ(Texts(captured), std::vector<std::wstring>{L"Speichern der Excel-Datei \"" + std::wstring(target) +
                                                         L"\" fehlgeschlagen..."});
}

TEST_F(ExcelListExportTest, NoRowsOrNoExcelWriteNothing) {
    MakeTemplates();
    // Stays empty for the first export and gets its row afterwards, so the two halves differ only
    // in having something to export.
    CExcelRowArray rows;
    {
        // Without rows Excel is not even started, so its absence goes unseen.
        const tresk::testing::NoExcelInstalled noExcel;
        const CapturedMessages captured;
        EXPECT_FALSE(Export(rows));
        EXPECT_TRUE(captured.Messages().empty());
    }
    // With one row to write Excel has to be started, and now its absence leads to the start
    // message.
    AddRows(rows, {"R1"});
    const tresk::testing::NoExcelInstalled noExcel;
    const CapturedMessages captured;
    EXPECT_FALSE(Export(rows));
    ASSERT_EQ(captured.Messages().size(), 1u);
    // Find gives the position of the match, so 0 means that the message begins with this text; the
    // possible causes listed after it aren't compared.
    EXPECT_TRUE(captured.Messages()[0].text.Find(L"Microsoft Excel konnte nicht gestartet werden") == 0);
    EXPECT_FALSE(scratch.Exists("list.xlsx"));
}

TEST_F(ExcelListExportTest, SheetNamesTheWorkbookRefuses) {
    MakeTemplates();
    // A new sheet that cannot have its name is passed over.
    CExcelRowArray rows;
    AddRows(rows, {"R1"});
    // Excel doesn't allow a slash in a sheet name.
    rows.Add(NewSheetRow(L"Teil/2"));
    AddRows(rows, {"R1"});
    const CapturedMessages captured;
    ASSERT_TRUE(Export(rows));
    EXPECT_EQ(Texts(captured), std::vector<std::wstring>{L"Couldn't add new table"});
    EXPECT_TRUE(DumpWorkbook(scratch.Native("list.xlsx").string()).count("sheets=Daten,Anhang"));
    // The refused sheet row still takes up a row, shown as ".", and the rows after it continue on
    // "Daten". It uses no free line: two data lines of three leave a fill of 1. Both data rows are
    // called R1 because each AddRows call counts from 1.
    EXPECT_EQ(Pages(), "H R1:1 . R1:1 -1 F");
    // The output sheet's own name reaches the caller as the framework's
    // exception.
    CExcelListExport exporter;
    bool raised = false;
    try {
        exporter.doExport(rows, scratch.Path("list.xlsx"), L"", scratch.Path("format.xlsx"),
                          scratch.Path("output.xlsx"), pageCount, nullptr, nullptr, false);
    } catch (CException* error) {
        // The exception object belongs to whoever catches it, so it has to be freed here.
        error->Delete();
        raised = true;
    }
    EXPECT_TRUE(raised);
}

TEST_F(ExcelListExportTest, ProgressAndWaitCursorLastTheExport) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 200, 40), nullptr, 0));
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD, CRect(0, 0, 200, 20), &owner, 1));
    // The MFC-style control is backed by a Qt widget. Getting hold of it makes it possible to
    // listen to each change of value while doExport is still running, which the control's own
    // interface doesn't offer here.
    auto* bar = qobject_cast<QProgressBar*>(tresk::ui::WidgetOfWindow(progress.GetSafeHwnd()));
    ASSERT_NE(bar, nullptr);
    int updates = 0;
    int updatesWithoutWaitCursor = 0;
    QObject::connect(bar, &QProgressBar::valueChanged, [&] {
        ++updates;
        // Null when no override cursor is set, so it has to be tested before its shape is read.
        // Failures are counted rather than asserted, which leaves a single check after the export.
        const QCursor* cursor = QGuiApplication::overrideCursor();
        if (!cursor || cursor->shape() != Qt::WaitCursor) ++updatesWithoutWaitCursor;
    });
    const struct {
        const char* changes;
        bool result;
    } cases[] = {{"", true}, {"variables['C5'] = 'vier'", false}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.changes);
        MakeTemplates(item.changes);
        CExcelRowArray rows;
        AddRows(rows, {"R2", "E", "R1"});
        // Cleared right before the export so that the counts belong to this case alone.
        updates = updatesWithoutWaitCursor = 0;
        const CapturedMessages captured;
        CExcelListExport exporter;
        // The progress bar is handed over from outside and keeps its last position after the call,
        // which is why range and position can still be read below.
        EXPECT_EQ(exporter.doExport(rows, scratch.Path("list.xlsx"), L"Daten", scratch.Path("format.xlsx"),
                                    scratch.Path("output.xlsx"), pageCount, nullptr, &progress, false),
                  item.result);
        EXPECT_GT(updates, 0);
        EXPECT_EQ(updatesWithoutWaitCursor, 0);
        // The wait cursor has to be taken back on the failing path too, or the application would
        // keep showing it after a refused template.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        int low = -1;
        int high = -1;
        progress.GetRange(low, high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 13);
        // The range is the same in both cases, so it is set before the template is refused. Only a
        // finished export reaches the end of the range; the refused one stops at 4 and isn't moved
        // to the end.
        EXPECT_EQ(progress.GetPos(), item.result ? 13 : 4);
    }
    // Destroys the child progress bar together with its owner while the counters captured by the
    // connected lambda still exist. The pointer in bar is no longer valid after this.
    owner.DestroyWindow();
}

}  // namespace
