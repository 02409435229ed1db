// The library's code page converters: tables for code pages 1252 and 850,
// UTF-8 and UTF-16 by hand, anything else through iconv. ASCII runs take a
// fast path, since whole files pass through here.
#include <tresk/platform/base/CodePage.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <optional>

#include <tresk/platform/base/IconvCodePage.h>

namespace tresk::codepage {
namespace {

// Converts text between byte encodings and wide strings that hold one whole code point per
// wchar_t. Calls that take a code page first turn aliases into a real number with Resolve, then
// choose a single-byte table, a UTF routine or iconv. Decode and Encode make that choice for the
// string-returning calls; DecodeInto, EncodeInto and the two Windows-style functions at the end go
// directly to the table and UTF-8 routines where they can, to write into the caller's buffer
// without a temporary string. The only mutable state is this pair of atomics, which start with
// usable values, so no setup call is needed.
std::atomic<UINT> g_ansiCodePage{kWestern};
std::atomic<UINT> g_oemCodePage{kOemLatin};

// Takes three bytes in UTF-8 and one unit in UTF-16; Utf8Length counts on the three bytes when it
// sizes a buffer for invalid input.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// A code page of one byte per character whose lower half is ASCII.
struct SingleByteCodePage {
    // Indexed by byte - 0x80. Every entry must be filled, because decoding has no notion of an
    // undefined byte.
    std::array<char32_t, 128> upperHalf;
    // The byte of each character below U+0100 in the upper half, 0 where none.
    std::array<unsigned char, 128> latin1Bytes{};
};

// Builds the reverse lookup from the forward table, so the two cannot disagree. In code page 850,
// upperHalf[0] is 0x00C7, so latin1Bytes[0x47] becomes 0x80. Zero can mark a missing character
// because every stored byte is at least 0x80.
constexpr SingleByteCodePage MakeSingleByteCodePage(const std::array<char32_t, 128>& upperHalf) {
    SingleByteCodePage codePage{upperHalf};
    for (std::size_t i = 0; i < 128; ++i) {
        if (upperHalf[i] >= 0x80 && upperHalf[i] < 0x100) {
            codePage.latin1Bytes[upperHalf[i] - 0x80] = static_cast<unsigned char>(0x80 + i);
        }
    }
    return codePage;
}

// Code page 1252 is Latin-1 except for 0x80..0x9F; the five bytes it leaves
// undefined there map to the control characters of the same value, both ways.
constexpr std::array<char32_t, 128> kWesternUpperHalf = [] {
    std::array<char32_t, 128> table{};
    constexpr std::array<char32_t, 32> windowsCharacters = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (std::size_t i = 0; i < 32; ++i) table[i] = windowsCharacters[i];
    // From 0xA0 on, byte and code point are equal: index 32 gives 0xA0 and index 127 gives 0xFF.
    for (std::size_t i = 32; i < 128; ++i) table[i] = static_cast<char32_t>(0x80 + i);
    return table;
}();

// In byte order from 0x80. No entry lies in U+0080..U+009F, so those control characters cannot be
// encoded in this code page, while 1252 takes five of them.
constexpr std::array<char32_t, 128> kOemLatinUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

constexpr SingleByteCodePage kWesternCodePage = MakeSingleByteCodePage(kWesternUpperHalf);
constexpr SingleByteCodePage kOemLatinCodePage = MakeSingleByteCodePage(kOemLatinUpperHalf);

// Widens the leading ASCII bytes of `in` into `out`; returns how many there were.
std::size_t WidenAscii(const char* in, std::size_t count, wchar_t* out) {
    // Tests eight bytes at once: a byte is ASCII when its top bit is clear, and the mask picks out
    // the eight top bits, whatever the byte order of the machine. If a chunk fails, the byte loop
    // below still takes the ASCII bytes at its start, so "abc" followed by 0xE9 returns 3. Nothing
    // is written to `out` past the returned count.
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t chunk;
        // memcpy because `in + i` need not be aligned for a 64-bit read.
        std::memcpy(&chunk, in + i, sizeof chunk);
        if (chunk & 0x8080808080808080ULL) break;
        for (std::size_t k = 0; k < 8; ++k) out[i + k] = static_cast<wchar_t>(in[i + k]);
    }
    for (; i < count && static_cast<unsigned char>(in[i]) < 0x80; ++i) out[i] = static_cast<wchar_t>(in[i]);
    return i;
}

// Counts exactly what WidenAscii would write, without writing. The two must agree, since
// DecodeUtf8 uses this one to measure and the other to convert.
std::size_t AsciiPrefixLength(const char* in, std::size_t count) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, in + i, sizeof chunk);
        if (chunk & 0x8080808080808080ULL) break;
    }
    while (i < count && static_cast<unsigned char>(in[i]) < 0x80) ++i;
    return i;
}

