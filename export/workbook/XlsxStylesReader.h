// Reads the styles part of a package into cell formats, one per cell format
// record (<xf> of <cellXfs>) in order. Internal to the library.
#pragma once

#include <string>
#include <vector>

#include <tresk/export/workbook/CellFormats.h>

namespace tresk::workbook {

// The formats of the records; a refusal (PackageRefusal) for a record that
// names a font, fill, border or number format the part does not define.
std::vector<CellFormat> ReadCellFormats(std::string& content);

}  // namespace tresk::workbook
