// MD5 of RFC 1321. The round functions are written so that the terms which
// do not wait for the previous step's result are added first (the message
// word and constant, and the half of G that does not use b), which keeps the
// chain of dependent operations per step short.
#include <tresk/core/codecs/Md5.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace tresk::codecs {
namespace {

// Computes MD5 over data that may arrive in pieces of any size. Update counts the bytes, passes
// whole 64-byte blocks to Compress and keeps the rest in m_pending for the next call. Finish sends
// the padding and the message length through Update as well, which empties the buffer, and then
// reads the digest from m_state. Of runs the whole sequence on a local object, and ToHex turns a
// digest into text.
inline std::uint32_t Word(const unsigned char* block, int index) {
    std::uint32_t word;
    std::memcpy(&word, block + 4 * index, 4);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
    return word;
}

// One step: a = b + ((a + f(b, c, d) + word + constant) <<< shift).
#define TRESK_MD5_F(a, b, c, d, word, constant, shift)                   \
    a += (word) + (constant);                                            \
    a += (d) ^ ((b) & ((c) ^ (d)));                                      \
    a = std::rotl(a, shift) + (b)
// The two halves of G can be added one after the other instead of joined with OR: no bit is set in
// both, since one is masked with ~d and the other with d, so no carry arises between them.
#define TRESK_MD5_G(a, b, c, d, word, constant, shift)                   \
    a += (word) + (constant);                                            \
    a += (c) & ~(d);                                                     \
    a += (b) & (d);                                                      \
    a = std::rotl(a, shift) + (b)
#define TRESK_MD5_H(a, b, c, d, word, constant, shift)                   \
    a += (word) + (constant);                                            \
    a += (b) ^ (c) ^ (d);                                                \
    a = std::rotl(a, shift) + (b)
#define TRESK_MD5_I(a, b, c, d, word, constant, shift)                   \
    a += (word) + (constant);                                            \
    a += (c) ^ ((b) | ~(d));                                             \
    a = std::rotl(a, shift) + (b)

}  // namespace

