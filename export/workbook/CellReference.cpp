// Cell names in the A1 style: letters for the column, digits for the row,
// each optionally marked absolute with '$'.
#include <tresk/export/workbook/CellReference.h>

#include <algorithm>

namespace tresk::workbook {
namespace {

// Reads the column as a base-26 number with digits A=1 to Z=26, then the row, and turns both to
// 0-based: "$B$3" gives column 2 and row 3, returned as row 2, column 1.
template <typename Char>
std::optional<CellAddress> ParseCell(std::basic_string_view<Char> name) {
    std::size_t at = 0;
    if (at < name.size() && name[at] == '$') ++at;
    std::uint64_t column = 0;
    const std::size_t lettersStart = at;
    // Four letters are enough to exceed the last column, XFD, and keep the number small; a fifth
    // letter fails as a missing digit.
    while (at < name.size() && at - lettersStart < 4) {
        const Char c = name[at];
        if (c >= 'A' && c <= 'Z') {
            column = column * 26 + static_cast<std::uint64_t>(c - 'A' + 1);
        } else if (c >= 'a' && c <= 'z') {
            column = column * 26 + static_cast<std::uint64_t>(c - 'a' + 1);
        } else {
            break;
        }
        ++at;
    }
    if (at == lettersStart || column > kColumnCount) return std::nullopt;
    if (at < name.size() && name[at] == '$') ++at;
    std::uint64_t row = 0;
    const std::size_t digitsStart = at;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && at - digitsStart < 8) {
        row = row * 10 + static_cast<std::uint64_t>(name[at] - '0');
        ++at;
    }
    // The digit limit keeps `row` from overflowing; digits beyond it, like other trailing text,
    // leave `at` short of the end.
    if (at == digitsStart || at != name.size() || row == 0 || row > kRowCount) return std::nullopt;
    return CellAddress{static_cast<std::uint32_t>(row - 1), static_cast<std::uint32_t>(column - 1)};
}

template <typename Char>
std::optional<CellRange> ParseRange(std::basic_string_view<Char> name) {
    // Only the first colon splits; a second one stays in the last part and makes it invalid.
    const std::size_t colon = name.find(Char(':'));
    const auto first = ParseCell(name.substr(0, colon));
    if (!first) return std::nullopt;
    if (colon == std::basic_string_view<Char>::npos) return CellRange{*first, *first};
    const auto last = ParseCell(name.substr(colon + 1));
    if (!last) return std::nullopt;
    return Span(*first, *last);
}

}  // namespace

// Rows and columns are ordered separately, so "C1:A4" becomes A1:C4.
CellRange Span(CellAddress one, CellAddress other) {
    return {{std::min(one.row, other.row), std::min(one.column, other.column)},
            {std::max(one.row, other.row), std::max(one.column, other.column)}};
}

std::optional<CellAddress> ParseCellName(std::string_view name) { return ParseCell(name); }
std::optional<CellAddress> ParseCellName(std::wstring_view name) { return ParseCell(name); }
std::optional<CellRange> ParseRangeName(std::string_view name) { return ParseRange(name); }
std::optional<CellRange> ParseRangeName(std::wstring_view name) { return ParseRange(name); }

std::string ColumnLetters(std::uint32_t column) {
    std::string letters;
    // Widened before adding 1, so the largest column number cannot wrap to 0.
    std::uint64_t number = std::uint64_t{column} + 1;
    while (number > 0) {
        // There is no zero digit, hence the - 1 before both remainder and division. Column 26 is
        // number 27: 'A' with 1 left, then another 'A', giving "AA"; column 25 gives "Z" with 0
        // left.
        letters.insert(letters.begin(), static_cast<char>('A' + (number - 1) % 26));
        number = (number - 1) / 26;
    }
    return letters;
}

std::string CellName(CellAddress cell) { return ColumnLetters(cell.column) + std::to_string(cell.row + 1); }

std::string RangeName(const CellRange& range) {
    if (range.first == range.last) return CellName(range.first);
    return CellName(range.first) + ':' + CellName(range.last);
}

}  // namespace tresk::workbook