// Narrows the leading ASCII characters of `in` into `out`; returns how many there were.
std::size_t NarrowAscii(const wchar_t* in, std::size_t count, char* out) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        // The OR of eight characters is below 0x80 only if each of them is, so one comparison
        // decides for the whole group. The unsigned casts make a negative wchar_t a large value,
        // which ends the run.
        std::uint32_t any = 0;
        for (std::size_t k = 0; k < 8; ++k) any |= static_cast<std::uint32_t>(in[i + k]);
        if (any >= 0x80) break;
        for (std::size_t k = 0; k < 8; ++k) out[i + k] = static_cast<char>(in[i + k]);
    }
    for (; i < count && static_cast<std::uint32_t>(in[i]) < 0x80; ++i) out[i] = static_cast<char>(in[i]);
    return i;
}

// Single-byte code pages: one character per byte, both ways.
void DecodeSingleByte(const SingleByteCodePage& codePage, std::string_view in, wchar_t* out) {
    // `out` needs in.size() characters. Input and output share the index `i`, as each byte gives
    // one character.
    std::size_t i = 0;
    while (i < in.size()) {
        i += WidenAscii(in.data() + i, in.size() - i, out + i);
        if (i < in.size()) {
            // WidenAscii stopped before the end, so this byte is at least 0x80 and the index falls
            // in 0..127.
            out[i] = static_cast<wchar_t>(codePage.upperHalf[static_cast<unsigned char>(in[i]) - 0x80]);
            ++i;
        }
    }
}