// Runs `count` blocks of 64 bytes each through the state. With a count of 0 the state stays as it
// is, which Update relies on when less than a block is left. The state is kept in locals during
// the loop and stored once at the end.
void Md5::Compress(const unsigned char* blocks, std::size_t count) {
    std::uint32_t a0 = m_state[0], b0 = m_state[1], c0 = m_state[2], d0 = m_state[3];
    for (; count > 0; --count, blocks += 64) {
        const unsigned char* x = blocks;
        std::uint32_t a = a0, b = b0, c = c0, d = d0;

        // Each step changes only its first argument. The names move round by one place from step
        // to step, so the values need not be shuffled, and after four steps they are back in their
        // first order. This round takes the message words in order.
        TRESK_MD5_F(a, b, c, d, Word(x, 0), 0xd76aa478u, 7);
        TRESK_MD5_F(d, a, b, c, Word(x, 1), 0xe8c7b756u, 12);
        TRESK_MD5_F(c, d, a, b, Word(x, 2), 0x242070dbu, 17);
        TRESK_MD5_F(b, c, d, a, Word(x, 3), 0xc1bdceeeu, 22);
        TRESK_MD5_F(a, b, c, d, Word(x, 4), 0xf57c0fafu, 7);
        TRESK_MD5_F(d, a, b, c, Word(x, 5), 0x4787c62au, 12);
        TRESK_MD5_F(c, d, a, b, Word(x, 6), 0xa8304613u, 17);
        TRESK_MD5_F(b, c, d, a, Word(x, 7), 0xfd469501u, 22);
        TRESK_MD5_F(a, b, c, d, Word(x, 8), 0x698098d8u, 7);
        TRESK_MD5_F(d, a, b, c, Word(x, 9), 0x8b44f7afu, 12);
        TRESK_MD5_F(c, d, a, b, Word(x, 10), 0xffff5bb1u, 17);
        TRESK_MD5_F(b, c, d, a, Word(x, 11), 0x895cd7beu, 22);
        TRESK_MD5_F(a, b, c, d, Word(x, 12), 0x6b901122u, 7);
        TRESK_MD5_F(d, a, b, c, Word(x, 13), 0xfd987193u, 12);
        TRESK_MD5_F(c, d, a, b, Word(x, 14), 0xa679438eu, 17);
        TRESK_MD5_F(b, c, d, a, Word(x, 15), 0x49b40821u, 22);

        // From here the words are taken in strides modulo 16: this round starts at word 1 and goes
        // on by 5 (1, 6, 11, 0, ...), so each word is still used once.
        TRESK_MD5_G(a, b, c, d, Word(x, 1), 0xf61e2562u, 5);
        TRESK_MD5_G(d, a, b, c, Word(x, 6), 0xc040b340u, 9);
        TRESK_MD5_G(c, d, a, b, Word(x, 11), 0x265e5a51u, 14);
        TRESK_MD5_G(b, c, d, a, Word(x, 0), 0xe9b6c7aau, 20);
        TRESK_MD5_G(a, b, c, d, Word(x, 5), 0xd62f105du, 5);
        TRESK_MD5_G(d, a, b, c, Word(x, 10), 0x02441453u, 9);
        TRESK_MD5_G(c, d, a, b, Word(x, 15), 0xd8a1e681u, 14);
        TRESK_MD5_G(b, c, d, a, Word(x, 4), 0xe7d3fbc8u, 20);
        TRESK_MD5_G(a, b, c, d, Word(x, 9), 0x21e1cde6u, 5);
        TRESK_MD5_G(d, a, b, c, Word(x, 14), 0xc33707d6u, 9);
        TRESK_MD5_G(c, d, a, b, Word(x, 3), 0xf4d50d87u, 14);
        TRESK_MD5_G(b, c, d, a, Word(x, 8), 0x455a14edu, 20);
        TRESK_MD5_G(a, b, c, d, Word(x, 13), 0xa9e3e905u, 5);
        TRESK_MD5_G(d, a, b, c, Word(x, 2), 0xfcefa3f8u, 9);
        TRESK_MD5_G(c, d, a, b, Word(x, 7), 0x676f02d9u, 14);
        TRESK_MD5_G(b, c, d, a, Word(x, 12), 0x8d2a4c8au, 20);

        // Starts at word 5 and goes on by 3: 5, 8, 11, 14, 1 and so on.
        TRESK_MD5_H(a, b, c, d, Word(x, 5), 0xfffa3942u, 4);
        TRESK_MD5_H(d, a, b, c, Word(x, 8), 0x8771f681u, 11);
        TRESK_MD5_H(c, d, a, b, Word(x, 11), 0x6d9d6122u, 16);
        TRESK_MD5_H(b, c, d, a, Word(x, 14), 0xfde5380cu, 23);
        TRESK_MD5_H(a, b, c, d, Word(x, 1), 0xa4beea44u, 4);
        TRESK_MD5_H(d, a, b, c, Word(x, 4), 0x4bdecfa9u, 11);
        TRESK_MD5_H(c, d, a, b, Word(x, 7), 0xf6bb4b60u, 16);
        TRESK_MD5_H(b, c, d, a, Word(x, 10), 0xbebfbc70u, 23);
        TRESK_MD5_H(a, b, c, d, Word(x, 13), 0x289b7ec6u, 4);
        TRESK_MD5_H(d, a, b, c, Word(x, 0), 0xeaa127fau, 11);
        TRESK_MD5_H(c, d, a, b, Word(x, 3), 0xd4ef3085u, 16);
        TRESK_MD5_H(b, c, d, a, Word(x, 6), 0x04881d05u, 23);
        TRESK_MD5_H(a, b, c, d, Word(x, 9), 0xd9d4d039u, 4);
        TRESK_MD5_H(d, a, b, c, Word(x, 12), 0xe6db99e5u, 11);
        TRESK_MD5_H(c, d, a, b, Word(x, 15), 0x1fa27cf8u, 16);
        TRESK_MD5_H(b, c, d, a, Word(x, 2), 0xc4ac5665u, 23);

        // Starts at word 0 and goes on by 7: 0, 7, 14, 5, 12 and so on.
        TRESK_MD5_I(a, b, c, d, Word(x, 0), 0xf4292244u, 6);
        TRESK_MD5_I(d, a, b, c, Word(x, 7), 0x432aff97u, 10);
        TRESK_MD5_I(c, d, a, b, Word(x, 14), 0xab9423a7u, 15);
        TRESK_MD5_I(b, c, d, a, Word(x, 5), 0xfc93a039u, 21);
        TRESK_MD5_I(a, b, c, d, Word(x, 12), 0x655b59c3u, 6);
        TRESK_MD5_I(d, a, b, c, Word(x, 3), 0x8f0ccc92u, 10);
        TRESK_MD5_I(c, d, a, b, Word(x, 10), 0xffeff47du, 15);
        TRESK_MD5_I(b, c, d, a, Word(x, 1), 0x85845dd1u, 21);
        TRESK_MD5_I(a, b, c, d, Word(x, 8), 0x6fa87e4fu, 6);
        TRESK_MD5_I(d, a, b, c, Word(x, 15), 0xfe2ce6e0u, 10);
        TRESK_MD5_I(c, d, a, b, Word(x, 6), 0xa3014314u, 15);
        TRESK_MD5_I(b, c, d, a, Word(x, 13), 0x4e0811a1u, 21);
        TRESK_MD5_I(a, b, c, d, Word(x, 4), 0xf7537e82u, 6);
        TRESK_MD5_I(d, a, b, c, Word(x, 11), 0xbd3af235u, 10);
        TRESK_MD5_I(c, d, a, b, Word(x, 2), 0x2ad7d2bbu, 15);
        TRESK_MD5_I(b, c, d, a, Word(x, 9), 0xeb86d391u, 21);

        // The block's result is added, modulo 2^32, to the state from before the block, and the
        // sum is where the next block starts.
        a0 += a;
        b0 += b;
        c0 += c;
        d0 += d;
    }
    m_state[0] = a0;
    m_state[1] = b0;
    m_state[2] = c0;
    m_state[3] = d0;
}

