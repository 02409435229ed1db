// Reading the lines of alias files and help indexes.
#include <tresk/online/help/HelpIndex.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include <tresk/online/archives/MemberNames.h>

namespace tresk::help {
namespace {

// Turns one line of a topic list into an id and a topic, or into nothing. Both parsers cut the
// line with Field but read the id differently: AliasId takes a decimal number with fraction and
// exponent from 1 upwards, IndexId only leading digits, with 0 allowed. Either way the topic must
// pass IsSafeTopic before the line is returned. The limit is 2 to the power of 32, the first value
// a UINT cannot hold.
constexpr double kIdLimit = 4294967296.0;

// The field `index` (from 0) of a line cut at ';'; empty beyond the last.
CString Field(const CString& line, int index) {
    // For "12;top;a.htm" and index 1 the first separator is at 2, so the field runs from 3 up to
    // the separator at 6 and gives "top".
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int separator = line.Find(L';', start);
        if (separator < 0) return CString();
        start = separator + 1;
    }
    const int end = line.Find(L';', start);
    return end < 0 ? line.Mid(start) : line.Mid(start, end - start);
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The end of a decimal number ([+-]digits[.digits][e[+-]digits]) that starts
// at `p`; `p` itself when there is none.
const wchar_t* EndOfDecimal(const wchar_t* p) {
    const wchar_t* start = p;
    if (*p == L'+' || *p == L'-') ++p;
    const wchar_t* digits = p;
    while (IsDigit(*p)) ++p;
    if (*p == L'.') {
        ++p;
        while (IsDigit(*p)) ++p;
    }
    // A sign alone, a lone dot or no digits at all is no number, while "5." and ".5" are.
    if (p == digits || (p == digits + 1 && *digits == L'.')) return start;
    if (*p == L'e' || *p == L'E') {
        const wchar_t* exponent = p + 1;
        if (*exponent == L'+' || *exponent == L'-') ++exponent;
        // An exponent counts only when a digit follows, so "2e+" ends after the 2.
        if (IsDigit(*exponent)) {
            p = exponent;
            while (IsDigit(*p)) ++p;
        }
    }
    return p;
}

const wchar_t* SkipSpaces(const wchar_t* p) {
    while (*p == L' ' || *p == L'\t') ++p;
    return p;
}

std::optional<UINT> AliasId(const CString& field) {
    const wchar_t* start = SkipSpaces(field.GetString());
    const wchar_t* end = EndOfDecimal(start);
    if (end == start) return std::nullopt;
    // Read in the "C" locale whatever the process's locale is.
    std::string number;
    // std::from_chars accepts no leading plus sign, so it is left out. EndOfDecimal has let only
    // ASCII characters through, which makes the narrowing cast lossless.
    for (const wchar_t* p = *start == L'+' ? start + 1 : start; p != end; ++p) number += static_cast<char>(*p);
    double value = 0;
    const std::from_chars_result read = std::from_chars(number.data(), number.data() + number.size(), value);
    // The range is tested before the cast, since casting a double that does not fit a UINT is
    // undefined. "12.9" gives 12 and "1.2e3" gives 1200, but "0.9" is refused.
    if (read.ec != std::errc() || !std::isfinite(value) || value < 1.0 || value >= kIdLimit) return std::nullopt;
    return static_cast<UINT>(value);
}

std::optional<UINT> IndexId(const CString& field) {
    const wchar_t* p = SkipSpaces(field.GetString());
    if (*p == L'-') return std::nullopt;
    if (*p == L'+') ++p;
    std::uint64_t value = 0;
    for (; IsDigit(*p); ++p) {
        // Testing after every digit keeps the value below the limit before each multiplication, so
        // 64 bits cannot overflow however long the number is.
        value = value * 10 + static_cast<std::uint64_t>(*p - L'0');
        if (value >= static_cast<std::uint64_t>(kIdLimit)) return std::nullopt;
    }
    return static_cast<UINT>(value);
}

}  // namespace

bool IsSafeTopic(const CString& topic) {
    if (topic.IsEmpty()) return false;
    for (const wchar_t c : topic.View()) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return archives::IsSafeMemberName(topic.View());
}

std::optional<AliasLine> ParseAliasLine(const CString& line) {
    const std::optional<UINT> id = AliasId(Field(line, 0));
    if (!id) return std::nullopt;
    AliasLine alias{*id, Field(line, 1), Field(line, 2)};
    // TopicPrefix in the module reader adds "/html/" itself, so the folder is taken off here. The
    // safety check below then sees the path that is really used.
    if (alias.file.Left(5) == L"html\\" || alias.file.Left(5) == L"html/") alias.file = alias.file.Mid(5);
    for (const wchar_t c : alias.anchor.View()) {
        if (c < 0x20 || c == 0x7F) return std::nullopt;
    }
    if (!IsSafeTopic(alias.file)) return std::nullopt;
    return alias;
}

std::optional<IndexLine> ParseIndexLine(const CString& line) {
    const CString idField = Field(line, 0);
    IndexLine index{0, Field(line, 1)};
    if (idField.IsEmpty() || index.topic.IsEmpty() || line.Find(L';') < 0) return std::nullopt;
    const std::optional<UINT> id = IndexId(idField);
    if (!id || !IsSafeTopic(index.topic)) return std::nullopt;
    index.id = *id;
    return index;
}

}  // namespace tresk::help
