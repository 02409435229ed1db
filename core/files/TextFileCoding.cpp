// Decoding and encoding of text files. Whole files decode straight into the
// text's buffer for the code pages with a table of their own and UTF-8.
#include <tresk/core/files/TextFileCoding.h>

#include <algorithm>
#include <array>
#include <climits>

#include <tresk/platform/base/CodePage.h>

namespace tresk::textfiles {
namespace {

using namespace tresk::codepage;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kUtf16LittleEndianLineEnd{"\r\0\n\0", 4};

enum class Mark { None, Utf16LittleEndian, Utf16BigEndian, Utf8 };

Mark MarkOf(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return Mark::Utf16LittleEndian;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return Mark::Utf16BigEndian;
    if (bytes.size() >= 3 && bytes.substr(0, 2) == "\xEF\xBB") return Mark::Utf8;
    return Mark::None;
}

// The code page a reading code-page value stands for.
UINT ReadingCodePage(UINT codePage) {
    switch (codePage) {
    case kUtf8WithoutMark:
        return kUtf8;
    case kReadOem:
        return kOem;
    case kReadWestern:
    case kUtf8WithMark:
    case kUtf16WithMark:
        return kWestern;
    default:
        return codePage;
    }
}

// Where a piece of UTF-8 may end at or shortly before `end`: before a byte
// that continues no sequence. When the last bytes are all continuation
// bytes, no sequence can reach past `end`.
std::size_t Utf8PieceEnd(std::string_view bytes, std::size_t end) {
    for (std::size_t cut = end; cut + 3 >= end; --cut) {
        if ((static_cast<unsigned char>(bytes[cut]) & 0xC0) != 0x80) return cut;
    }
    return end;
}

using ByteTable = std::array<wchar_t, 256>;

ByteTable MakeByteTable(UINT codePage) {
    ByteTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        MultiByteToWideChar(codePage, MB_PRECOMPOSED, &c, 1, &table[static_cast<std::size_t>(byte)], 1);
    }
    return table;
}

// The character of every byte of the code pages with a table of their own,
// taken from the platform's converter once, for a decoding loop without
// branches.
const ByteTable& ByteTableOf(UINT codePage) {
    static const ByteTable western = MakeByteTable(kWestern);
    static const ByteTable oemLatin = MakeByteTable(kOemLatin);
    return codePage == kWestern ? western : oemLatin;
}

// Decodes a piece into `out`; returns the number of characters.
int DecodePiece(std::string_view piece, UINT codePage, wchar_t* out, int capacity) {
    if (codePage == kUtf8) {
        return MultiByteToWideChar(codePage, MB_PRECOMPOSED, piece.data(), static_cast<int>(piece.size()), out,
                                   capacity);
    }
    const ByteTable& table = ByteTableOf(codePage);
    for (const char byte : piece) *out++ = table[static_cast<unsigned char>(byte)];
    return static_cast<int>(piece.size());
}

void Decode(std::string_view bytes, UINT codePage, CString& text) {
    const UINT resolved = Resolve(codePage);
    if ((resolved != kWestern && resolved != kOemLatin && resolved != kUtf8) || bytes.size() > INT_MAX) {
        text = CString(std::wstring_view(ToWide(bytes, resolved)));
        return;
    }
    // These give at most one character per byte. They are decoded in pieces
    // into a buffer that stays in the cache and appended, so the text's own
    // memory is written only once.
    constexpr std::size_t kPiece = 1 << 14;
    wchar_t buffer[kPiece];
    text.Empty();
    text.Preallocate(static_cast<int>(bytes.size()));
    while (!bytes.empty()) {
        std::size_t length = std::min(kPiece, bytes.size());
        if (resolved == kUtf8 && length < bytes.size()) length = Utf8PieceEnd(bytes, length);
        text.Append(buffer, DecodePiece(bytes.substr(0, length), resolved, buffer, static_cast<int>(kPiece)));
        bytes.remove_prefix(length);
    }
}

// UTF-16 text after a mark; an odd last byte is ignored.
void DecodeUtf16(std::string_view bytes, UINT codePage, CString& text) {
    Decode(bytes.substr(0, bytes.size() & ~static_cast<std::size_t>(1)), codePage, text);
}

bool DecodeMarked(std::string_view bytes, CString& text) {
    switch (MarkOf(bytes)) {
    case Mark::Utf16LittleEndian:
        DecodeUtf16(bytes.substr(2), kUtf16LittleEndian, text);
        return true;
    case Mark::Utf16BigEndian:
        DecodeUtf16(bytes.substr(2), kUtf16BigEndian, text);
        return true;
    case Mark::Utf8:
        Decode(bytes.substr(3), kUtf8, text);
        return true;
    case Mark::None:
        break;
    }
    return false;
}

void Shift(std::span<char> bytes, unsigned char by) {
    for (char& byte : bytes) byte = static_cast<char>(static_cast<unsigned char>(byte) + by);
}

// A line in the ANSI code page and from there in the OEM code page, as the
// platform's conversion between the two does it.
std::string AnsiThenOem(std::wstring_view line) {
    return FromWide(ToWide(FromWide(line, kAnsi), kAnsi), kOem);
}

template <typename Encode>
std::string EncodeEach(const CStringList& lines, Encode encode, std::string_view lineEnd = kLineEnd) {
    std::string bytes;
    for (POSITION position = lines.GetHeadPosition(); position;) {
        bytes += encode(lines.GetNext(position).View());
        bytes += lineEnd;
    }
    return bytes;
}

std::string Utf8Line(std::wstring_view line) { return ToUtf8(line); }
std::string Utf16Line(std::wstring_view line) { return FromWide(line, kUtf16LittleEndian); }
std::string AnsiLine(std::wstring_view line) { return FromWide(line, kAnsi); }

}  // namespace

