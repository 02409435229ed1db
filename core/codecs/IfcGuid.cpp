// IFC compression of a GUID: six numbers (8 bits, then five of 24 bits) of its
// fields, written with 2 and 4 characters of the 64-character alphabet.
#include <tresk/core/codecs/IfcGuid.h>

#include <cstdint>
#include <cstring>

#include <tresk/core/codecs/Hashing.h>
#include <tresk/platform/system/Guid.h>

namespace {

// Makes 22-character identifiers from GUIDs, either newly created or derived from a text.
// CreateIFCGuidStringFromString fills the GUID's fields from the MD5 digest of the text, and both
// ways end in Compress, which splits the fields into numbers that AppendDigits writes in base 64.
constexpr wchar_t kAlphabet[] = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// Fills the buffer from its end, as the lowest six bits are the last digit. `digits` may be at
// most 4, the buffer's size. With two digits 255 = 3 * 64 + 63 gives "3$".
void AppendDigits(CString& out, std::uint32_t number, int digits) {
    wchar_t text[4];
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = kAlphabet[number & 63];
        number >>= 6;
    }
    out += CString(text, digits);
}

CString Compress(const GUID& guid) {
    // Takes the fields by value, most significant bits first; 8 + 5 * 24 covers all 128 bits.
    const std::uint32_t numbers[6] = {
        guid.Data1 >> 24,
        guid.Data1 & 0xFFFFFFu,
        (std::uint32_t{guid.Data2} << 8) | (guid.Data3 >> 8),
        (std::uint32_t{static_cast<BYTE>(guid.Data3 & 0xFF)} << 16) | (std::uint32_t{guid.Data4[0]} << 8) | guid.Data4[1],
        (std::uint32_t{guid.Data4[2]} << 16) | (std::uint32_t{guid.Data4[3]} << 8) | guid.Data4[4],
        (std::uint32_t{guid.Data4[5]} << 16) | (std::uint32_t{guid.Data4[6]} << 8) | guid.Data4[7],
    };
    CString out;
    AppendDigits(out, numbers[0], 2);
    for (int i = 1; i < 6; ++i) AppendDigits(out, numbers[i], 4);
    return out;
}

// A digit of CHashing::md5's lower-case hexadecimal text.
int HexDigit(wchar_t c) { return c <= L'9' ? c - L'0' : c - L'a' + 10; }

}  // namespace

CString CreateCompressedGuidString() {
    GUID guid{};
    if (CoCreateGuid(&guid) != S_OK) return CString();
    static constexpr GUID kNull{};
    // An all-zero GUID counts as a failure and gives the empty text.
    if (std::memcmp(&guid, &kNull, sizeof guid) == 0) return CString();
    return Compress(guid);
}

CString CreateIFCGuidStringFromString(const CString& text) {
    if (text.IsEmpty()) return CreateCompressedGuidString();
    const CString digest = CHashing::md5(text);
    BYTE bytes[16];
    for (int i = 0; i < 16; ++i) {
        // Two digits make a byte, the high half first: "d4" is 13 * 16 + 4 = 212.
        bytes[i] = static_cast<BYTE>(HexDigit(digest[2 * i]) * 16 + HexDigit(digest[2 * i + 1]));
    }
    // The digest's bytes in the GUID's memory order: little-endian fields.
    GUID guid;
    // Bytes 0x11, 0x22, 0x33, 0x44 become 0x44332211.
    guid.Data1 = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
                 (std::uint32_t{bytes[3]} << 24);
    guid.Data2 = static_cast<WORD>(bytes[4] | (bytes[5] << 8));
    guid.Data3 = static_cast<WORD>(bytes[6] | (bytes[7] << 8));
    std::memcpy(guid.Data4, bytes + 8, 8);
    return Compress(guid);
}