#undef TRESK_MD5_F
#undef TRESK_MD5_G
#undef TRESK_MD5_H
#undef TRESK_MD5_I

// Between calls fewer than 64 bytes are pending. With 10 bytes pending, 150 new ones are split so
// that 54 complete the pending block, 64 are compressed straight from the input and 32 are kept.
void Md5::Update(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_length += size;
    if (m_pendingSize > 0) {
        const std::size_t take = std::min(size, sizeof m_pending - m_pendingSize);
        std::memcpy(m_pending + m_pendingSize, bytes, take);
        m_pendingSize += take;
        bytes += take;
        size -= take;
        // The input is used up and the block still not full. Going on would reach the code for the
        // tail, which sets m_pendingSize to 0 and so would lose the bytes just collected.
        if (m_pendingSize < sizeof m_pending) return;
        Compress(m_pending, 1);
        m_pendingSize = 0;
    }
    Compress(bytes, size / 64);
    const std::size_t whole = size & ~std::size_t{63};
    std::memcpy(m_pending, bytes + whole, size - whole);
    m_pendingSize = size - whole;
}

// Call it once, after the last Update: the padding goes into the state and the length like data,
// so a later call on the same object would not give the digest of the message.
Md5::Digest Md5::Finish() {
    // Taken before the padding is added, because Update counts those bytes in m_length too.
    const std::uint64_t bits = m_length * 8;
    unsigned char padding[72] = {0x80};
    // Pads until 8 bytes are free at the end of a block: 3 pending bytes get 53, which completes
    // one block, while 60 get 60 and run into a second. At least one byte is needed for the 0x80
    // mark, so 56 pending bytes get 64, the largest case, and with the length that fills all 72
    // bytes of the array.
    const std::size_t padSize = (m_pendingSize < 56 ? 56 : 120) - m_pendingSize;
    // The length in bits goes in with its lowest byte first, as Word reads it.
    for (int i = 0; i < 8; ++i) padding[padSize + static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
    Update(padding, padSize + 8);
    Digest digest;
    for (int word = 0; word < 4; ++word) {
        for (int byte = 0; byte < 4; ++byte) {
            // Shifting takes each word's lowest byte first whatever the processor's byte order.
            digest[static_cast<std::size_t>(4 * word + byte)] = static_cast<std::uint8_t>(m_state[word] >> (8 * byte));
        }
    }
    return digest;
}

Md5::Digest Md5::Of(const void* data, std::size_t size) {
    Md5 md5;
    md5.Update(data, size);
    return md5.Finish();
}

std::string Md5::ToHex(const Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (const std::uint8_t byte : digest) {
        // The high half comes first and zeros are kept, so 0x0A gives "0a" and each byte takes two
        // characters.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

}  // namespace tresk::codecs