void Scramble(std::span<char> bytes) { Shift(bytes, kScrambleShift); }
void Descramble(std::span<char> bytes) { Shift(bytes, static_cast<unsigned char>(256 - kScrambleShift)); }

void DescrambleFileContent(std::string& bytes) {
    const std::size_t clear = std::string_view(bytes).substr(0, 3) == kUtf8Mark ? 3 : 0;
    Descramble(std::span<char>(bytes).subspan(clear));
}

bool StartsWithByteOrderMark(std::string_view bytes) { return MarkOf(bytes) != Mark::None; }

bool DecodeFileContent(std::string_view bytes, UINT codePage, CString& text) {
    if (DecodeMarked(bytes, text)) return true;
    const UINT reading = ReadingCodePage(codePage);
    if (!HasConverter(reading)) return false;
    Decode(bytes, reading, text);
    return true;
}

void DecodeFileContentAuto(std::string_view bytes, CString& text) {
    if (!DecodeMarked(bytes, text)) Decode(bytes, HasUtf8Structure(bytes) ? kUtf8 : kWestern, text);
}

bool HasUtf8Structure(std::string_view bytes) {
    const auto at = [bytes](std::size_t i) -> unsigned char {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
    };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = at(i);
        std::size_t continuations;
        if (lead < 0x80) {
            continuations = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            continuations = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            continuations = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            continuations = 3;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= continuations; ++k) {
            if ((at(i + k) & 0xC0) != 0x80) return false;
        }
        i += continuations + 1;
    }
    return true;
}

void AddLines(std::wstring_view text, CStringList& lines) {
    const auto isLineEnd = [](wchar_t c) { return c == L'\r' || c == L'\n'; };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && !isLineEnd(text[i])) ++i;
        lines.AddTail(CString(text.substr(start, i - start)));
        if (i + 1 < text.size() && text[i] == L'\r' && text[i + 1] == L'\n') i += 2;
        while (i < text.size() && isLineEnd(text[i])) {
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
                lines.AddTail(CString());
                i += 2;
            } else {
                ++i;
            }
        }
    }
}

std::optional<std::string> EncodeText(const CString& text, bool unicode, UINT codePage) {
    if (unicode) {
        switch (codePage) {
        case kUtf8WithMark:
            return std::string(kUtf8Mark) + ToUtf8(text.View());
        case kUtf8WithoutMark:
            return ToUtf8(text.View());
        case kUtf16WithMark:
            return std::string(kUtf16LittleEndianMark) + FromWide(text.View(), kUtf16LittleEndian);
        default:
            return std::nullopt;
        }
    }
    if (!HasConverter(codePage)) return std::nullopt;
    return FromWide(text.View(), codePage);
}

std::optional<EncodedLines> EncodeLines(const CStringList& lines, UINT codePage, ListWriter writer) {
    const bool append = writer == ListWriter::Append;
    const bool scrambled = writer == ListWriter::WriteScrambled;
    switch (codePage) {
    case kAnsi:
        return EncodedLines{{}, EncodeEach(lines, AnsiLine)};
    case kOem:
        if (scrambled) return std::nullopt;
        return EncodedLines{{}, EncodeEach(lines, AnsiThenOem)};
    case kUtf8WithMark:
        return EncodedLines{append ? std::string() : std::string(kUtf8Mark), EncodeEach(lines, Utf8Line)};
    case kUtf8WithoutMark:
        if (writer != ListWriter::Write) return std::nullopt;
        return EncodedLines{{}, EncodeEach(lines, Utf8Line)};
    case kUtf16WithMark:
        return EncodedLines{append ? std::string() : std::string(kUtf16LittleEndianMark),
                            EncodeEach(lines, Utf16Line, kUtf16LittleEndianLineEnd)};
    default:
        return std::nullopt;
    }
}

}  // namespace tresk::textfiles
