// The character tables of the library: case mapping and character classes for
// the characters below U+0530, built at compile time, and their code page 1252
// forms for narrow characters.
#include <tresk/platform/base/Characters.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include <tresk/platform/base/CodePage.h>

namespace tresk::text {
namespace {

// Characters from this one on have no case; only white space and the
// punctuation code page 1252 holds have a class.
constexpr std::uint32_t kTableEnd = 0x530;

enum ClassBit : std::uint8_t {
    kSpace = 1,
    kDigit = 2,
    kAlpha = 4,
    kUpper = 8,
    kLower = 16,
    kPunct = 32,
};

struct CaseTables {
    std::array<std::uint16_t, kTableEnd> upper{};
    std::array<std::uint16_t, kTableEnd> lower{};
};

constexpr void Pair(CaseTables& tables, std::uint32_t upper, std::uint32_t lower) {
    tables.upper[lower] = static_cast<std::uint16_t>(upper);
    tables.lower[upper] = static_cast<std::uint16_t>(lower);
}

// Upper case at `upperFirst`..`upperLast`, lower case at the same place + `offset`.
constexpr void ShiftedRange(CaseTables& tables, std::uint32_t upperFirst, std::uint32_t upperLast,
                            std::uint32_t offset) {
    for (std::uint32_t c = upperFirst; c <= upperLast; ++c) Pair(tables, c, c + offset);
}

// Alternating pairs: upper case at `first`, `first` + 2, ..., lower case right after each.
constexpr void AlternatingRange(CaseTables& tables, std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t c = first; c + 1 <= last; c += 2) Pair(tables, c, c + 1);
}

constexpr CaseTables BuildCaseTables() {
    CaseTables tables;
    for (std::uint32_t c = 0; c < kTableEnd; ++c) {
        tables.upper[c] = static_cast<std::uint16_t>(c);
        tables.lower[c] = static_cast<std::uint16_t>(c);
    }
    ShiftedRange(tables, 'A', 'Z', 0x20);
    // Latin-1; U+00D7 and U+00F7 are signs, U+00DF (sharp s) has no single upper case.
    ShiftedRange(tables, 0xC0, 0xD6, 0x20);
    ShiftedRange(tables, 0xD8, 0xDE, 0x20);
    Pair(tables, 0x178, 0xFF);
    // Latin Extended-A. U+0138 (kra) and U+0149 have no case partner. Dotted
    // capital I lowers to 'i' and dotless small i uppers to 'I', so all four
    // forms of the letter fold alike; long s uppers to 'S' and so folds as 's'.
    AlternatingRange(tables, 0x100, 0x12F);
    AlternatingRange(tables, 0x132, 0x137);
    AlternatingRange(tables, 0x139, 0x148);
    AlternatingRange(tables, 0x14A, 0x177);
    AlternatingRange(tables, 0x179, 0x17E);
    tables.lower[0x130] = 'i';
    tables.upper[0x131] = 'I';
    tables.upper[0x17F] = 'S';
    // Greek: U+03A2 is unassigned, final sigma uppers to capital sigma.
    ShiftedRange(tables, 0x391, 0x3A1, 0x20);
    ShiftedRange(tables, 0x3A3, 0x3AB, 0x20);
    tables.upper[0x3C2] = 0x3A3;
    Pair(tables, 0x386, 0x3AC);
    ShiftedRange(tables, 0x388, 0x38A, 0x25);
    Pair(tables, 0x38C, 0x3CC);
    ShiftedRange(tables, 0x38E, 0x38F, 0x3F);
    // Cyrillic.
    ShiftedRange(tables, 0x400, 0x40F, 0x50);
    ShiftedRange(tables, 0x410, 0x42F, 0x20);
    AlternatingRange(tables, 0x460, 0x481);
    AlternatingRange(tables, 0x48A, 0x4BF);
    Pair(tables, 0x4C0, 0x4CF);
    AlternatingRange(tables, 0x4C1, 0x4CE);
    AlternatingRange(tables, 0x4D0, 0x52F);
    return tables;
}

constexpr CaseTables kCase = BuildCaseTables();

// FoldCase of every table character, so that comparisons make one lookup.
constexpr std::array<std::uint16_t, kTableEnd> kFold = [] {
    std::array<std::uint16_t, kTableEnd> fold{};
    for (std::uint32_t c = 0; c < kTableEnd; ++c) fold[c] = kCase.lower[kCase.upper[c]];
    return fold;
}();

constexpr void Mark(std::array<std::uint8_t, kTableEnd>& classes, std::uint32_t first, std::uint32_t last,
                    std::uint8_t bits) {
    for (std::uint32_t c = first; c <= last; ++c) classes[c] = bits;
}

// Classes follow the Unicode categories of the characters: letters are alpha
// (upper or lower where they have case), other printable characters are
// punctuation; controls, combining marks and unassigned code points have none.
// Only '0'..'9' are digits: the superscript digits are not, so that number
// parsing never accepts them.
constexpr std::array<std::uint8_t, kTableEnd> BuildClasses() {
    std::array<std::uint8_t, kTableEnd> classes{};
    // White space is Unicode's: 0x09..0x0D, 0x20, U+0085, U+00A0 and, beyond
    // the table, the spaces of IsWideSpace. The framework's wide isspace says
    // the same of these, so Trim removes the no-break space; a narrow '\xA0'
    // is that space too.
    Mark(classes, 0x09, 0x0D, kSpace);
    Mark(classes, 0x20, 0x7E, kPunct);
    classes[0x20] = classes[0x85] = kSpace;
    Mark(classes, '0', '9', kDigit);
    Mark(classes, 'A', 'Z', kAlpha);
    Mark(classes, 'a', 'z', kAlpha);
    Mark(classes, 0xA1, 0xBF, kPunct);
    classes[0xA0] = kSpace;
    classes[0xAA] = classes[0xB5] = classes[0xBA] = kAlpha;
    classes[0xAD] = 0;  // soft hyphen, a format character
    Mark(classes, 0xC0, 0xFF, kAlpha);
    classes[0xD7] = classes[0xF7] = kPunct;
    // Latin Extended-A and -B, IPA extensions.
    Mark(classes, 0x100, 0x2AF, kAlpha);
    // Spacing modifier letters are alpha, the modifier symbols among them punctuation.
    Mark(classes, 0x2B0, 0x2FF, kPunct);
    Mark(classes, 0x2B0, 0x2C1, kAlpha);
    Mark(classes, 0x2C6, 0x2D1, kAlpha);
    Mark(classes, 0x2E0, 0x2E4, kAlpha);
    classes[0x2EC] = classes[0x2EE] = kAlpha;
    // U+0300..U+036F are combining marks.
    Mark(classes, 0x370, 0x3FF, kAlpha);
    classes[0x375] = classes[0x37E] = classes[0x384] = classes[0x385] = classes[0x387] = kPunct;
    classes[0x3F6] = kPunct;
    for (const std::uint32_t unassigned : {0x378, 0x379, 0x380, 0x381, 0x382, 0x383, 0x38B, 0x38D, 0x3A2}) {
        classes[unassigned] = 0;
    }
    Mark(classes, 0x400, 0x481, kAlpha);
    classes[0x482] = kPunct;
    // U+0483..U+0489 are combining marks.
    Mark(classes, 0x48A, 0x52F, kAlpha);
    for (std::uint32_t c = 0; c < kTableEnd; ++c) {
        if (kCase.lower[c] != c) classes[c] |= kUpper;
        if (kCase.upper[c] != c) classes[c] |= kLower;
    }
    // Small letters without a single upper case.
    for (const std::uint32_t lower : {0xB5, 0xDF, 0x138, 0x149, 0x390, 0x3B0}) classes[lower] |= kLower;
    return classes;
}

constexpr std::array<std::uint8_t, kTableEnd> kClasses = BuildClasses();

std::uint32_t CodePoint(wchar_t c) { return static_cast<std::uint32_t>(c); }

// White space beyond the table.
bool IsWideSpace(std::uint32_t c) {
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Punctuation beyond U+0530 that code page 1252 holds (quotes, dashes, the
// bullet, the ellipsis, the per mille sign, the euro and trade mark signs):
// the general punctuation, currency and letterlike symbol blocks.
bool IsWidePunct(std::uint32_t c) {
    return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20C0) ||
           (c >= 0x2100 && c <= 0x214F);
}

std::uint8_t ClassOf(wchar_t c) {
    const std::uint32_t code = CodePoint(c);
    if (code < kTableEnd) return kClasses[code];
    if (IsWideSpace(code)) return kSpace;
    if (IsWidePunct(code)) return kPunct;
    return 0;
}

// The narrow tables: each byte read as code page 1252, mapped or classified as
// a wide character and, for case, written back when code page 1252 holds the
// result ('\x9A' uppers to '\x8A', U+00FF to '\x9F'; 'ß' and 'µ' stay).
struct NarrowTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> fold{};
    std::array<std::uint8_t, 256> classes{};
};

NarrowTables BuildNarrowTables() {
    NarrowTables tables;
    std::string all(256, '\0');
    for (int byte = 0; byte < 256; ++byte) all[byte] = static_cast<char>(byte);
    const std::wstring wide = codepage::ToWide(all, codepage::kWestern);
    std::wstring upper, lower;
    for (const wchar_t c : wide) {
        upper += ToUpper(c);
        lower += ToLower(c);
    }
    const std::string upperBytes = codepage::FromWide(upper, codepage::kWestern);
    const std::string lowerBytes = codepage::FromWide(lower, codepage::kWestern);
    for (int byte = 0; byte < 256; ++byte) {
        const bool upperFits = upperBytes[byte] != '?' || upper[byte] == L'?';
        const bool lowerFits = lowerBytes[byte] != '?' || lower[byte] == L'?';
        tables.upper[byte] = static_cast<unsigned char>(upperFits ? upperBytes[byte] : all[byte]);
        tables.lower[byte] = static_cast<unsigned char>(lowerFits ? lowerBytes[byte] : all[byte]);
        tables.classes[byte] = ClassOf(wide[byte]);
    }
    for (int byte = 0; byte < 256; ++byte) tables.fold[byte] = tables.lower[tables.upper[byte]];
    return tables;
}

const NarrowTables& Narrow() {
    static const NarrowTables tables = BuildNarrowTables();
    return tables;
}

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

bool HasClass(wchar_t c, std::uint8_t bits) { return (ClassOf(c) & bits) != 0; }
bool HasClass(char c, std::uint8_t bits) { return (Narrow().classes[Byte(c)] & bits) != 0; }

std::uint32_t FoldedCode(wchar_t c) {
    const std::uint32_t code = CodePoint(c);
    return code < kTableEnd ? kFold[code] : code;
}

template <typename Char, typename Fold>
int CompareFolded(std::basic_string_view<Char> a, std::basic_string_view<Char> b, Fold fold) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i]) continue;
        const auto left = fold(a[i]), right = fold(b[i]);
        if (left != right) return left < right ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

