// Reads a worksheet part of a package into a sheet of the model, and the
// texts of shared-string and inline-string elements. Internal to the library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include <tresk/export/workbook/SharedTexts.h>
#include <tresk/export/workbook/SheetModel.h>

namespace tresk::workbook {

// What the cells of a sheet part refer to: the workbook's index of each cell
// format record and of each shared string.
struct SheetReferences {
    std::vector<std::uint32_t> formats;
    std::vector<std::uint32_t> texts;
};

// The text of an <si> or <is> element; a refusal when it is not UTF-8.
TextEntry ReadTextElement(pugi::xml_node element);

// Fills `sheet` from the part; a refusal (PackageRefusal) for a part that
// breaks the format's rules: rows or cells out of order or repeated, cells
// outside the sheet, references to missing formats or texts, malformed values.
void ReadSheet(std::string& content, std::string_view part, const SheetReferences& references, SheetModel& sheet);

}  // namespace tresk::workbook
