// Writes a worksheet part into the package as it is being made, and numbers
// the texts its cells use for the shared strings part. Internal to the
// library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <tresk/export/workbook/SharedTexts.h>
#include <tresk/export/workbook/SheetModel.h>
#include <tresk/export/workbook/XlsxStylesWriter.h>
#include <tresk/export/workbook/ZipPackage.h>

namespace tresk::workbook {

class UsedTexts {
public:
    explicit UsedTexts(const SharedTexts& texts) : m_texts(texts), m_numbers(texts.Count(), -1) {}

    // The number of a text in the shared strings part, given when first used.
    std::uint32_t Number(std::uint32_t text);
    std::string SharedStringsPart() const;
    std::size_t Count() const { return m_used.size(); }

private:
    const SharedTexts& m_texts;
    std::vector<std::int64_t> m_numbers;
    std::vector<std::uint32_t> m_used;
};

// Writes the part of `sheet` under `name`; false when the archive failed.
bool WriteSheetPart(const SheetModel& sheet, bool active, const std::string& name, UsedFormats& formats,
                    UsedTexts& texts, ZipWriter& zip);

}  // namespace tresk::workbook
