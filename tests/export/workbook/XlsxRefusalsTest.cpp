// Packages the reader refuses whole: damaged archives, missing parts, XML
// with a document type, indices and references that lead nowhere, rows and
// cells out of order, parts that inflate beyond their bound.
#include <tresk/export/workbook/XlsxReader.h>
#include <tresk/export/workbook/ZipPackage.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/ParameterNames.h"

namespace {

using tresk::workbook::ReadXlsx;
using tresk::workbook::ZipWriter;
using Parts = std::map<std::string, std::string>;

// Both indices are the highest that MinimalParts provides for: it holds one shared string, index
// 0, and two cell formats, 0 and 1. The out of range cases below use the next index up.
const char* const kSheetData =
    "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>2</v></c></row></sheetData>";

// Builds the smallest package the tests start from, keyed by part name. The reader gets from
// _rels/.rels to the workbook, and from the workbook's relationships to the sheet, styles and
// shared strings. The sheetData argument is put between the worksheet tags as it stands, so
// callers can also pass other elements, such as cols, or nothing.
Parts MinimalParts(const std::string& sheetData = kSheetData) {
    const std::string main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return {
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" + relationships +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook " + main + " xmlns:r=\"" + relationships +
                                "\"><sheets><sheet name=\"One\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"" + relationships + "/styles\" Target=\"styles.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"" + relationships + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "</Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet " + main + ">" + sheetData + "</worksheet>"},
        {"xl/styles.xml", "<styleSheet " + main + "><fonts><font/></fonts><fills><fill/></fills><borders><border/>"
                          "</borders><cellXfs><xf/><xf fontId=\"0\"/></cellXfs></styleSheet>"},
        {"xl/sharedStrings.xml", "<sst " + main + "><si><t>text</t></si></sst>"},
    };
}

std::string Zip(const Parts& parts) {
    ZipWriter zip;
    for (const auto& [name, content] : parts) {
        // Each part needs Begin, Write and End in this order. EXPECT is used because the fatal
        // ASSERT macros only work in functions that return void.
        EXPECT_TRUE(zip.Begin(name) && zip.Write(content) && zip.End());
    }
    // If the archive cannot be finished, the result is an empty string.
    return zip.Finish().value_or(std::string());
}

// Takes the parts by value, so the caller's map stays as it was; an existing part is replaced, a
// new name is added.
Parts With(Parts parts, const std::string& name, const std::string& content) {
    parts[name] = content;
    return parts;
}

Parts Without(Parts parts, const std::string& name) {
    // Erasing a name that is not in the map does nothing, so the name must match a key of
    // MinimalParts exactly or the package stays whole.
    parts.erase(name);
    return parts;
}

// Returns the complete worksheet part around the given content, with the same namespace as in the
// minimal package.
std::string SheetWith(const std::string& data) { return MinimalParts(data).at("xl/worksheets/sheet1.xml"); }

Parts WithSheet(const std::string& data) { return With(MinimalParts(), "xl/worksheets/sheet1.xml", SheetWith(data)); }

// The control for the refusals: if the minimal package itself were refused, the cases derived from
// it would pass without testing anything.
TEST(XlsxRefusals, MinimalPackageIsRead) {
    std::string why;
    const auto workbook = ReadXlsx(Zip(MinimalParts()), &why);
    ASSERT_TRUE(workbook) << why;
    EXPECT_EQ(workbook->Sheet(0).Name(), L"One");
}

// A package that must be refused, with a label that becomes part of the test's name.
struct Refusal {
    const wchar_t* name;
    std::string package;
};

class XlsxRefusal : public ::testing::TestWithParam<Refusal> {};

// Only the refusal counts here; the reason is not requested, so a case does not show which check
// turned the package down.
TEST_P(XlsxRefusal, IsNotRead) { EXPECT_FALSE(ReadXlsx(GetParam().package)); }

std::vector<Refusal> Refusals() {
    // Two cases cut this archive. A zip file ends with a directory end record of at least 22
    // bytes, so dropping the last 10 leaves that record incomplete while the parts before it
    // remain whole.
    const std::string whole = Zip(MinimalParts());
    // Many values sit just past a limit: column XFE follows the last column XFD, row 1048577
    // follows 1048576, and font 1 is asked for where only font 0 exists. The column spans 1 to 5
    // and 4 to 6 share columns 4 and 5. "One" and "ONE" count as the same name because sheet names
    // ignore case. The byte C3 opens a two-byte UTF-8 sequence that 28 cannot continue, and "1,5"
    // has a comma where the format requires a point.
    std::vector<Refusal> refusals = {
        {L"not a zip archive", "PK\x03\x04 is only the start of one"},
        {L"truncated archive", whole.substr(0, whole.size() / 2)},
        {L"archive without its directory end", whole.substr(0, whole.size() - 10)},
        {L"no package relationships", Zip(Without(MinimalParts(), "_rels/.rels"))},
        {L"missing workbook part", Zip(Without(MinimalParts(), "xl/workbook.xml"))},
        {L"missing sheet part", Zip(Without(MinimalParts(), "xl/worksheets/sheet1.xml"))},
        {L"sheet relationship leads nowhere",
         Zip(With(MinimalParts(), "xl/workbook.xml",
                  "<workbook><sheets><sheet name=\"One\" sheetId=\"1\" r:id=\"rId9\"/></sheets></workbook>"))},
        {L"workbook without sheets", Zip(With(MinimalParts(), "xl/workbook.xml", "<workbook><sheets/></workbook>"))},
        {L"broken XML", Zip(With(MinimalParts(), "xl/worksheets/sheet1.xml", "<worksheet><sheetData>"))},
        {L"document type declaration",
         Zip(With(MinimalParts(), "xl/sharedStrings.xml",
                  "<!DOCTYPE sst [<!ENTITY big \"big\">]><sst><si><t>&big;</t></si></sst>"))},
        {L"shared string out of range",
         Zip(WithSheet("<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row></sheetData>"))},
        {L"style out of range",
         Zip(WithSheet("<sheetData><row r=\"1\"><c r=\"A1\" s=\"2\"><v>1</v></c></row></sheetData>"))},
        {L"font out of range",
         Zip(With(MinimalParts(), "xl/styles.xml", "<styleSheet><fonts><font/></fonts><cellXfs><xf fontId=\"1\"/>"
                                                   "</cellXfs></styleSheet>"))},
        {L"huge cell reference",
         Zip(WithSheet("<sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData>"))},
        {L"row beyond the sheet",
         Zip(WithSheet("<sheetData><row r=\"1048577\"><c><v>1</v></c></row></sheetData>"))},
        {L"duplicate cells",
         Zip(WithSheet("<sheetData><row r=\"1\"><c r=\"B1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
                            "</sheetData>"))},
        {L"rows out of order",
         Zip(WithSheet("<sheetData><row r=\"3\"/><row r=\"2\"/></sheetData>"))},
        {L"cell outside its row",
         Zip(WithSheet("<sheetData><row r=\"1\"><c r=\"A2\"><v>1</v></c></row></sheetData>"))},
        {L"number that is not one",
         Zip(WithSheet("<sheetData><row r=\"1\"><c r=\"A1\"><v>1,5</v></c></row></sheetData>"))},
        {L"text that is not UTF-8",
         Zip(With(MinimalParts(), "xl/sharedStrings.xml", "<sst><si><t>\xC3\x28</t></si></sst>"))},
        {L"repeated sheet name",
         Zip(With(With(MinimalParts(), "xl/workbook.xml",
                       "<workbook><sheets><sheet name=\"One\" r:id=\"rId1\"/><sheet name=\"ONE\" r:id=\"rId1\"/>"
                       "</sheets></workbook>"),
                  "xl/worksheets/sheet1.xml", SheetWith("")))},
        {L"column spans overlap",
         Zip(WithSheet("<cols><col min=\"1\" max=\"5\" width=\"3\"/><col min=\"4\" max=\"6\" width=\"3\"/></cols>"
                       "<sheetData/>"))},
        {L"row height beyond 409.5 points", Zip(WithSheet("<sheetData><row r=\"1\" ht=\"410\"/></sheetData>"))},
    };
    return refusals;
}

// A sheet part that inflates beyond the reader's bound, from a small archive:
// reading stops at the bound.
TEST(XlsxRefusals, PartInflatingBeyondItsBoundIsNotRead) {
    std::string bomb = SheetWith("<sheetData/>");
    // Spaces between elements leave the XML well formed, so the size, one byte and more over the
    // bound, is what remains to object to. They also compress extremely well.
    bomb.insert(bomb.find("<sheetData"), std::string(tresk::workbook::kMaxPartBytes + 1, ' '));
    const std::string package = Zip(With(MinimalParts(), "xl/worksheets/sheet1.xml", bomb));
    bomb.clear();
    // The archive has to stay under 1 MiB. That shows the bound applies to the inflated size and
    // cannot be enforced by looking at the size of the package.
    ASSERT_LT(package.size(), std::size_t{1} << 20);
    std::string why;
    EXPECT_FALSE(ReadXlsx(package, &why));
    // The reason is checked too, since a refusal on other grounds would also return nothing.
    EXPECT_NE(why.find("too large"), std::string::npos) << why;
}

// GoogleTest allows only letters, digits and underscores in parameter names and wants them unique,
// so the labels with their spaces pass through ParameterName together with the index.
INSTANTIATE_TEST_SUITE_P(Packages, XlsxRefusal, ::testing::ValuesIn(Refusals()), [](const auto& test) {
    return tresk::testing::ParameterName(test.index, test.param.name);
});

}  // namespace
