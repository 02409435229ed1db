// The package of a workbook: its parts in the order spreadsheet programs
// write them, each sheet part streamed into the archive.
#include <tresk/export/workbook/XlsxWriter.h>

#include <tresk/export/workbook/XlsxSheetWriter.h>
#include <tresk/export/workbook/XlsxStylesWriter.h>
#include <tresk/export/workbook/XmlText.h>
#include <tresk/export/workbook/ZipPackage.h>

namespace tresk::workbook {
namespace {

// Builds the package by adding its parts one after another to a single ZipWriter. The parts that
// depend only on the model go first; then each sheet is written with the shared UsedFormats and
// UsedTexts, whose collected entries become the styles and shared strings parts at the end. Part
// names, relationship ids and sheet ids are each worked out from the sheet's index plus one in
// several functions, so these must change together. The first step that fails stops the rest, and
// the result is then nothing.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The sheet the workbook opens on: the active one, unless it is hidden,
// for a spreadsheet program shows a visible sheet; then the first visible one.
std::size_t ShownSheet(const WorkbookModel& workbook) {
    // The active index is used without a check, so the workbook must have that sheet.
    if (workbook.Sheet(workbook.activeSheet).state == SheetState::Visible) return workbook.activeSheet;
    // With the active sheet 2 hidden and the sheets being hidden, visible, hidden, this returns 1.
    for (std::size_t index = 0; index < workbook.SheetCount(); ++index) {
        if (workbook.Sheet(index).state == SheetState::Visible) return index;
    }
    // With no visible sheet the first one is chosen, and WorkbookPart then leaves out its hidden
    // state.
    return 0;
}

// The name has no leading '/', as archive entries need; ContentTypes adds one for its package
// names. WorkbookRelationships spells the same file relative to xl/, so index 0 is sheet1.xml in
// both.
std::string SheetPartName(std::size_t index) { return "xl/worksheets/sheet" + std::to_string(index + 1) + ".xml"; }

std::string ContentTypes(const WorkbookModel& workbook) {
    std::string part = kDeclaration;
    part +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    // Each sheet needs its own override, because the default for the xml extension is only plain
    // XML.
    for (std::size_t index = 0; index < workbook.SheetCount(); ++index) {
        part += "<Override PartName=\"/" + SheetPartName(index) +
                "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    }
    // The theme is optional, and the same test guards its content type, its relationship and the
    // part itself. If they differed, the package would name a part it does not hold.
    if (!workbook.theme.empty()) {
        part += "<Override PartName=\"/xl/theme/theme1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>";
    }
    part +=
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "</Types>";
    return part;
}

std::string PackageRelationships() {
    return std::string(kDeclaration) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" + kRelationshipType + "officeDocument\" Target=\"xl/workbook.xml\"/>"
           "</Relationships>";
}

// `type` is the last segment of the relationship type's address. `target` is relative to the
// folder of the part that owns the relationships, here xl/, and goes in unescaped.
std::string Relationship(std::size_t id, const char* type, const std::string& target) {
    return "<Relationship Id=\"rId" + std::to_string(id) + "\" Type=\"" + kRelationshipType + type + "\" Target=\"" +
           target + "\"/>";
}

std::string WorkbookRelationships(const WorkbookModel& workbook) {
    std::string part = std::string(kDeclaration) +
                       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const std::size_t sheets = workbook.SheetCount();
    // Sheets take the first ids because WorkbookPart refers to them as rId plus index plus one.
    // With three sheets, styles get rId4, shared strings rId5 and a theme rId6.
    for (std::size_t index = 0; index < sheets; ++index) {
        part += Relationship(index + 1, "worksheet", "worksheets/sheet" + std::to_string(index + 1) + ".xml");
    }
    part += Relationship(sheets + 1, "styles", "styles.xml");
    part += Relationship(sheets + 2, "sharedStrings", "sharedStrings.xml");
    if (!workbook.theme.empty()) part += Relationship(sheets + 3, "theme", "theme/theme1.xml");
    part += "</Relationships>";
    return part;
}

// The active tab counts sheets from zero, while sheetId and the relationship ids count from one.
std::string WorkbookPart(const WorkbookModel& workbook) {
    std::string part = std::string(kDeclaration) +
                       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                       "<bookViews><workbookView activeTab=\"" +
                       std::to_string(ShownSheet(workbook)) + "\"/></bookViews><sheets>";
    for (std::size_t index = 0; index < workbook.SheetCount(); ++index) {
        const SheetModel& sheet = workbook.Sheet(index);
        // A workbook shows at least one sheet.
        const bool shown = index == ShownSheet(workbook);
        part += "<sheet name=\"";
        // The name is encoded first, so that characters XML cannot hold survive as "_xHHHH_";
        // escaping alone would drop control characters.
        AppendEscaped(part, EncodeCellText(sheet.Name()), true);
        part += "\" sheetId=\"" + std::to_string(index + 1) + '"';
        // A shown sheet can be hidden in the model only when no sheet is visible. It is then
        // written without a state, which makes it visible.
        if (!shown && sheet.state == SheetState::Hidden) part += " state=\"hidden\"";
        if (!shown && sheet.state == SheetState::VeryHidden) part += " state=\"veryHidden\"";
        part += " r:id=\"rId" + std::to_string(index + 1) + "\"/>";
    }
    part += "</sheets></workbook>";
    return part;
}

bool AddPart(ZipWriter& zip, const std::string& name, const std::string& content) {
    return zip.Begin(name) && zip.Write(content) && zip.End();
}

}  // namespace

std::optional<std::string> WriteXlsx(const WorkbookModel& workbook) {
    ZipWriter zip;
    UsedFormats formats(workbook.Formats());
    UsedTexts texts(workbook.Texts());
    bool written = AddPart(zip, "[Content_Types].xml", ContentTypes(workbook)) &&
                   AddPart(zip, "_rels/.rels", PackageRelationships()) &&
                   AddPart(zip, "xl/workbook.xml", WorkbookPart(workbook)) &&
                   AddPart(zip, "xl/_rels/workbook.xml.rels", WorkbookRelationships(workbook));
    // Sheets run in order and share both collectors, so the numbering of formats and texts depends
    // on this order.
    for (std::size_t index = 0; written && index < workbook.SheetCount(); ++index) {
        written = WriteSheetPart(workbook.Sheet(index), index == ShownSheet(workbook), SheetPartName(index), formats,
                                 texts, zip);
    }
    // The styles and shared strings are known once every sheet is written.
    written = written && (workbook.theme.empty() || AddPart(zip, "xl/theme/theme1.xml", workbook.theme)) &&
              AddPart(zip, "xl/styles.xml", formats.StylesPart()) &&
              AddPart(zip, "xl/sharedStrings.xml", texts.SharedStringsPart());
    if (!written) return std::nullopt;
    // Closing the archive can still fail, so this may return nothing even though every part was
    // written.
    return zip.Finish();
}

}  // namespace tresk::workbook