// Gives the byte for one character, or nothing if the code page lacks it. Characters below U+0100
// usually resolve through latin1Bytes; others, such as U+20AC, which 1252 has at index 0 and so at
// byte 0x80, need the search. A character without a byte costs a full pass over the table.
std::optional<unsigned char> EncodeSingleByte(const SingleByteCodePage& codePage, wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x80) return static_cast<unsigned char>(code);
    if (code < 0x100 && codePage.latin1Bytes[code - 0x80] != 0) return codePage.latin1Bytes[code - 0x80];
    for (std::size_t i = 0; i < 128; ++i) {
        if (codePage.upperHalf[i] == code) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// `out` needs in.size() bytes; a replacement is one byte too, so positions stay aligned. `lossy`
// is only ever set, not cleared, so the caller must start it at false.
void EncodeSingleByte(const SingleByteCodePage& codePage, std::wstring_view in, char* out, char replacement,
                      bool& lossy) {
    std::size_t i = 0;
    while (i < in.size()) {
        i += NarrowAscii(in.data() + i, in.size() - i, out + i);
        if (i < in.size()) {
            const auto byte = EncodeSingleByte(codePage, in[i]);
            if (!byte) lossy = true;
            out[i] = byte ? static_cast<char>(*byte) : replacement;
            ++i;
        }
    }
}

// UTF-8 decoding. Each maximal part of an ill-formed sequence (a byte that
// cannot start one, an overlong form, a surrogate, a value beyond U+10FFFF, a
// sequence cut short) gives one U+FFFD. At most one character per byte, so
// `out`, when written, needs room for in.size() characters. Returns the
// number of characters.
template <bool Write>
std::size_t DecodeUtf8(std::string_view in, wchar_t* out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t count = in.size();
    std::size_t i = 0;
    std::size_t written = 0;
    while (i < count) {
        if (bytes[i] < 0x80) {
            // The first byte is known to be ASCII, so the run is at least 1 and the loop moves on.
            // `written` never exceeds `i`, which keeps the run within a buffer of in.size()
            // characters.
            const std::size_t run = Write ? WidenAscii(in.data() + i, count - i, out + written)
                                          : AsciiPrefixLength(in.data() + i, count - i);
            i += run;
            written += run;
            continue;
        }
        // The lead byte is consumed whatever follows, so a stray continuation byte or an
        // impossible lead still makes progress and yields one U+FFFD.
        const unsigned char lead = bytes[i++];
        std::size_t continuations = 0;
        char32_t code = 0;
        // The range allowed for the next byte. Only the second byte of a sequence is ever
        // narrowed: after 0xE0 or 0xF0 to refuse overlong forms, after 0xED to refuse surrogates,
        // after 0xF4 to refuse values beyond U+10FFFF. Leads 0xC0 and 0xC1 could only start
        // overlong forms, hence the start at 0xC2.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            code = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            code = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        bool complete = continuations > 0;
        for (std::size_t k = 0; k < continuations; ++k) {
            // The offending byte is not consumed but read again as a new start: E2 82 41 gives
            // U+FFFD and then 'A'. Likewise E0 80 80 gives three U+FFFD, since 80 is below the
            // narrowed limit.
            if (i >= count || bytes[i] < low || bytes[i] > high) {
                complete = false;
                break;
            }
            // Each continuation adds six bits: for E2 82 AC, `code` goes from 0x2 to 0x82 to
            // 0x20AC.
            code = (code << 6) | (bytes[i++] & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if constexpr (Write) out[written] = static_cast<wchar_t>(complete ? code : kReplacementCharacter);
        ++written;
    }
    return written;
}

// The code point UTF-8 and UTF-16 write for `c`: itself, or U+FFFD for a
// surrogate or a value beyond U+10FFFF.
char32_t UnicodeScalar(wchar_t c, bool& lossy) {
    // The cast turns negative wchar_t values into large ones, so they count as beyond U+10FFFF.
    // `lossy` is left alone for a valid character, which lets a caller gather it over a whole
    // text.
    const auto code = static_cast<std::uint32_t>(c);
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        lossy = true;
        return kReplacementCharacter;
    }
    return code;
}

// Must match EncodeUtf8 byte for byte, as buffers are sized by it. Surrogates fall into the
// three-byte range by value, and values beyond U+10FFFF are sent there explicitly, because both
// are written as U+FFFD.
std::size_t Utf8Length(std::wstring_view in) {
    std::size_t length = 0;
    for (const wchar_t c : in) {
        const auto code = static_cast<std::uint32_t>(c);
        length += code < 0x80 ? 1 : code < 0x800 ? 2 : (code < 0x10000 || code > 0x10FFFF) ? 3 : 4;
    }
    return length;
}

// Writes the UTF-8 form of `in`, Utf8Length(in) bytes, and returns that length.
std::size_t EncodeUtf8(std::wstring_view in, char* out, bool& lossy) {
    char* const start = out;
    std::size_t i = 0;
    while (i < in.size()) {
        const std::size_t run = NarrowAscii(in.data() + i, in.size() - i, out);
        i += run;
        out += run;
        // The text ended in an ASCII run; without this exit the next line would read past the end.
        if (i == in.size()) break;
        const char32_t code = UnicodeScalar(in[i++], lossy);
        // NarrowAscii has taken everything below 0x80, so the shortest form here has two bytes.
        // U+00E9 becomes C3 A9: 0xC0 | 3, then the shared last byte 0x80 | 0x29.
        if (code < 0x800) {
            *out++ = static_cast<char>(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (code >> 12));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (code >> 18));
            *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return static_cast<std::size_t>(out - start);
}

// UTF-16 decoding over any source of units: pairs join, unpaired surrogates
// give U+FFFD.
template <typename UnitAt>
std::wstring DecodeUtf16(std::size_t count, UnitAt unitAt) {
    std::wstring result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = unitAt(i);
        if (unit < 0xD800 || unit > 0xDFFF) {
            result += static_cast<wchar_t>(unit);
        } else if (unit <= 0xDBFF && i + 1 < count && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF) {
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600. The extra increment skips the low half, which would otherwise be reported
            // as unpaired.
            result += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else {
            // Only this unit is replaced. After a high surrogate without its partner, the next
            // unit is decoded on its own.
            result += static_cast<wchar_t>(kReplacementCharacter);
        }
    }
    return result;
}

std::u16string EncodeUtf16(std::wstring_view text, bool& lossy) {
    std::u16string result;
    result.reserve(text.size());
    for (const wchar_t c : text) {
        const char32_t code = UnicodeScalar(c, lossy);
        if (code < 0x10000) {
            result += static_cast<char16_t>(code);
        } else {
            // The reverse of the joining in DecodeUtf16: U+1F600 less 0x10000 is 0xF600, whose
            // upper bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            result += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            result += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return result;
}

// UTF-16 bytes; an odd last byte is a cut-short unit and gives U+FFFD.
std::wstring DecodeUtf16Bytes(std::string_view bytes, bool bigEndian) {
    // Read as unsigned char so that bytes from 0x80 up are not sign-extended when they are shifted
    // and combined. A byte order mark gets no special treatment: it comes out as U+FEFF, and the
    // order is the one the caller names.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::wstring result = DecodeUtf16(bytes.size() / 2, [data, bigEndian](std::size_t i) {
        const unsigned first = data[2 * i], second = data[2 * i + 1];
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    });
    if (bytes.size() % 2 != 0) result += static_cast<wchar_t>(kReplacementCharacter);
    return result;
}

// Writes no byte order mark. The result has two bytes per unit, so four for a character beyond
// U+FFFF.
std::string EncodeUtf16Bytes(std::wstring_view text, bool bigEndian, bool& lossy) {
    const std::u16string units = EncodeUtf16(text, lossy);
    std::string result(units.size() * 2, '\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto high = static_cast<char>(units[i] >> 8), low = static_cast<char>(units[i] & 0xFF);
        result[2 * i] = bigEndian ? high : low;
        result[2 * i + 1] = bigEndian ? low : high;
    }
    return result;
}

// Expects a resolved code page: an alias such as kAnsi gets null even when it currently stands for
// 1252. The tables are static, so the pointer stays valid.
const SingleByteCodePage* SingleByteTable(UINT codePage) {
    if (codePage == kWestern) return &kWesternCodePage;
    if (codePage == kOemLatin) return &kOemLatinCodePage;
    return nullptr;
}

// The conversions behind ToWide and FromWide, for a resolved code page; empty
// when the code page is unknown.
std::optional<std::wstring> Decode(std::string_view bytes, UINT codePage) {
    if (const SingleByteCodePage* table = SingleByteTable(codePage)) {
        std::wstring result(bytes.size(), L'\0');
        DecodeSingleByte(*table, bytes, result.data());
        return result;
    }
    switch (codePage) {
    case kUtf8: {
        std::wstring result(bytes.size(), L'\0');
        // The string starts at the upper bound of one character per byte and is then cut to the
        // number really decoded.
        result.resize(DecodeUtf8<true>(bytes, result.data()));
        return result;
    }
    case kUtf16LittleEndian:
        return DecodeUtf16Bytes(bytes, false);
    case kUtf16BigEndian:
        return DecodeUtf16Bytes(bytes, true);
    default:
        return IconvToWide(bytes, codePage);
    }
}

// `replacement` matters only to the single-byte tables; the UTF encoders put U+FFFD in place of an
// invalid character. `lossy` must come in as false.
std::optional<std::string> Encode(std::wstring_view text, UINT codePage, char replacement, bool& lossy) {
    if (const SingleByteCodePage* table = SingleByteTable(codePage)) {
        std::string result(text.size(), '\0');
        EncodeSingleByte(*table, text, result.data(), replacement, lossy);
        return result;
    }
    switch (codePage) {
    case kUtf8: {
        std::string result(Utf8Length(text), '\0');
        EncodeUtf8(text, result.data(), lossy);
        return result;
    }
    case kUtf16LittleEndian:
        return EncodeUtf16Bytes(text, false, lossy);
    case kUtf16BigEndian:
        return EncodeUtf16Bytes(text, true, lossy);
    default:
        return IconvFromWide(text, codePage, lossy);
    }
}

// The text a Windows-style call converts: `count` -1 means up to and including
// the terminator. Empty for a null text, a count of 0 or one below -1.
template <typename Char>
std::optional<std::basic_string_view<Char>> SourceText(const Char* text, int count) {
    if (!text || count == 0 || count < -1) return std::nullopt;
    // The added 1 takes in the terminator, so the converted text is terminated as well and the
    // returned size includes it: "abc" gives 4. With an explicit count, nothing is terminated
    // unless the count covers the terminator.
    if (count == -1) return std::basic_string_view<Char>(text, std::char_traits<Char>::length(text) + 1);
    return std::basic_string_view<Char>(text, static_cast<std::size_t>(count));
}

// Copies a converted text into a Windows-style destination of `capacity`
// elements (0: only report the size); 0 when it does not fit.
template <typename Char>
int Deliver(std::basic_string_view<Char> converted, Char* destination, int capacity) {
    if (converted.size() > static_cast<std::size_t>(INT32_MAX)) return 0;
    const int size = static_cast<int>(converted.size());
    // The size query must be answered before the fit test, which would reject every non-empty text
    // against a capacity of 0. IsValidDestination has already ruled out negative capacities and
    // null destinations.
    if (capacity == 0) return size;
    if (size > capacity) return 0;
    std::copy(converted.begin(), converted.end(), destination);
    return size;
}

// A null destination is accepted only for a size query. Callers convert the capacity to
// std::size_t afterwards, where a negative value would turn huge.
bool IsValidDestination(const void* destination, int capacity) {
    return capacity == 0 || (capacity > 0 && destination);
}

}  // namespace

// Relaxed order is enough: the number stands alone and no other data is published through it.
UINT AnsiCodePage() { return g_ansiCodePage.load(std::memory_order_relaxed); }
UINT OemCodePage() { return g_oemCodePage.load(std::memory_order_relaxed); }
// Resolving before storing keeps aliases out of the atomics. Passing kAnsi here therefore keeps
// the current value, and Resolve never needs more than one step.
void SetAnsiCodePage(UINT codePage) { g_ansiCodePage.store(Resolve(codePage), std::memory_order_relaxed); }
void SetOemCodePage(UINT codePage) { g_oemCodePage.store(Resolve(codePage), std::memory_order_relaxed); }

UINT Resolve(UINT codePage) {
    switch (codePage) {
    case kAnsi:
    case kThreadAnsi:
        return AnsiCodePage();
    case kOem:
        return OemCodePage();
    default:
        return codePage;
    }
}

// Lets a caller tell an unknown code page from an empty text, which ToWide and FromWide both
// answer with an empty string.
bool HasConverter(UINT codePage) {
    codePage = Resolve(codePage);
    if (SingleByteTable(codePage)) return true;
    switch (codePage) {
    case kUtf8:
    case kUtf16LittleEndian:
    case kUtf16BigEndian:
        return true;
    default:
        return IconvConverts(codePage);
    }
}

std::wstring ToWide(std::string_view bytes, UINT codePage) {
    return Decode(bytes, Resolve(codePage)).value_or(std::wstring());
}

std::string FromWide(std::wstring_view text, UINT codePage, bool* lossy) {
    bool replaced = false;
    std::string result = Encode(text, Resolve(codePage), '?', replaced).value_or(std::string());
    // `lossy` may be null. Otherwise it is assigned on every call, false included, so the caller
    // need not initialize it.
    if (lossy) *lossy = replaced;
    return result;
}

// The test to make before DecodeInto and EncodeInto, which convert exactly these code pages.
// UTF-16 is not among them, although it is converted here without iconv.
bool ConvertsInPlace(UINT codePage) {
    codePage = Resolve(codePage);
    return codePage == kUtf8 || SingleByteTable(codePage);
}

// `out` needs bytes.size() characters, the bound for UTF-8 as well as for the single-byte tables.
// A code page that ConvertsInPlace refuses returns 0 with nothing written, just as empty input
// does.
std::size_t DecodeInto(std::string_view bytes, UINT codePage, wchar_t* out) {
    codePage = Resolve(codePage);
    if (codePage == kUtf8) return DecodeUtf8<true>(bytes, out);
    const SingleByteCodePage* table = SingleByteTable(codePage);
    if (!table) return 0;
    DecodeSingleByte(*table, bytes, out);
    return bytes.size();
}

// `out` needs text.size() bytes for a single-byte code page, but up to four per character for
// UTF-8. Replaced characters are not reported.
std::size_t EncodeInto(std::wstring_view text, UINT codePage, char* out) {
    codePage = Resolve(codePage);
    bool lossy = false;
    if (codePage == kUtf8) return EncodeUtf8(text, out, lossy);
    const SingleByteCodePage* table = SingleByteTable(codePage);
    if (!table) return 0;
    EncodeSingleByte(*table, text, out, '?', lossy);
    return text.size();
}

std::string ToUtf8(std::wstring_view text) {
    bool lossy = false;
    std::string result(Utf8Length(text), '\0');
    EncodeUtf8(text, result.data(), lossy);
    return result;
}

// The dereference relies on Decode always returning a value for kUtf8; malformed bytes become
// U+FFFD rather than a failure.
std::wstring FromUtf8(std::string_view bytes) { return *Decode(bytes, kUtf8); }

std::u16string ToUtf16(std::wstring_view text) {
    bool lossy = false;
    return EncodeUtf16(text, lossy);
}

std::wstring FromUtf16(std::u16string_view units) {
    return DecodeUtf16(units.size(), [units](std::size_t i) { return static_cast<char32_t>(units[i]); });
}

}  // namespace tresk::codepage

using namespace tresk::codepage;

// Returns the number of characters, or 0 on failure, including a destination that is too small,
// which is then left untouched. The flags have no effect, so malformed input is replaced rather
// than refused.
int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, const char* bytes, int byteCount, wchar_t* wide,
                        int wideCount) {
    const auto source = SourceText(bytes, byteCount);
    if (!source || !IsValidDestination(wide, wideCount)) return 0;
    const UINT resolved = Resolve(codePage);
    const auto capacity = static_cast<std::size_t>(wideCount);
    // Single-byte code pages and UTF-8 write straight into the destination.
    if (const SingleByteCodePage* table = SingleByteTable(resolved)) {
        if (source->size() > static_cast<std::size_t>(INT32_MAX)) return 0;
        if (wideCount == 0) return static_cast<int>(source->size());
        if (source->size() > capacity) return 0;
        DecodeSingleByte(*table, *source, wide);
        return static_cast<int>(source->size());
    }
    if (resolved == kUtf8) {
        // If there is room for one character per byte, a single pass suffices. Otherwise the first
        // pass only counts: "é" with its terminator is 3 bytes but 2 characters, so a capacity of
        // 2 fails the quick test, yet the text fits and is decoded by the second pass below. A
        // size query always counts, because SourceText never yields an empty text.
        const std::size_t size = source->size() <= capacity ? DecodeUtf8<true>(*source, wide)
                                                            : DecodeUtf8<false>(*source, nullptr);
        if (size > static_cast<std::size_t>(INT32_MAX)) return 0;
        if (wideCount == 0 || source->size() <= capacity) return static_cast<int>(size);
        if (size > capacity) return 0;
        return static_cast<int>(DecodeUtf8<true>(*source, wide));
    }
    const auto converted = Decode(*source, resolved);
    if (!converted) return 0;
    return Deliver(std::wstring_view(*converted), wide, wideCount);
}

