// The stored form of cell texts and the escaping of XML content.
#include <tresk/export/workbook/XmlText.h>

#include <tresk/platform/base/CodePage.h>

#include <cstdint>
#include <cstring>

namespace tresk::workbook {
namespace {

// Converts cell texts between wide characters and their stored UTF-8 form, and escapes UTF-8 for
// XML. EncodeCellText and DecodeCellText are the two directions, and CanonicalCellText runs one
// after the other so that different spellings of a text become equal. AppendEscaped is a separate,
// later step that knows nothing of "_xHHHH_" and drops most control characters, so a text has to
// be encoded before it is escaped. The test here leaves out the carriage return, which is
// therefore stored as "_x000D_"; XML parsers would turn a bare one into a line feed.
bool IsXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Expects a character that IsHexDigit accepts; anything else gives a meaningless number.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Whether `text` holds "_xHHHH_" at `at`.
template <typename Char>
bool IsEscapeAt(std::basic_string_view<Char> text, std::size_t at) {
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return false;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        // The range test comes before the narrowing cast: U+0141 would otherwise be cut to 0x41
        // and pass as the digit 'A'.
        if (text[i] > 0x7F || !IsHexDigit(static_cast<char>(text[i]))) return false;
    }
    return true;
}

void AppendEscape(std::wstring& out, unsigned value) {
    static const wchar_t digits[] = L"0123456789ABCDEF";
    out += L"_x";
    // Four digits from the highest down: 0x1F gives 0, 0, 1, F, so "_x001F_". The value has to fit
    // in 16 bits.
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
    out += L'_';
}

bool IsAscii(std::string_view bytes) {
    std::size_t at = 0;
    // Eight bytes at a time.
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        // The mask picks the top bit of each of the eight bytes, which is set only outside ASCII,
        // whatever the byte order.
        if ((word & 0x8080808080808080ull) != 0) return false;
    }
    for (; at < bytes.size(); ++at) {
        if (static_cast<unsigned char>(bytes[at]) >= 0x80) return false;
    }
    return true;
}

bool NeedsCanonicalSpelling(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte 0xEF begins the UTF-8 form of U+F000 to U+FFFF, which includes U+FFFE and U+FFFF
        // that XML cannot hold. A match for a harmless character only costs the slower path.
        if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == '_' || byte == 0xEF) return true;
    }
    return false;
}

}  // namespace

std::string EncodeCellText(std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<char32_t>(text[at]);
        // A literal "_x0041_" becomes "_x005F_x0041_". Decoding turns the first seven characters
        // back into '_' and copies the rest, so the text returns unchanged.
        if (c == '_' && IsEscapeAt(text, at)) {
            AppendEscape(escaped, '_');
        } else if (IsXmlCharacter(c)) {
            escaped += text[at];
        } else if (c <= 0xFFFF) {
            AppendEscape(escaped, static_cast<unsigned>(c));
        } else {
            escaped += L'\xFFFD';
        }
    }
    return codepage::ToUtf8(escaped);
}

std::wstring DecodeCellText(std::string_view stored) {
    const std::wstring wide = codepage::FromUtf8(stored);
    const std::wstring_view view(wide);
    std::wstring out;
    out.reserve(wide.size());
    for (std::size_t at = 0; at < view.size(); ++at) {
        if (view[at] == L'_' && IsEscapeAt(view, at)) {
            unsigned value = 0;
            for (std::size_t i = at + 2; i < at + 6; ++i) {
                value = value * 16 + static_cast<unsigned>(HexValue(static_cast<char>(view[i])));
            }
            out += static_cast<wchar_t>(value);
            // Six here and one from the loop step over the seven characters of the escape.
            at += 6;
        } else {
            out += view[at];
        }
    }
    return out;
}

std::optional<std::string> CanonicalCellText(std::string_view text) {
    if (!IsValidUtf8(text)) return std::nullopt;
    if (!NeedsCanonicalSpelling(text)) return std::string(text);
    // "_x000d_" becomes "_x000D_", and "_x0041_" becomes "A".
    return EncodeCellText(DecodeCellText(text));
}

bool IsValidUtf8(std::string_view bytes) {
    // Bytes that are not UTF-8 decode to U+FFFD, which encodes as other bytes.
    return IsAscii(bytes) || codepage::ToUtf8(codepage::FromUtf8(bytes)) == bytes;
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    std::size_t plain = 0;
    // Appends the unchanged run before the byte at `upTo` and starts the next run after it. For
    // "a<b" this writes "a", then the replacement follows, and the "b" is left for the last
    // append.
    const auto flush = [&](std::size_t upTo) {
        out.append(text.data() + plain, upTo - plain);
        plain = upTo + 1;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const char* replacement = nullptr;
        switch (byte) {
        case '&': replacement = "&amp;"; break;
        case '<': replacement = "&lt;"; break;
        case '>': replacement = "&gt;"; break;
        case '"': replacement = attribute ? "&quot;" : nullptr; break;
        case '\r': replacement = "&#13;"; break;
        // In attributes, line feeds and tabs become character references, because a parser would
        // otherwise read them as spaces.
        case '\n': replacement = attribute ? "&#10;" : nullptr; break;
        case '\t': replacement = attribute ? "&#9;" : nullptr; break;
        default:
            // An empty replacement is not null, so the byte is skipped and nothing is written for
            // it.
            if (byte < 0x20) replacement = "";
            break;
        }
        if (replacement) {
            flush(at);
            out += replacement;
        }
    }
    out.append(text.data() + plain, text.size() - plain);
}

}  // namespace tresk::workbook
