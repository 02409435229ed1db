// CRC-32 over memory: eight 256-entry tables (slicing by eight) for any
// processor, and folding with PCLMULQDQ in 128-bit lanes where the processor
// has it, which runs several times faster. The folding constants are the
// powers of x modulo the polynomial that the carry-less multiplication
// method for reflected CRCs uses (x^(512±32), x^(128±32), x^64, and the
// Barrett pair of the polynomial itself).
#include <tresk/core/codecs/Crc32Checksum.h>

#include <immintrin.h>

#include <array>
#include <cstring>

namespace tresk::codecs {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;

using Table = std::array<std::uint32_t, 256>;

constexpr std::array<Table, 8> MakeTables() {
    std::array<Table, 8> tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) ? kPolynomial : 0u);
        tables[0][byte] = crc;
    }
    for (std::size_t slice = 1; slice < 8; ++slice) {
        for (std::size_t byte = 0; byte < 256; ++byte) {
            const std::uint32_t previous = tables[slice - 1][byte];
            tables[slice][byte] = (previous >> 8) ^ tables[0][previous & 0xFFu];
        }
    }
    return tables;
}

constexpr std::array<Table, 8> kTables = MakeTables();

// Runs the register (already complemented) over the bytes.
std::uint32_t UpdateWithTables(std::uint32_t crc, const unsigned char* bytes, std::size_t size) {
    while (size >= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        word ^= crc;
        crc = kTables[7][word & 0xFF] ^ kTables[6][(word >> 8) & 0xFF] ^ kTables[5][(word >> 16) & 0xFF] ^
              kTables[4][(word >> 24) & 0xFF] ^ kTables[3][(word >> 32) & 0xFF] ^
              kTables[2][(word >> 40) & 0xFF] ^ kTables[1][(word >> 48) & 0xFF] ^ kTables[0][word >> 56];
        bytes += 8;
        size -= 8;
    }
    while (size-- > 0) crc = (crc >> 8) ^ kTables[0][(crc ^ *bytes++) & 0xFF];
    return crc;
}

[[gnu::target("pclmul,sse4.1")]] inline __m128i Fold(__m128i lane, __m128i constants, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// Runs the register over `size` bytes, a multiple of 16 and at least 64.
[[gnu::target("pclmul,sse4.1")]] std::uint32_t UpdateWithFolding(std::uint32_t crc, const unsigned char* bytes,
                                                                 std::size_t size) {
    const __m128i fourLanes = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i oneLane = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i toSixtyFour = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i lowWords = _mm_setr_epi32(-1, 0, -1, 0);
    auto load = [](const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };

    __m128i lane0 = _mm_xor_si128(load(bytes), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i lane1 = load(bytes + 16);
    __m128i lane2 = load(bytes + 32);
    __m128i lane3 = load(bytes + 48);
    bytes += 64;
    size -= 64;
    while (size >= 64) {
        lane0 = Fold(lane0, fourLanes, load(bytes));
        lane1 = Fold(lane1, fourLanes, load(bytes + 16));
        lane2 = Fold(lane2, fourLanes, load(bytes + 32));
        lane3 = Fold(lane3, fourLanes, load(bytes + 48));
        bytes += 64;
        size -= 64;
    }
    __m128i folded = Fold(lane0, oneLane, lane1);
    folded = Fold(folded, oneLane, lane2);
    folded = Fold(folded, oneLane, lane3);
    while (size >= 16) {
        folded = Fold(folded, oneLane, load(bytes));
        bytes += 16;
        size -= 16;
    }

    // 128 bits to 64, then to 32 by Barrett reduction.
    __m128i product = _mm_clmulepi64_si128(folded, oneLane, 0x10);
    folded = _mm_xor_si128(_mm_srli_si128(folded, 8), product);
    product = _mm_clmulepi64_si128(_mm_and_si128(folded, lowWords), toSixtyFour, 0x00);
    folded = _mm_xor_si128(_mm_srli_si128(folded, 4), product);
    product = _mm_clmulepi64_si128(_mm_and_si128(folded, lowWords), barrett, 0x10);
    product = _mm_clmulepi64_si128(_mm_and_si128(product, lowWords), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(folded, product), 1));
}

// The library's objects may be initialised before the runtime has looked at
// the processor, so it is asked to look first.
const bool kHasCarryLessMultiply = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}();

}  // namespace

std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t state = ~crc;
    if (kHasCarryLessMultiply && size >= 64) {
        const std::size_t folded = size & ~std::size_t{15};
        state = UpdateWithFolding(state, bytes, folded);
        bytes += folded;
        size -= folded;
    }
    return ~UpdateWithTables(state, bytes, size);
}

std::uint32_t Crc32WithTables(std::uint32_t crc, const void* data, std::size_t size) {
    return ~UpdateWithTables(~crc, static_cast<const unsigned char*>(data), size);
}

}  // namespace tresk::codecs
