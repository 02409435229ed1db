// The stored form of cell texts and the escaping of XML content.
#include <tresk/export/workbook/XmlText.h>

#include <cstdint>
#include <cstring>

namespace tresk::workbook {
namespace {

bool IsXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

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
        if (text[i] > 0x7F || !IsHexDigit(static_cast<char>(text[i]))) return false;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendEscape(std::string& out, unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    out += "_x";
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
    out += '_';
}

// Decodes one UTF-8 sequence at `at`, advancing it; false for a sequence that
// is malformed, overlong, a surrogate or beyond U+10FFFF.
bool NextCodePoint(std::string_view bytes, std::size_t& at, char32_t& c) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
        c = lead;
        ++at;
        return true;
    }
    std::size_t length;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        c = lead & 0x07;
    } else {
        return false;
    }
    if (at + length > bytes.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80) return false;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    at += length;
    return true;
}

bool NeedsCanonicalSpelling(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == '_' || byte == 0xEF) return true;
    }
    return false;
}

}  // namespace

std::string EncodeCellText(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<char32_t>(text[at]);
        if (c == '_' && IsEscapeAt(text, at)) {
            AppendEscape(out, '_');
        } else if (IsXmlCharacter(c)) {
            AppendUtf8(out, c);
        } else if (c <= 0xFFFF) {
            AppendEscape(out, static_cast<unsigned>(c));
        } else {
            AppendUtf8(out, 0xFFFD);
        }
    }
    return out;
}

std::wstring DecodeCellText(std::string_view stored) {
    std::wstring out;
    out.reserve(stored.size());
    std::size_t at = 0;
    while (at < stored.size()) {
        if (stored[at] == '_' && IsEscapeAt(stored, at)) {
            unsigned value = 0;
            for (std::size_t i = at + 2; i < at + 6; ++i) value = value * 16 + static_cast<unsigned>(HexValue(stored[i]));
            out += static_cast<wchar_t>(value);
            at += 7;
            continue;
        }
        char32_t c;
        if (NextCodePoint(stored, at, c)) {
            out += static_cast<wchar_t>(c);
        } else {
            out += L'\xFFFD';
            ++at;
        }
    }
    return out;
}

std::optional<std::string> CanonicalCellText(std::string_view text) {
    if (!IsValidUtf8(text)) return std::nullopt;
    if (!NeedsCanonicalSpelling(text)) return std::string(text);
    return EncodeCellText(DecodeCellText(text));
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Eight ASCII bytes at a time.
        if (at + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                at += 8;
                continue;
            }
        }
        char32_t c;
        if (!NextCodePoint(bytes, at, c)) return false;
    }
    return true;
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    std::size_t plain = 0;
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
        case '\n': replacement = attribute ? "&#10;" : nullptr; break;
        case '\t': replacement = attribute ? "&#9;" : nullptr; break;
        default:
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