wchar_t ToUpper(wchar_t c) {
    const std::uint32_t code = CodePoint(c);
    return code < kTableEnd ? static_cast<wchar_t>(kCase.upper[code]) : c;
}

wchar_t ToLower(wchar_t c) {
    const std::uint32_t code = CodePoint(c);
    return code < kTableEnd ? static_cast<wchar_t>(kCase.lower[code]) : c;
}

char ToUpper(char c) { return static_cast<char>(Narrow().upper[Byte(c)]); }
char ToLower(char c) { return static_cast<char>(Narrow().lower[Byte(c)]); }

// Wide texts order by code point, narrow texts by byte value, both after folding.
int CompareNoCase(std::wstring_view a, std::wstring_view b) { return CompareFolded(a, b, FoldedCode); }
int CompareNoCase(std::string_view a, std::string_view b) {
    const NarrowTables& tables = Narrow();
    return CompareFolded(a, b, [&tables](char c) { return tables.fold[Byte(c)]; });
}

bool IsSpace(wchar_t c) { return HasClass(c, kSpace); }
bool IsDigit(wchar_t c) { return HasClass(c, kDigit); }
bool IsAlpha(wchar_t c) { return HasClass(c, kAlpha); }
bool IsAlnum(wchar_t c) { return HasClass(c, kAlpha | kDigit); }
bool IsUpper(wchar_t c) { return HasClass(c, kUpper); }
bool IsLower(wchar_t c) { return HasClass(c, kLower); }
bool IsPunct(wchar_t c) { return HasClass(c, kPunct); }
bool IsSpace(char c) { return HasClass(c, kSpace); }
bool IsDigit(char c) { return HasClass(c, kDigit); }
bool IsAlpha(char c) { return HasClass(c, kAlpha); }
bool IsAlnum(char c) { return HasClass(c, kAlpha | kDigit); }
bool IsUpper(char c) { return HasClass(c, kUpper); }
bool IsLower(char c) { return HasClass(c, kLower); }
bool IsPunct(char c) { return HasClass(c, kPunct); }

}  // namespace tresk::text
