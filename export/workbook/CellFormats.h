// The formats of a workbook's cells. A format is a value: its number format
// and the XML of its font, fill, border, alignment and protection as the
// package stores them, so formats move between workbooks whole and formats
// that look alike are kept once. Internal to the library.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <tresk/platform/base/Export.h>

namespace tresk::workbook {

struct CellFormat {
    // A built-in number format (0 to 163) is named by its id alone; a format
    // of the workbook's own is its code, with the id -1.
    int numberFormatId = 0;
    std::string numberFormatCode;
    std::string font;
    std::string fill;
    std::string border;
    // The <alignment> and <protection> elements; empty for the defaults.
    std::string alignment;
    std::string protection;

    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

// Excel's default font, fill and border, for workbooks made without a template.
inline constexpr const char* kDefaultFont = "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>";
inline constexpr const char* kNoFill = "<fill><patternFill patternType=\"none\"/></fill>";
inline constexpr const char* kGrayFill = "<fill><patternFill patternType=\"gray125\"/></fill>";
inline constexpr const char* kNoBorder = "<border><left/><right/><top/><bottom/><diagonal/></border>";

TRESK_TESTABLE CellFormat DefaultCellFormat();

// The format with a solid fill of `rgb` (0xRRGGBB).
TRESK_TESTABLE CellFormat WithSolidFill(CellFormat format, std::uint32_t rgb);

struct CellFormatHash {
    std::size_t operator()(const CellFormat& format) const;
};

// The formats one workbook uses, each once; index 0 is the workbook's
// default format.
class TRESK_TESTABLE CellFormats {
public:
    explicit CellFormats(CellFormat defaultFormat = DefaultCellFormat());

    // The index of `format`, added when it is new.
    std::uint32_t Intern(const CellFormat& format);
    const CellFormat& At(std::uint32_t index) const { return m_formats[index]; }
    std::size_t Count() const { return m_formats.size(); }

private:
    std::vector<CellFormat> m_formats;
    std::unordered_map<CellFormat, std::uint32_t, CellFormatHash> m_indexes;
};

}  // namespace tresk::workbook
