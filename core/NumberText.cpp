// Wide text to numbers, without the process locale.
#include <tresk/core/NumberText.h>

#include <array>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include <tresk/platform/base/Characters.h>

namespace tresk::numbertext {
namespace {

bool IsBlank(wchar_t c) { return (c <= L' ' || c >= 0x80) && tresk::text::IsSpace(c); }

std::size_t SkipBlanks(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

// The characters a number, "infinity" or "nan(...)" can be written with.
constexpr auto kNumberCharacters = [] {
    std::array<bool, 128> table{};
    for (const char c : std::string_view("0123456789.+-_()")) table[static_cast<unsigned char>(c)] = true;
    for (char c = 'a'; c <= 'z'; ++c) table[static_cast<unsigned char>(c)] = table[c - 'a' + 'A'] = true;
    return table;
}();

bool MayBeInNumber(wchar_t c) { return c >= 0 && c < 128 && kNumberCharacters[c]; }

// The slow path for what from_chars does not take (hexadecimal numbers,
// results outside the double range): strtod in the "C" locale.
double ToDoubleInCLocale(const char* ascii) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(ascii, nullptr, cLocale);
}

// A terminated ASCII text of `length` characters.
double ParseAscii(const char* ascii, std::size_t length) {
    const char* begin = ascii;
    const char* const end = ascii + length;
    const bool negative = *begin == '-';
    if (*begin == '-' || *begin == '+') ++begin;
    if (*begin == '-' || *begin == '+') return 0.0;
    if (begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) return ToDoubleInCLocale(ascii);

    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error == std::errc::invalid_argument) return 0.0;
    if (error == std::errc::result_out_of_range) return ToDoubleInCLocale(ascii);
    return negative ? -value : value;
}

// Narrows the number at the start of the text (after blanks) to ASCII and
// converts it; short numbers, the usual ones, need no allocation.
double Convert(std::wstring_view text, bool decimalComma) {
    char shortText[64];
    std::string longText;
    std::size_t length = 0;
    for (std::size_t i = SkipBlanks(text); i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L',' && decimalComma) {
            c = L'.';
        } else if (!MayBeInNumber(c)) {
            break;
        }
        if (length + 1 < sizeof shortText) {
            shortText[length] = static_cast<char>(c);
        } else {
            if (longText.empty()) longText.assign(shortText, length);
            longText += static_cast<char>(c);
        }
        ++length;
    }
    if (!longText.empty()) return ParseAscii(longText.c_str(), length);
    shortText[length] = '\0';
    return ParseAscii(shortText, length);
}

}  // namespace

int ToInt(std::wstring_view text) {
    std::size_t i = SkipBlanks(text);
    const bool negative = i < text.size() && text[i] == L'-';
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        if (value <= std::int64_t{INT_MAX} + 1) value = value * 10 + (text[i] - L'0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double ToDouble(std::wstring_view text) { return Convert(text, false); }

double ToDoubleWithDecimalComma(std::wstring_view text) { return Convert(text, true); }

}  // namespace tresk::numbertext
