// The workbook model's packages: what it writes opens in openpyxl with the
// values, formats, heights, widths, merged cells and settings it holds; a
// template made by openpyxl reads into the model; the model reads back what
// it wrote.
#include <tresk/export/workbook/CellFormats.h>
#include <tresk/export/workbook/ColumnWidths.h>
#include <tresk/export/workbook/WorkbookModel.h>
#include <tresk/export/workbook/XlsxReader.h>
#include <tresk/export/workbook/XlsxWriter.h>
#include <tresk/export/workbook/XmlText.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/Openpyxl.h"
#include "support/ScratchFolder.h"

namespace {

using namespace tresk::workbook;
using tresk::testing::DumpWorkbook;
using tresk::testing::ScratchFolder;

// A workbook of two sheets with values of every kind and some formats.
std::unique_ptr<WorkbookModel> SampleWorkbook() {
    auto workbook = std::make_unique<WorkbookModel>();
    // The list reference is still used after the second InsertSheet, so inserting a sheet must
    // leave references to earlier sheets valid.
    SheetModel& list = workbook->InsertSheet(0, L"Stückliste");
    // The ampersand and angle brackets must be escaped when the name goes into XML and come back
    // as plain characters.
    SheetModel& other = workbook->InsertSheet(1, L"Data & <more>");
    list.SetText({0, 0}, EncodeCellText(L"Pos"));
    list.SetText({0, 1}, EncodeCellText(L"  leading and trailing  "));
    list.SetNumber({1, 0}, 12.5);
    list.SetNumber({1, 1}, 0.1);
    // A value of this size needs an exponent in the file, and together with 0.1 it shows whether
    // numbers are written with enough digits to come back bit for bit.
    list.SetNumber({1, 2}, -1e300);
    list.SetBoolean({2, 0}, true);
    // Error code 6 is the one that shows up as #N/A in the dump below.
    list.SetError({2, 1}, 6);
    // The text starts with an equals sign but is set with SetText, so it has to stay a string and
    // not be evaluated to 2.
    list.SetText({3, 0}, EncodeCellText(L"=1+1"));
    list.SetRowHeight(1, 33.75);
    list.SetColumnWidth(1, 20.5);
    // Formats are built by copying format 0 and changing the copy; Intern then hands out the index
    // that the cell stores.
    CellFormat bold = workbook->Formats().At(0);
    bold.font = "<font><b/><sz val=\"14\"/><name val=\"Arial\"/></font>";
    // With the id at -1 the number format is carried by its code alone, so "0.000" is what has to
    // survive saving and reading.
    bold.numberFormatId = -1;
    bold.numberFormatCode = "0.000";
    list.SetFormat({1, 0}, workbook->Formats().Intern(bold));
    list.SetFormat({1, 1}, workbook->Formats().Intern(WithSolidFill(workbook->Formats().At(0), 0x12AB34)));
    // Rows and columns count from zero and both corners belong to the range: {4, 0} to {5, 2} is
    // A5:C6.
    list.Merges().push_back({{4, 0}, {5, 2}});
    // Column 27 lies past the single letters: 25 is Z, 26 is AA, 27 is AB. With row 9 this is cell
    // AB10.
    other.SetNumber({9, 27}, 3);
    // Choosing the second sheet makes a lost setting visible, since a reader that falls back to
    // the first sheet would give 0.
    workbook->activeSheet = 1;
    return workbook;
}

TEST(XlsxPackages, SavedWorkbookOpensInOpenpyxlWithWhatItHolds) {
    const ScratchFolder scratch;
    const auto package = WriteXlsx(*SampleWorkbook());
    ASSERT_TRUE(package);
    scratch.Write("sample.xlsx", *package);
    // The dump is a set of text lines, one per fact, so the checks depend neither on their order
    // nor on further lines that openpyxl reports. Cell values appear in Python notation: strings
    // are quoted and -1e300 reads -1e+300.
    const std::set<std::string> seen = DumpWorkbook(scratch.Native("sample.xlsx").string());
    for (const char* line : {
             "sheets=Stückliste,Data & <more>",
             "active=Data & <more>",
             "cell:Stückliste!A1='Pos'",
             "cell:Stückliste!B1='  leading and trailing  '",
             "cell:Stückliste!A2=12.5",
             "cell:Stückliste!B2=0.1",
             "cell:Stückliste!C2=-1e+300",
             "cell:Stückliste!A3=True",
             "cell:Stückliste!B3='#N/A'",
             "cell:Stückliste!A4='=1+1'",
             "font:Stückliste!A2=True,False,14.0,Arial",
             "format:Stückliste!A2=0.000",
             "fill:Stückliste!B2=FF12AB34",
             "height:Stückliste!2=33.75",
             "width:Stückliste!B=20.5",
             "merge:Stückliste=A5:C6",
             "cell:Data & <more>!AB10=3",
         }) {
        // An expectation, not an assertion, so one run names every line that is missing.
        EXPECT_TRUE(seen.count(line)) << line;
    }
    // Both formats start from format 0. A2 got only the bold one, so a fill here would mean that
    // the two were mixed up on interning or saving.
    EXPECT_FALSE(seen.count("fill:Stückliste!A2=FF12AB34"));
}

TEST(XlsxPackages, ReadsBackWhatItWrote) {
    const auto written = WriteXlsx(*SampleWorkbook());
    ASSERT_TRUE(written);
    std::string why;
    // The reader puts its reason for refusing into why, which the next assertion prints.
    const auto workbook = ReadXlsx(*written, &why);
    ASSERT_TRUE(workbook) << why;
    ASSERT_EQ(workbook->SheetCount(), 2u);
    EXPECT_EQ(workbook->activeSheet, 1u);
    const SheetModel& list = workbook->Sheet(0);
    EXPECT_EQ(list.Name(), L"Stückliste");
    // Numbers are compared without tolerance, because the decimal text in the package must convert
    // back to the identical double.
    EXPECT_EQ(list.Find({1, 2})->number, -1e300);
    EXPECT_EQ(list.Find({1, 1})->number, 0.1);
    EXPECT_EQ(list.Find({2, 1})->error, 6);
    EXPECT_EQ(list.RowHeight(1), 33.75);
    // No height was set for row 2, so it reports the default of 15 and must not pick up the height
    // of its neighbour.
    EXPECT_EQ(list.RowHeight(2), 15);
    EXPECT_EQ(list.ColumnWidth(1), 20.5);
    // The format is looked up through the cell's own index, so the check holds even if reading
    // numbers the formats differently.
    EXPECT_EQ(workbook->Formats().At(list.FormatAt({1, 0})).numberFormatCode, "0.000");
    // Writing what was read gives the same package.
    EXPECT_EQ(WriteXlsx(*workbook), written);
}

// Each text goes through EncodeCellText, the package and DecodeCellText and must return unchanged.
// The samples cover a carriage return, which XML parsers normalise away, a control character, text
// that already looks like an escape, a lone surrogate and the noncharacter FFFE.
TEST(XlsxPackages, TextsKeepCharactersThatXmlCannotHold) {
    // The literal is split after \x01 because a hex escape takes all hex digits that follow:
    // "\x01bell" would be the character 1BE followed by "ll".
    const std::wstring texts[] = {std::wstring(L"line\r\nbreak\ttab\x01" L"bell"), L"_x0041_ stays literal",
                                  std::wstring(1, static_cast<wchar_t>(0xD800)) + L"lone", L"\xFFFE"};
    WorkbookModel workbook;
    SheetModel& sheet = workbook.InsertSheet(0, L"Texts");
    for (std::uint32_t row = 0; row < std::size(texts); ++row) sheet.SetText({row, 0}, EncodeCellText(texts[row]));
    const auto written = WriteXlsx(workbook);
    ASSERT_TRUE(written);
    const auto read = ReadXlsx(*written);
    ASSERT_TRUE(read);
    for (std::uint32_t row = 0; row < std::size(texts); ++row) {
        const Cell* cell = read->Sheet(0).Find({row, 0});
        // The pointer is tested first, so a missing cell fails here before its kind is read.
        ASSERT_TRUE(cell && cell->kind == CellKind::Text);
        EXPECT_EQ(DecodeCellText(read->Texts().At(cell->text).plain), texts[row]) << row;
    }
    // openpyxl opens the package: no character in it breaks the XML.
    const ScratchFolder scratch;
    scratch.Write("texts.xlsx", *written);
    const auto seen = DumpWorkbook(scratch.Native("texts.xlsx").string());
    // Both spellings are accepted: the one with _x005F_ is the stored form, in which the
    // underscore itself is escaped, the other is the decoded text.
    EXPECT_TRUE(seen.count("cell:Texts!A2='_x005F_x0041_ stays literal'") ||
                seen.count("cell:Texts!A2='_x0041_ stays literal'"));
    EXPECT_FALSE(seen.count("error=")) << *seen.begin();
}

TEST(XlsxPackages, TemplateMadeByOpenpyxlReadsIntoTheModel) {
    const ScratchFolder scratch;
    const std::string path = scratch.Native("template.xlsx").string();
    // The Python lines run with sheet and book already defined. Everything after this needs the
    // file, hence the assertion.
    ASSERT_TRUE(tresk::testing::MakeWorkbook(path, R"PY(
sheet.title = "KopfSeite1"
sheet["A1"] = "Projekt $proj_na"
sheet["A1"].font = Font(bold=True, size=16)
sheet["A1"].border = Border(bottom=Side(style="thick"))
sheet["B2"] = 4.25
sheet["B2"].number_format = "0.00%"
sheet["C3"] = True
sheet.merge_cells("A1:C1")
sheet.row_dimensions[1].height = 30
sheet.column_dimensions["B"].width = 25
sheet.page_setup.orientation = "landscape"
sheet.page_margins.left = 1.25
sheet.oddHeader.center.text = "Seite &P"
hidden = book.create_sheet("Variablen")
hidden["C5"] = 7
hidden.sheet_state = "hidden"
)PY"));
    const std::string package = scratch.Read("template.xlsx");
    std::string why;
    const auto workbook = ReadXlsx(package, &why);
    ASSERT_TRUE(workbook) << why;
    ASSERT_EQ(workbook->SheetCount(), 2u);
    const SheetModel& head = workbook->Sheet(0);
    EXPECT_EQ(head.Name(), L"KopfSeite1");
    EXPECT_EQ(DecodeCellText(workbook->Texts().At(head.Find({0, 0})->text).plain), L"Projekt $proj_na");
    // Fonts are kept as XML text. Searching for the prefix "<b" accepts the bold element with or
    // without a val attribute.
    EXPECT_NE(workbook->Formats().At(head.FormatAt({0, 0})).font.find("<b"), std::string::npos);
    EXPECT_EQ(head.Find({1, 1})->number, 4.25);
    // "0.00%" is a built-in number format of SpreadsheetML with id 10, so it arrives as an id and
    // not as a custom code.
    EXPECT_EQ(workbook->Formats().At(head.FormatAt({1, 1})).numberFormatId, 10);
    EXPECT_TRUE(head.Find({2, 2})->boolean);
    EXPECT_EQ(head.RowHeight(0), 30);
    EXPECT_EQ(head.ColumnWidth(1), 25);
    ASSERT_EQ(head.Merges().size(), 1u);
    EXPECT_EQ(head.Merges()[0], (CellRange{{0, 0}, {0, 2}}));
    EXPECT_EQ(workbook->Sheet(1).state, SheetState::Hidden);
    EXPECT_FALSE(workbook->theme.empty());

    // Saved again, the sheets keep their formats and their page settings.
    const auto saved = WriteXlsx(*workbook);
    ASSERT_TRUE(saved);
    scratch.Write("saved.xlsx", *saved);
    const auto seen = DumpWorkbook(scratch.Native("saved.xlsx").string());
    // None stands for what the template left unset: its font was given no name, and of the four
    // border sides only the last, the bottom, has a style.
    for (const char* line : {"font:KopfSeite1!A1=True,False,16.0,None", "border:KopfSeite1!A1=None,None,None,thick",
                             "format:KopfSeite1!B2=0.00%", "merge:KopfSeite1=A1:C1", "height:KopfSeite1!1=30.0",
                             "width:KopfSeite1!B=25.0", "page:KopfSeite1=landscape,1.25,Seite &P",
                             "state:Variablen=hidden", "cell:Variablen!C5=7"}) {
        EXPECT_TRUE(seen.count(line)) << line;
    }
}

TEST(ColumnWidths, CharactersAndStoredWidthsConvertBothWays) {
    // The numbers fit 7 pixels per character plus 5 of padding: 9.140625 * 7 rounds to 64 pixels,
    // and (64 - 5) / 7 is 8.43 after rounding to hundredths.
    EXPECT_DOUBLE_EQ(CharactersFromFileWidth(9.140625), 8.43);
    EXPECT_DOUBLE_EQ(CharactersFromFileWidth(20), 19.29);
    // The way back gives 8.43 * 7 + 5, about 64 pixels; 64 / 7 cut down to a multiple of 1/256 is
    // 2340 / 256 = 9.140625.
    EXPECT_DOUBLE_EQ(FileWidthFromCharacters(8.43), 9.140625);
    for (const double characters : {1.0, 8.43, 10.0, 19.29, 55.43, 255.0}) {
        // Half a hundredth is the tolerance because character widths are rounded to two decimals.
        EXPECT_NEAR(CharactersFromFileWidth(FileWidthFromCharacters(characters)), characters, 0.005) << characters;
    }
    // Columns are whole pixels wide: 55.5 characters become 394 pixels, 55.57 characters.
    EXPECT_DOUBLE_EQ(CharactersFromFileWidth(FileWidthFromCharacters(55.5)), 55.57);
    EXPECT_DOUBLE_EQ(FileWidthFromCharacters(CharactersFromFileWidth(30)), 30);
    // A width of zero is less than the padding and must give zero, not a negative count.
    EXPECT_EQ(CharactersFromFileWidth(0), 0);
}

}  // namespace
