// The styles part: number formats, fonts, fills and borders, each once, and a
// cell format record per format in use.
#include <tresk/export/workbook/XlsxStylesWriter.h>

#include <tresk/export/workbook/XmlText.h>

#include <map>
#include <string_view>

namespace tresk::workbook {
namespace {

// Turns the formats that cells use into the styles part. Record gives each format a number when it
// is first asked for, and StylesPart writes the records in that same order, so numbers already
// written into cells point at the right record. On the way, EntryList reduces fonts, fills,
// borders and number format codes to distinct entries whose positions become the ids in the
// records. StylesPart reflects only the formats numbered so far, so it has to run after the last
// call to Record.
constexpr int kFirstCustomNumberFormat = 164;

// Numbers distinct entries in the order they are first met.
class EntryList {
public:
    // Fixed entries take the first numbers, ahead of whatever the formats bring.
    explicit EntryList(std::vector<std::string> fixed = {}) {
        for (std::string& entry : fixed) Number(entry);
    }
    std::size_t Number(const std::string& entry) {
        // The current size is the number a new entry would get; for a known entry emplace changes
        // nothing and returns the old one. "a", "b", "a" give 0, 1, 0.
        const auto [found, added] = m_numbers.emplace(entry, m_entries.size());
        if (added) m_entries.push_back(entry);
        return found->second;
    }
    const std::vector<std::string>& Entries() const { return m_entries; }

private:
    std::map<std::string, std::size_t> m_numbers;
    std::vector<std::string> m_entries;
};

// Entries are appended as they are, without escaping, so each must already be a complete XML
// element.
void AppendList(std::string& out, const char* name, const std::vector<std::string>& entries) {
    out += '<';
    out += name;
    out += " count=\"" + std::to_string(entries.size()) + "\">";
    for (const std::string& entry : entries) out += entry;
    out += "</";
    out += name;
    out += '>';
}

}  // namespace

// Numbering format 0 at once makes it record 0, the one a cell without a style attribute uses. The
// workbook therefore needs at least one format.
UsedFormats::UsedFormats(const CellFormats& formats) : m_formats(formats), m_records(formats.Count(), -1) {
    Record(0);
}

// Right after construction, Record(5) returns 1, Record(3) returns 2, and Record(5) again returns
// 1. `format` must be below the count of formats, since it is used directly as an index.
std::uint32_t UsedFormats::Record(std::uint32_t format) {
    std::int64_t& record = m_records[format];
    if (record < 0) {
        record = static_cast<std::int64_t>(m_used.size());
        m_used.push_back(format);
    }
    return static_cast<std::uint32_t>(record);
}

std::string UsedFormats::StylesPart() const {
    const CellFormat& defaults = m_formats.At(0);
    // The default font and border are placed at 0 because the base record in cellStyleXfs names
    // them by 0, and the apply attributes below treat 0 as the default.
    EntryList fonts({defaults.font});
    // The first two fills are reserved for no fill and the gray pattern.
    EntryList fills({kNoFill, kGrayFill});
    EntryList borders({defaults.border});
    EntryList numberFormats;
    std::string records;
    for (const std::uint32_t index : m_used) {
        const CellFormat& format = m_formats.At(index);
        // A format with a built-in id keeps it; others are numbered by code, the first distinct
        // code as 164 and the next as 165.
        const int numberFormat =
            format.numberFormatId >= 0
                ? format.numberFormatId
                : kFirstCustomNumberFormat + static_cast<int>(numberFormats.Number(format.numberFormatCode));
        const std::size_t font = fonts.Number(format.font);
        const std::size_t fill = fills.Number(format.fill);
        const std::size_t border = borders.Number(format.border);
        records += "<xf numFmtId=\"" + std::to_string(numberFormat) + "\" fontId=\"" + std::to_string(font) +
                   "\" fillId=\"" + std::to_string(fill) + "\" borderId=\"" + std::to_string(border) + "\" xfId=\"0\"";
        if (numberFormat != 0) records += " applyNumberFormat=\"1\"";
        if (font != 0) records += " applyFont=\"1\"";
        if (fill != 0) records += " applyFill=\"1\"";
        if (border != 0) records += " applyBorder=\"1\"";
        if (!format.alignment.empty()) records += " applyAlignment=\"1\"";
        if (!format.protection.empty()) records += " applyProtection=\"1\"";
        if (format.alignment.empty() && format.protection.empty()) {
            records += "/>";
        } else {
            records += '>' + format.alignment + format.protection + "</xf>";
        }
    }

    std::string part =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    if (!numberFormats.Entries().empty()) {
        part += "<numFmts count=\"" + std::to_string(numberFormats.Entries().size()) + "\">";
        for (std::size_t index = 0; index < numberFormats.Entries().size(); ++index) {
            // The index runs over the same list that numbered the codes, so each id here equals
            // the one written in the records.
            part += "<numFmt numFmtId=\"" + std::to_string(kFirstCustomNumberFormat + static_cast<int>(index)) +
                    "\" formatCode=\"";
            AppendEscaped(part, numberFormats.Entries()[index], true);
            part += "\"/>";
        }
        part += "</numFmts>";
    }
    AppendList(part, "fonts", fonts.Entries());
    AppendList(part, "fills", fills.Entries());
    AppendList(part, "borders", borders.Entries());
    part += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    part += "<cellXfs count=\"" + std::to_string(m_used.size()) + "\">" + records + "</cellXfs>";
    part += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
    part += "</styleSheet>";
    return part;
}

}  // namespace tresk::workbook
