// Wide text to numbers, without the process locale.
#include <tresk/core/strings/NumberText.h>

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
double ToDoubleInCLocale(const char* ascii, char** end = nullptr) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(ascii, end, cLocale);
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

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The usual decimal numbers, read without narrowing: when the digits form an
// integer of at most 2^53 and the power of ten lies within +-22, both are
// exact doubles and one multiplication or division rounds correctly, giving
// what the full conversion gives. False for everything else.
bool ConvertShortDecimal(std::wstring_view text, std::size_t i, bool decimalComma, double& value) {
    constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
    constexpr std::uint64_t kDigitLimit = 100000000000000000;  // 10^17: one more digit still fits
    const bool negative = i < text.size() && text[i] == L'-';
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
    // Hexadecimal numbers take the full conversion.
    if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) return false;
    std::uint64_t digits = 0;
    int exponent = 0;
    bool anyDigit = false;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i, anyDigit = true) {
        if (digits >= kDigitLimit) return false;
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - L'0');
    }
    if (i < text.size() && (text[i] == L'.' || (decimalComma && text[i] == L','))) {
        for (++i; i < text.size() && IsDecimalDigit(text[i]); ++i, anyDigit = true) {
            if (digits >= kDigitLimit) return false;
            digits = digits * 10 + static_cast<std::uint64_t>(text[i] - L'0');
            --exponent;
        }
    }
    if (!anyDigit) return false;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        std::size_t j = i + 1;
        const bool negativeExponent = j < text.size() && text[j] == L'-';
        if (j < text.size() && (text[j] == L'-' || text[j] == L'+')) ++j;
        // An exponent without digits is not part of the number.
        if (j < text.size() && IsDecimalDigit(text[j])) {
            int written = 0;
            for (; j < text.size() && IsDecimalDigit(text[j]); ++j) {
                if (written > 1000) return false;
                written = written * 10 + (text[j] - L'0');
            }
            exponent += negativeExponent ? -written : written;
        }
    }
    if (digits > kLargestExactInteger || exponent < -22 || exponent > 22) return false;
    const double magnitude = exponent >= 0 ? static_cast<double>(digits) * kPowersOfTen[exponent]
                                           : static_cast<double>(digits) / kPowersOfTen[-exponent];
    value = negative ? -magnitude : magnitude;
    return true;
}

// Narrows the number at the start of the text (after blanks) to ASCII and
// converts it; short numbers, the usual ones, need no allocation.
double Convert(std::wstring_view text, bool decimalComma) {
    double value = 0.0;
    if (ConvertShortDecimal(text, SkipBlanks(text), decimalComma, value)) return value;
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

double ToDouble(std::wstring_view text, std::size_t& used) {
    const std::size_t start = SkipBlanks(text);
    std::string ascii;
    for (std::size_t i = start; i < text.size() && MayBeInNumber(text[i]); ++i) ascii += static_cast<char>(text[i]);
    char* end = nullptr;
    const double value = ToDoubleInCLocale(ascii.c_str(), &end);
    const auto taken = static_cast<std::size_t>(end - ascii.c_str());
    used = taken > 0 ? start + taken : 0;
    return value;
}

double ToDoubleWithDecimalComma(std::wstring_view text) { return Convert(text, true); }

}  // namespace tresk::numbertext
