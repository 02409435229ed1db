// Reversible UTF-8 conversion of file names.
#include <tresk/platform/system/FileNames.h>

#include <cstdint>

namespace tresk::files {
namespace {

// Turns file name bytes into wide text one sequence at a time and back one character at a time. A
// byte that starts no valid sequence is stored as kEscapeBase plus its value, and the way back
// recognises that range and writes the single byte again. The byte E9 on its own becomes U+DCE9
// and then E9 once more.
constexpr char32_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the valid UTF-8 sequence at the start of `bytes`; returns its
// length, or 0 when the bytes there do not form one.
std::size_t DecodeSequence(std::string_view bytes, char32_t& character) {
    // The caller must pass at least one byte. C0 and C1 could only start overlong forms and F5
    // upwards only values beyond U+10FFFF, so the ranges below leave them out.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        character = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, character = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, character = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsContinuation(byte)) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        character = (character << 6) | (byte & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // The minimum catches overlong forms that the lead byte lets through, such as E0 80 80, which
    // decodes to 0 although three bytes must give at least 0x800.
    if (character < minimum || character > 0x10FFFF || surrogate) return 0;
    return length;
}

// Writes whatever value it is given, so the caller must have replaced surrogates and values beyond
// U+10FFFF. U+00E9 takes the second branch and gives C3 A9.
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

}  // namespace

std::wstring FromFileName(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t character;
        std::size_t length = DecodeSequence(bytes, character);
        if (length == 0) {
            // Only the first byte is escaped: decoding resumes at the next
            // one, which may start a valid sequence.
            character = kEscapeBase + static_cast<unsigned char>(bytes[0]);
            length = 1;
        }
        text += static_cast<wchar_t>(character);
        bytes.remove_prefix(length);
    }
    return text;
}

void AppendToFileName(std::string& bytes, wchar_t wide) {
    // wchar_t is signed on common Linux targets; as an unsigned value a negative one lies beyond
    // U+10FFFF and is replaced.
    const auto c = static_cast<char32_t>(static_cast<std::uint32_t>(wide));
    // The range starts at 0x80 because a byte below that always decodes and is never escaped. It
    // must be tested before the general surrogate range, which contains it.
    if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
        bytes += static_cast<char>(c - kEscapeBase);
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        AppendUtf8(bytes, kReplacement);
    } else {
        AppendUtf8(bytes, c);
    }
}

std::string ToFileName(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t wide : text) AppendToFileName(bytes, wide);
    return bytes;
}

}  // namespace tresk::files
