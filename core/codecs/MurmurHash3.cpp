// MurmurHash3 x86_32: four-byte blocks mixed into the hash, a tail of up to
// three bytes, then the length and the final avalanche.
#include <tresk/core/codecs/MurmurHash3.h>

#include <bit>
#include <cstring>

namespace tresk::codecs {
namespace {

// One pass over the bytes with nothing kept between calls: full blocks and the leftover tail both
// go through MixBlock before they are folded into the running hash.
constexpr std::uint32_t kC1 = 0xcc9e2d51u;
constexpr std::uint32_t kC2 = 0x1b873593u;

inline std::uint32_t MixBlock(std::uint32_t block) { return std::rotl(block * kC1, 15) * kC2; }

}  // namespace

std::uint32_t MurmurHash3x86_32(const void* data, std::size_t size, std::uint32_t seed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t hash = seed;
    const std::size_t blocks = size / 4;
    for (std::size_t i = 0; i < blocks; ++i) {
        std::uint32_t block;
        // Copied rather than read through a cast pointer, because data may start at any alignment.
        std::memcpy(&block, bytes + 4 * i, 4);
        // Blocks count as little-endian, so the bytes 01 02 03 04 give 0x04030201 on every machine
        // and the hash stays the same.
        if constexpr (std::endian::native == std::endian::big) block = __builtin_bswap32(block);
        hash ^= MixBlock(block);
        hash = std::rotl(hash, 13) * 5 + 0xe6546b64u;
    }
    const unsigned char* tail = bytes + 4 * blocks;
    std::uint32_t last = 0;
    // With size 7 the tail is bytes 4 to 6, gathered by falling through to case 1, which alone
    // folds them in.
    switch (size & 3) {
    case 3:
        last ^= static_cast<std::uint32_t>(tail[2]) << 16;
        [[fallthrough]];
    case 2:
        last ^= static_cast<std::uint32_t>(tail[1]) << 8;
        [[fallthrough]];
    case 1:
        last ^= tail[0];
        hash ^= MixBlock(last);
        break;
    default:
        break;
    }
    // A tail of zero bytes mixes to 0 and leaves the hash as it was, so only the length tells one
    // zero byte from empty input.
    hash ^= static_cast<std::uint32_t>(size);
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    hash *= 0xc2b2ae35u;
    hash ^= hash >> 16;
    return hash;
}

}  // namespace tresk::codecs
