// Wide text to numbers, without the process locale.
#include <tresk/core/NumberText.h>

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

const wchar_t* SkipBlanks(const wchar_t* text) {
    while (*text && tresk::text::IsSpace(*text)) ++text;
    return text;
}

// The characters a number, "infinity" or "nan(...)" can be written with.
bool MayBeInNumber(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'.' ||
           c == L'+' || c == L'-' || c == L'_' || c == L'(' || c == L')';
}

// The slow path for what from_chars does not take (hexadecimal numbers,
// results outside the double range): strtod in the "C" locale.
double ToDoubleInCLocale(const std::string& ascii) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(ascii.c_str(), nullptr, cLocale);
}

}  // namespace

int ToInt(const wchar_t* text) {
    if (!text) return 0;
    const wchar_t* p = SkipBlanks(text);
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+') ++p;
    std::int64_t value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        if (value <= std::int64_t{INT_MAX} + 1) value = value * 10 + (*p - L'0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double ToDouble(const wchar_t* text) {
    if (!text) return 0.0;
    std::string ascii;
    for (const wchar_t* p = SkipBlanks(text); MayBeInNumber(*p); ++p) ascii += static_cast<char>(*p);

    const char* begin = ascii.c_str();
    const char* const end = begin + ascii.size();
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

}  // namespace tresk::numbertext
