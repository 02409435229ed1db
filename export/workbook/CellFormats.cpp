// The formats of a workbook, kept once each.
#include <tresk/export/workbook/CellFormats.h>

#include <cstdio>
#include <functional>

namespace tresk::workbook {

CellFormat DefaultCellFormat() { return CellFormat{0, {}, kDefaultFont, kNoFill, kNoBorder, {}, {}}; }

// The mask limits the colour to six hex digits, so the text fits the buffer; the leading FF is the
// opaque alpha. 0x00FF00 becomes "FF00FF00".
CellFormat WithSolidFill(CellFormat format, std::uint32_t rgb) {
    char fill[128];
    std::snprintf(fill, sizeof fill,
                  "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF%06X\"/><bgColor indexed=\"64\"/>"
                  "</patternFill></fill>",
                  static_cast<unsigned>(rgb & 0xFFFFFFu));
    format.fill = fill;
    return format;
}

// Covers the same fields as operator==, so equal formats hash alike. Multiplying between the parts
// makes their order count.
std::size_t CellFormatHash::operator()(const CellFormat& format) const {
    const std::hash<std::string> hash;
    std::size_t value = std::hash<int>()(format.numberFormatId);
    for (const std::string* part : {&format.numberFormatCode, &format.font, &format.fill, &format.border,
                                    &format.alignment, &format.protection}) {
        value = value * 1000003u ^ hash(*part);
    }
    return value;
}

// Interned first, into an empty table, so the default gets index 0.
CellFormats::CellFormats(CellFormat defaultFormat) { Intern(defaultFormat); }

std::uint32_t CellFormats::Intern(const CellFormat& format) {
    const auto found = m_indexes.find(format);
    if (found != m_indexes.end()) return found->second;
    // The size before the insertion is the new entry's position. Formats are never removed, so an
    // index stays valid.
    const auto index = static_cast<std::uint32_t>(m_formats.size());
    m_formats.push_back(format);
    m_indexes.emplace(format, index);
    return index;
}

}  // namespace tresk::workbook
