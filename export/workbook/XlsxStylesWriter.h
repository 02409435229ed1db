// Writes the styles part for the formats a workbook's cells use. Internal to
// the library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <tresk/export/workbook/CellFormats.h>

namespace tresk::workbook {

// The formats in use, and for each of the workbook's formats the number of
// its record in the styles part.
class UsedFormats {
public:
    explicit UsedFormats(const CellFormats& formats);

    // The record of a format, numbering it when it is first used.
    std::uint32_t Record(std::uint32_t format);
    // The styles part with a record for every format numbered.
    std::string StylesPart() const;

private:
    const CellFormats& m_formats;
    std::vector<std::int64_t> m_records;
    std::vector<std::uint32_t> m_used;
};

}  // namespace tresk::workbook
