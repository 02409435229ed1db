// A worksheet part: the sheet's defaults, columns, rows and cells, merged
// cells, and the view and page settings it keeps.
#include <tresk/export/workbook/XlsxSheetReader.h>

#include <tresk/export/workbook/PackageXml.h>
#include <tresk/export/workbook/WorkbookModel.h>
#include <tresk/export/workbook/XmlText.h>

#include <optional>

namespace tresk::workbook {
namespace {

// Kept elements of a sheet part go this deep (a header text below its
// <headerFooter>, a break below its list).
constexpr int kSheetDepth = 2;
// Row heights above this many points are refused, as the format's own
// programs refuse them; column widths above 255 characters likewise.
constexpr double kMaxRowHeight = 409.5;
constexpr double kMaxColumnWidth = 256;

// Joins the direct text and CDATA children, since a text may be split into several nodes by a
// CDATA section or a comment. child_value() would give just the first of them.
std::string PlainText(pugi::xml_node textElement) {
    std::string text;
    for (const pugi::xml_node child : textElement.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// Translates a format record number of the file into the workbook's format index. A null record
// means the attribute is absent and gives 0, the default format.
std::uint32_t FormatIndex(const char* record, const SheetReferences& references) {
    if (!record) return 0;
    const auto index = ParseUnsigned(record);
    if (!index) Refuse("a cell format index that is not a number");
    if (*index >= references.formats.size()) {
        // A file without format records still may name record 0, which then means the default
        // format; higher numbers are refused.
        if (*index == 0 && references.formats.empty()) return 0;
        Refuse("a cell format index out of range");
    }
    return references.formats[*index];
}

// pugixml gives an empty string for a missing attribute. FormatIndex must tell the two apart, as
// null means the default while an empty text is parsed as a number.
const char* ValueOrNull(pugi::xml_attribute attribute) { return attribute ? attribute.value() : nullptr; }

// The attributes of a cell element, found in one pass over them.
struct CellAttributes {
    // These point into the parsed document and are valid only while it lives. Null means that the
    // attribute is absent; an empty type makes the cell a number.
    const char* reference = nullptr;
    const char* format = nullptr;
    std::string_view type;
};

CellAttributes AttributesOf(pugi::xml_node element) {
    CellAttributes found;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        // Only names of exactly one character are of interest. The first test must come first, so
        // that name[1] is not read past the end of an empty name.
        if (name[0] == '\0' || name[1] != '\0') continue;
        if (name[0] == 'r') found.reference = attribute.value();
        if (name[0] == 's') found.format = attribute.value();
        if (name[0] == 't') found.type = attribute.value();
    }
    return found;
}

// The result is a position in kErrorTexts, from which the sheet writer takes the text again.
std::uint8_t ErrorIndex(std::string_view text) {
    for (std::uint8_t index = 0; index < kErrorCount; ++index) {
        if (text == kErrorTexts[index]) return index;
    }
    Refuse("an unknown error value");
}

// Sets the kind and the matching value of a cell that already has its column and format. Only <v>
// and <is> are looked at, so a formula contributes its stored result and not its expression. A
// cell without a value keeps the kind it was created with.
void ReadCellValue(pugi::xml_node element, std::string_view type, const SheetReferences& references,
                   SharedTexts& texts, Cell& cell) {
    pugi::xml_node valueElement;
    pugi::xml_node inlineText;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (IsNamed(child, "v")) valueElement = child;
        if (IsNamed(child, "is")) inlineText = child;
    }
    const std::string_view value = valueElement.child_value();
    // Inline strings are handled before the test for <v>, because their text stands in <is> and
    // they normally have no <v>.
    if (type == "inlineStr") {
        if (inlineText) {
            cell.kind = CellKind::Text;
            cell.text = texts.Intern(ReadTextElement(inlineText));
        }
        return;
    }
    // A cell may exist just to carry a format, so a missing value is no error.
    if (!valueElement) return;
    if (type.empty() || type == "n") {
        const auto number = ParseNumber(value);
        if (!number) Refuse("a cell number that is not a number");
        cell.kind = CellKind::Number;
        cell.number = *number;
    } else if (type == "s") {
        const auto index = ParseUnsigned(value);
        // The index counts the <si> elements of the shared strings part; references.texts turns it
        // into the workbook's own text index.
        if (!index || *index >= references.texts.size()) Refuse("a shared string index out of range");
        cell.kind = CellKind::Text;
        cell.text = references.texts[*index];
    } else if (type == "str" || type == "d") {
        const auto text = CanonicalCellText(PlainText(valueElement));
        if (!text) Refuse("a cell text that is not UTF-8");
        cell.kind = CellKind::Text;
        cell.text = texts.Intern(*text);
    } else if (type == "b") {
        // The spellings "true" and "false" are refused as well.
        if (value != "0" && value != "1") Refuse("a cell boolean that is neither 0 nor 1");
        cell.kind = CellKind::Boolean;
        cell.boolean = value == "1";
    } else if (type == "e") {
        cell.kind = CellKind::Error;
        cell.error = ErrorIndex(value);
    } else {
        Refuse("an unknown cell type");
    }
}

// Appends the row and fills it from its attributes and <c> elements. ReadRows has already checked
// that `index` is in range and above the rows before it.
void ReadRow(pugi::xml_node element, std::uint32_t index, const SheetReferences& references, SheetModel& sheet) {
    Row& row = sheet.AppendRow(index);
    // A given height counts as the row's own, with or without customHeight; without one the row
    // keeps the height AppendRow gave it.
    if (const auto height = NumberAttribute(element, "ht")) {
        if (*height < 0 || *height > kMaxRowHeight) Refuse("a row height out of range");
        row.height = *height;
    }
    row.hidden = BooleanAttribute(element, "hidden");
    // The row's format number applies only when customFormat is set; otherwise it is ignored and
    // not even checked.
    if (BooleanAttribute(element, "customFormat")) {
        row.format = FormatIndex(ValueOrNull(element.attribute("s")), references);
    }
    SharedTexts& texts = sheet.Workbook().Texts();
    std::optional<std::uint32_t> previous;
    for (pugi::xml_node cellElement = element.first_child(); cellElement; cellElement = cellElement.next_sibling()) {
        if (!IsNamed(cellElement, "c")) continue;
        const CellAttributes attributes = AttributesOf(cellElement);
        // A cell without a reference follows the one before it: after C4 comes column 3, which is
        // D. `previous` is optional because 0 is itself a valid column.
        std::uint32_t column = previous ? *previous + 1 : 0;
        if (attributes.reference) {
            const auto address = ParseCellName(std::string_view(attributes.reference));
            // The row part of the reference must agree with the row element: "B7" within row 6 is
            // refused.
            if (!address || address->row != index) Refuse("a cell reference outside its row");
            column = address->column;
        }
        // Strictly rising columns keep row.cells sorted and free of duplicates.
        if (column >= kColumnCount || (previous && column <= *previous)) Refuse("cells out of order in a row");
        previous = column;
        Cell& cell = row.cells.emplace_back();
        cell.column = column;
        cell.format = FormatIndex(attributes.format, references);
        ReadCellValue(cellElement, attributes.type, references, texts, cell);
    }
}

void ReadRows(pugi::xml_node data, const SheetReferences& references, SheetModel& sheet) {
    std::optional<std::uint32_t> previous;
    for (const pugi::xml_node rowElement : data.children()) {
        if (!IsNamed(rowElement, "row")) continue;
        // A row without a number follows the previous one. Numbers in the file start at 1 and
        // indexes at 0: r="5" gives index 4, and an unnumbered row after it gets 5.
        std::uint32_t index = previous ? *previous + 1 : 0;
        if (const auto number = UnsignedAttribute(rowElement, "r")) {
            // Zero must be caught before the subtraction, which would wrap around to a huge index.
            if (*number == 0) Refuse("row number 0");
            index = *number - 1;
        }
        // Strictly rising indexes mean that AppendRow gets the rows in order and none twice.
        if (index >= kRowCount || (previous && index <= *previous)) Refuse("rows out of order");
        previous = index;
        ReadRow(rowElement, index, references, sheet);
    }
}

void ReadColumns(pugi::xml_node columns, const SheetReferences& references, SheetModel& sheet) {
    // Counted from 1 as in the file, so 0 means that no span has been read yet.
    std::uint32_t previousLast = 0;
    for (const pugi::xml_node element : columns.children()) {
        if (!IsNamed(element, "col")) continue;
        const auto first = UnsignedAttribute(element, "min");
        const auto last = UnsignedAttribute(element, "max");
        // Bounding the span by kColumnCount also bounds the loop below, however large a number the
        // file gives.
        if (!first || !last || *first == 0 || *first > *last || *last > kColumnCount) {
            Refuse("a column span out of range");
        }
        // Spans come in order and do not overlap, so each column is set once.
        if (*first <= previousLast) Refuse("column spans out of order");
        previousLast = *last;
        Column column;
        if (const auto width = NumberAttribute(element, "width")) {
            if (*width < 0 || *width > kMaxColumnWidth) Refuse("a column width out of range");
            column.width = *width;
        }
        if (element.attribute("style")) column.format = FormatIndex(element.attribute("style").value(), references);
        column.hidden = BooleanAttribute(element, "hidden");
        // Each column of the span gets an entry of its own: min="2" and max="4" set indexes 1, 2
        // and 3. AppendColumns joins equal neighbours again when writing.
        for (std::uint32_t index = *first - 1; index < *last; ++index) sheet.Columns()[index] = column;
    }
}

// Attributes that are absent leave the sheet's existing defaults in place.
void ReadDefaults(pugi::xml_node defaults, SheetModel& sheet) {
    if (const auto height = NumberAttribute(defaults, "defaultRowHeight")) {
        if (*height < 0 || *height > kMaxRowHeight) Refuse("a default row height out of range");
        sheet.defaultRowHeight = *height;
    }
    if (const auto width = NumberAttribute(defaults, "defaultColWidth")) {
        if (*width < 0 || *width > kMaxColumnWidth) Refuse("a default column width out of range");
        sheet.defaultColumnWidth = *width;
    }
    if (const auto base = UnsignedAttribute(defaults, "baseColWidth")) {
        // The limit also makes the cast to int below lossless.
        if (*base > 255) Refuse("a base column width out of range");
        sheet.baseColumnWidth = static_cast<int>(*base);
    }
}

// Keeps the view's attributes as text ready to be put back into a <sheetView> tag, each with a
// leading space. The selection is parsed into the model only when there is no pane.
void ReadView(pugi::xml_node views, SheetModel& sheet) {
    const pugi::xml_node view = ChildNamed(views, "sheetView");
    if (!view) return;
    std::string attributes;
    for (const pugi::xml_attribute attribute : view.attributes()) {
        const char* name = attribute.name();
        const std::string_view plain(name);
        // The writer sets tabSelected and workbookViewId itself, and an attribute given twice
        // would make the XML malformed. Prefixed names are dropped because their namespace
        // declarations are not kept with them.
        if (plain.find(':') != std::string_view::npos || plain == "tabSelected" || plain == "workbookViewId" ||
            plain == "xmlns") {
            continue;
        }
        attributes += ' ';
        attributes += name;
        attributes += "=\"";
        // The parser has already decoded the entities, so the values must be escaped again before
        // they go back into markup.
        AppendEscaped(attributes, attribute.value(), true);
        attributes += '"';
    }
    if (!IsValidUtf8(attributes)) Refuse("a sheet view attribute that is not UTF-8");
    sheet.view.attributes = std::move(attributes);
    if (const pugi::xml_node pane = ChildNamed(view, "pane")) {
        // Selections of a sheet with panes belong to their panes: they are kept as they stand.
        std::string panes = KeptElement(pane, 0);
        for (const pugi::xml_node selection : view.children()) {
            if (IsNamed(selection, "selection")) panes += KeptElement(selection, 0);
        }
        sheet.view.panes = std::move(panes);
        return;
    }
    const pugi::xml_node selection = ChildNamed(view, "selection");
    std::string_view cells = selection.attribute("sqref").value();
    // A selection may list several ranges separated by spaces, of which the first is kept: "A1:B2
    // D4" becomes "A1:B2". Without a space, find gives npos and the whole text stays.
    cells = cells.substr(0, cells.find(' '));
    if (const auto range = ParseRangeName(cells)) sheet.view.selection = *range;
    if (const auto active = ParseCellName(std::string_view(selection.attribute("activeCell").value()))) {
        sheet.view.activeCell = *active;
    } else {
        // Without a readable active cell, the first cell of the selection serves, so the selection
        // must be set before this point.
        sheet.view.activeCell = sheet.view.selection.first;
    }
}

// The ranges are taken from the <mergeCell> elements alone; the count attribute is not consulted,
// and the writer derives its own.
void ReadMerges(pugi::xml_node merges, SheetModel& sheet) {
    for (const pugi::xml_node merge : merges.children()) {
        if (!IsNamed(merge, "mergeCell")) continue;
        const auto range = ParseRangeName(std::string_view(merge.attribute("ref").value()));
        if (!range) Refuse("a merged cell range that is not a range");
        sheet.Merges().push_back(*range);
    }
}

// Names the elements that are kept as markup instead of being parsed. ReadSheet joins them in file
// order, and the writer puts them after the merged cells.
bool IsPageSetting(pugi::xml_node node) {
    for (const char* name : {"printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks"}) {
        if (IsNamed(node, name)) return true;
    }
    return false;
}

}  // namespace

// Collects the plain text from direct <t> children and from the <t> of each run. Other children,
// such as phonetic hints, add nothing to it. When there are runs, the markup of the whole element
// is kept beside the plain text, so that the formatting can be written again.
TextEntry ReadTextElement(pugi::xml_node element) {
    std::string plain;
    bool hasRuns = false;
    for (const pugi::xml_node child : element.children()) {
        if (IsNamed(child, "t")) {
            plain += PlainText(child);
        } else if (IsNamed(child, "r")) {
            hasRuns = true;
            plain += PlainText(ChildNamed(child, "t"));
        }
    }
    TextEntry entry;
    auto canonical = CanonicalCellText(plain);
    if (!canonical) Refuse("a text that is not UTF-8");
    entry.plain = std::move(*canonical);
    if (hasRuns) {
        // An inline string's runs go to the shared strings part as an <si>.
        std::string runs = KeptElement(element, 3);
        if (runs.starts_with("<is")) {
            // Both replacements have the length of what they replace, so the closing tag is still
            // the last five characters: "<is>…</is>" becomes "<si>…</si>".
            runs.replace(0, 3, "<si");
            runs.replace(runs.size() - 5, 5, "</si>");
        }
        entry.runs = std::move(runs);
    }
    return entry;
}

// Passes each known child of the worksheet to its reader, in file order, and drops the others. A
// refusal part way leaves `sheet` partly filled, so the caller must discard it, as ReadPackage
// does with the whole workbook.
void ReadSheet(std::string& content, std::string_view part, const SheetReferences& references, SheetModel& sheet) {
    pugi::xml_document document;
    const pugi::xml_node root = ParseXmlPart(document, content, part);
    if (!IsNamed(root, "worksheet")) Refuse(std::string(part) + ": not a worksheet");
    for (const pugi::xml_node child : root.children()) {
        if (IsNamed(child, "sheetPr")) {
            sheet.properties = KeptElement(child, kSheetDepth);
        } else if (IsNamed(child, "sheetViews")) {
            ReadView(child, sheet);
        } else if (IsNamed(child, "sheetFormatPr")) {
            ReadDefaults(child, sheet);
        } else if (IsNamed(child, "cols")) {
            ReadColumns(child, references, sheet);
        } else if (IsNamed(child, "sheetData")) {
            ReadRows(child, references, sheet);
        } else if (IsNamed(child, "mergeCells")) {
            ReadMerges(child, sheet);
        } else if (IsPageSetting(child)) {
            // Several page elements can occur in one sheet, so they are appended to one another
            // and not assigned.
            sheet.pageSettings += KeptElement(child, kSheetDepth);
        }
    }
}

}  // namespace tresk::workbook
