// The styles part: number formats, fonts, fills and borders, and the cell
// format records that combine them.
#include <tresk/export/workbook/XlsxStylesReader.h>

#include <tresk/export/workbook/PackageXml.h>
#include <tresk/export/workbook/XmlText.h>

#include <map>

namespace tresk::workbook {
namespace {

// Built-in number formats have ids below this; the workbook's own from it on.
constexpr std::uint32_t kFirstCustomNumberFormat = 164;
// Kept elements of the styles part go this deep (a gradient fill's stop
// colour is three levels below its fill).
constexpr int kStyleDepth = 4;

// Elements with other names are skipped, so a position in the result counts only elements called
// `name`. The ids in the cell format records are positions of exactly this kind.
std::vector<std::string> KeptChildren(pugi::xml_node list, std::string_view name) {
    std::vector<std::string> kept;
    for (const pugi::xml_node child : list.children()) {
        if (IsNamed(child, name)) kept.push_back(KeptElement(child, kStyleDepth));
    }
    return kept;
}

// The result refers into `entries` or to `fallback`, so a caller has to copy it before either goes
// away.
const std::string& Entry(const std::vector<std::string>& entries, pugi::xml_node record, const char* name,
                         const std::string& fallback) {
    const auto index = UnsignedAttribute(record, name);
    if (!index) return fallback;
    // An explicit index is never replaced by the fallback: with three fonts, fontId 3 is refused,
    // and with an empty list even 0 is.
    if (*index >= entries.size()) Refuse(std::string("a cell format names a missing entry by ") + name);
    return entries[*index];
}

}  // namespace

std::vector<CellFormat> ReadCellFormats(std::string& content) {
    pugi::xml_document document;
    const pugi::xml_node styles = ParseXmlPart(document, content, "styles");

    std::map<std::uint32_t, std::string> numberFormats;
    for (const pugi::xml_node format : ChildNamed(styles, "numFmts").children()) {
        if (!IsNamed(format, "numFmt")) continue;
        const auto id = UnsignedAttribute(format, "numFmtId");
        // The id is dereferenced below, so this relies on Refuse not returning.
        if (!id) Refuse("a number format without an id");
        const std::string_view code = format.attribute("formatCode").value();
        if (!IsValidUtf8(code)) Refuse("a number format code that is not UTF-8");
        // When two formats share an id, the later one replaces the earlier.
        numberFormats[*id] = std::string(code);
    }
    const std::vector<std::string> fonts = KeptChildren(ChildNamed(styles, "fonts"), "font");
    const std::vector<std::string> fills = KeptChildren(ChildNamed(styles, "fills"), "fill");
    const std::vector<std::string> borders = KeptChildren(ChildNamed(styles, "borders"), "border");

    const CellFormat defaults = DefaultCellFormat();
    std::vector<CellFormat> formats;
    for (const pugi::xml_node record : ChildNamed(styles, "cellXfs").children()) {
        if (!IsNamed(record, "xf")) continue;
        CellFormat& format = formats.emplace_back();
        const std::uint32_t numberFormat = UnsignedAttribute(record, "numFmtId").value_or(0);
        // The part's own definitions are looked up before the built-in range, so a definition wins
        // even for a low id. If the part defines 14, the format gets id -1 and that code; if it
        // does not, the format keeps 14. An undefined 170 is refused.
        if (const auto own = numberFormats.find(numberFormat); own != numberFormats.end()) {
            format.numberFormatId = -1;
            format.numberFormatCode = own->second;
        } else if (numberFormat < kFirstCustomNumberFormat) {
            format.numberFormatId = static_cast<int>(numberFormat);
        } else {
            Refuse("a cell format names a missing number format");
        }
        // A record without an index takes the first entry of the list, and the default only when
        // the part has no such list or an empty one. The same holds for fill and border.
        format.font = Entry(fonts, record, "fontId", fonts.empty() ? defaults.font : fonts.front());
        format.fill = Entry(fills, record, "fillId", fills.empty() ? defaults.fill : fills.front());
        format.border = Entry(borders, record, "borderId", borders.empty() ? defaults.border : borders.front());
        if (const pugi::xml_node alignment = ChildNamed(record, "alignment")) {
            format.alignment = KeptElement(alignment, 0);
        }
        if (const pugi::xml_node protection = ChildNamed(record, "protection")) {
            format.protection = KeptElement(protection, 0);
        }
    }
    return formats;
}

}  // namespace tresk::workbook