// Returns the number of bytes, or 0 on failure. `result` stays 0 when the destination is too
// small, and nothing is written then. Only the first byte of `defaultChar` is used, with '?' when
// it is null.
int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, const wchar_t* wide, int wideCount, char* bytes,
                        int byteCount, const char* defaultChar, BOOL* usedDefaultChar) {
    const auto source = SourceText(wide, wideCount);
    if (!source || !IsValidDestination(bytes, byteCount)) return 0;
    const UINT resolved = Resolve(codePage);
    bool lossy = false;
    int result = 0;
    if (const SingleByteCodePage* table = SingleByteTable(resolved)) {
        if (source->size() > static_cast<std::size_t>(INT32_MAX)) return 0;
        if (byteCount == 0) {
            // A size query must report loss too, so the characters are tried without being
            // written. Once one has failed, the short circuit spares the rest the table search.
            for (const wchar_t c : *source) lossy = lossy || !EncodeSingleByte(*table, c);
            result = static_cast<int>(source->size());
        } else if (source->size() <= static_cast<std::size_t>(byteCount)) {
            EncodeSingleByte(*table, *source, bytes, defaultChar ? *defaultChar : '?', lossy);
            result = static_cast<int>(source->size());
        }
    } else if (resolved == kUtf8) {
        // UTF-8 holds every character; only invalid code points are replaced (by U+FFFD).
        const std::size_t size = Utf8Length(*source);
        if (size > static_cast<std::size_t>(INT32_MAX)) return 0;
        if (byteCount == 0) {
            // Called only for its effect on `lossy`; the returned code point is not needed.
            for (const wchar_t c : *source) UnicodeScalar(c, lossy);
            result = static_cast<int>(size);
        } else if (size <= static_cast<std::size_t>(byteCount)) {
            EncodeUtf8(*source, bytes, lossy);
            result = static_cast<int>(size);
        }
    } else {
        const char replacement = defaultChar ? *defaultChar : '?';
        const auto converted = Encode(*source, resolved, replacement, lossy);
        if (!converted) return 0;
        result = Deliver(std::string_view(*converted), bytes, byteCount);
    }
    // On failure the caller's flag keeps its old value; on success it is written either way.
    if (usedDefaultChar && result != 0) *usedDefaultChar = lossy ? TRUE : FALSE;
    return result;
}
