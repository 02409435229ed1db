// Conversions between stored column widths and widths in characters.
#include <tresk/export/workbook/ColumnWidths.h>

#include <cmath>

namespace tresk::workbook {
namespace {

constexpr double kDigitPixels = 7;
constexpr double kPaddingPixels = 5;
// The default width is the base width in characters and this part of one.
constexpr double kDefaultWidthFraction = 0.43;

}  // namespace

double CharactersFromFileWidth(double fileWidth) {
    if (fileWidth <= 0) return 0;
    const double pixels = std::trunc((256 * fileWidth + std::trunc(128 / kDigitPixels)) / 256 * kDigitPixels);
    if (pixels <= kPaddingPixels) return 0;
    return std::trunc((pixels - kPaddingPixels) / kDigitPixels * 100 + 0.5) / 100;
}

double FileWidthFromCharacters(double characters) {
    if (characters <= 0) return 0;
    // A column is a whole number of pixels wide.
    const double pixels = std::round(characters * kDigitPixels + kPaddingPixels);
    return std::trunc(pixels / kDigitPixels * 256) / 256;
}

double DefaultFileWidth(const SheetModel& sheet) {
    if (sheet.defaultColumnWidth) return *sheet.defaultColumnWidth;
    return FileWidthFromCharacters(sheet.baseColumnWidth.value_or(8) + kDefaultWidthFraction);
}

}  // namespace tresk::workbook
