// Column widths in their two units. The package stores a width as the number
// of characters of the default font's widest digit plus the cell's padding;
// automation shows the characters alone. Both convert through pixels, with
// the 7-pixel digit and 5-pixel padding of the default fonts (11-point
// Calibri, 10-point Arial). Internal to the library.
#pragma once

#include <tresk/export/workbook/SheetModel.h>
#include <tresk/platform/base/Export.h>

namespace tresk::workbook {

// Characters as automation shows them, rounded to hundredths.
TRESK_TESTABLE double CharactersFromFileWidth(double fileWidth);
// The stored width, in 1/256 of a character, for a width in characters,
// which gives the column the nearest whole number of pixels.
TRESK_TESTABLE double FileWidthFromCharacters(double characters);
// The stored width of the sheet's columns that have none of their own.
TRESK_TESTABLE double DefaultFileWidth(const SheetModel& sheet);

}  // namespace tresk::workbook
