// base64. The encoder turns six input bytes into eight characters per step
// through a table of all 4096 character pairs; the decoder checks the text
// in the order the error codes are numbered, then decodes it group by group.
#include <tresk/core/codecs/Base64.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include <tresk/platform/base/CodePage.h>

namespace base64 {
namespace {

// Converts between bytes and base64 text through two lookup tables, both built at compile time
// from one alphabet string. encode cuts its input into 24-bit groups, which PutGroup writes as
// four characters each. decode lets CheckText scan the whole text first, so a rejected text leaves
// the output buffer untouched, and then rebuilds three bytes from each group of four characters.
// The two string functions wrap this pair: they size the buffers and turn a CString into UTF-16
// bytes or back.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Cannot collide with a digit's value, as those run from 0 to 63.
constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint16_t, 4096> MakePairs() {
    std::array<std::uint16_t, 4096> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Stored in memory order: the first character in the low byte.
        pairs[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(kAlphabet[i >> 6]) |
                                              (static_cast<unsigned char>(kAlphabet[i & 63]) << 8));
    }
    return pairs;
}
// Indexed by 12 bits, that is two digits at once: entry 0x4D6 (digits 19 and 22) holds 'T' in its
// low byte and 'W' in its high byte.
constexpr std::array<std::uint16_t, 4096> kPairs = MakePairs();

constexpr std::array<std::uint8_t, 256> MakeValues() {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotInAlphabet);
    for (std::uint8_t i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
    return values;
}
constexpr std::array<std::uint8_t, 256> kValues = MakeValues();

// Needs bits24 below 2^24, or the first index runs past the table. The bytes of "Man" form
// 0x4D616E, so entries 0x4D6 and 0x16E write "TWFu". Copying the entries as they lie in memory
// relies on a little-endian processor, as does the byte swap in encode.
inline void PutGroup(std::uint32_t bits24, char* out) {
    const std::uint16_t first = kPairs[bits24 >> 12];
    const std::uint16_t second = kPairs[bits24 & 0xFFF];
    std::memcpy(out, &first, 2);
    std::memcpy(out + 2, &second, 2);
}

// The first error of the text by the numbering of the codes, 0 when none.
int CheckText(const char* text, std::size_t length, int& padding) {
    padding = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // '=' has to be tested before the table lookup, because the table holds kNotInAlphabet for
        // it too.
        if (c == '=') {
            if (i + 2 < length) return 3;
            if (i + 2 == length && text[length - 1] != '=') return 4;
            ++padding;
        } else if (kValues[c] == kNotInAlphabet) {
            return 5;
        }
    }
    return 0;
}

inline std::uint32_t ValueOf(char c) {
    // Once CheckText has passed, only '=' takes the 0 branch, so padding contributes zero bits.
    const std::uint8_t value = kValues[static_cast<unsigned char>(c)];
    return value == kNotInAlphabet ? 0u : value;
}

}  // namespace

int encode_get_length(int n) { return n > 0 ? 4 * ((n + 2) / 3) + 1 : 1; }

int encode(const unsigned char* data, int n, char* out) {
    if (!data || !out) return 1;
    std::size_t remaining = n > 0 ? static_cast<std::size_t>(n) : 0;
    // Each step loads eight bytes but uses six, so eight must be left to stay within the input;
    // the two unused bytes are loaded again by the next step.
    while (remaining >= 8) {
        std::uint64_t word;
        std::memcpy(&word, data, 8);
        word = __builtin_bswap64(word);
        PutGroup(static_cast<std::uint32_t>(word >> 40), out);
        PutGroup(static_cast<std::uint32_t>(word >> 16) & 0xFFFFFFu, out + 4);
        data += 6;
        out += 8;
        remaining -= 6;
    }
    while (remaining >= 3) {
        PutGroup((std::uint32_t{data[0]} << 16) | (std::uint32_t{data[1]} << 8) | data[2], out);
        data += 3;
        out += 4;
        remaining -= 3;
    }
    if (remaining > 0) {
        const std::uint32_t second = remaining == 2 ? data[1] : 0u;
        PutGroup((std::uint32_t{data[0]} << 16) | (second << 8), out);
        // The absent bytes were encoded as zeros, and the 'A's they gave are now overwritten: the
        // single byte 0x4D yields "TQAA", then "TQ==".
        out[3] = '=';
        if (remaining == 1) out[2] = '=';
        out += 4;
    }
    *out = '\0';
    return 0;
}

int decode_get_length(int n) { return n % 4 == 0 && n > 0 ? n / 4 * 3 : 0; }

int decode(const char* text, unsigned char* out, int& outLength) {
    if (!text || !out) return 1;
    const std::size_t length = std::strlen(text);
    if (length % 4 != 0) return 2;
    int padding = 0;
    if (const int error = CheckText(text, length, padding)) return error;
    for (std::size_t i = 0; i < length; i += 4) {
        const std::uint32_t bits = (ValueOf(text[i]) << 18) | (ValueOf(text[i + 1]) << 12) |
                                   (ValueOf(text[i + 2]) << 6) | ValueOf(text[i + 3]);
        out[0] = static_cast<unsigned char>(bits >> 16);
        out[1] = static_cast<unsigned char>(bits >> 8);
        out[2] = static_cast<unsigned char>(bits);
        out += 3;
    }
    // Each group wrote three bytes, and the padding count takes off the surplus: "TQ==" gives 3 -
    // 2 = 1. On an error return outLength keeps its former value.
    outLength = static_cast<int>(length / 4 * 3) - padding;
    return 0;
}

// `encoded` is emptied before `text` is read, so the two must be different objects; the same holds
// for decode_string.
bool encode_string(const CString& text, CString& encoded) {
    encoded.Empty();
    const std::string bytes = tresk::codepage::FromWide(text.View(), tresk::codepage::kUtf16LittleEndian);
    std::string out(static_cast<std::size_t>(encode_get_length(static_cast<int>(bytes.size()))), '\0');
    encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), out.data());
    // Drops the NUL that encode_get_length counts and encode writes.
    out.pop_back();
    encoded = CString(std::wstring_view(std::wstring(out.begin(), out.end())));
    return true;
}

bool decode_string(const CString& encoded, CString& text) {
    text.Empty();
    // A character beyond ASCII is outside the alphabet; '*' stands for it.
    std::string narrow;
    narrow.reserve(static_cast<std::size_t>(encoded.GetLength()));
    // A NUL becomes '*' as well; copied as it is, it would end the text early for decode's strlen
    // and hide whatever follows.
    for (const wchar_t c : encoded.View()) narrow += (c > 0 && c < 0x80) ? static_cast<char>(c) : '*';
    std::string bytes(static_cast<std::size_t>(encoded.GetLength()) / 4 * 3 + 1, '\0');
    int length = 0;
    if (decode(narrow.c_str(), reinterpret_cast<unsigned char*>(bytes.data()), length) != 0) return false;
    bytes.resize(static_cast<std::size_t>(length) & ~std::size_t{1});
    text = CString(std::wstring_view(tresk::codepage::ToWide(bytes, tresk::codepage::kUtf16LittleEndian)));
    return true;
}

}  // namespace base64
