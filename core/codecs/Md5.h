// The MD5 message digest of RFC 1321, fed in pieces. Internal to the library.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <tresk/platform/base/Export.h>

namespace tresk::codecs {

class TRESK_TESTABLE Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    void Update(const void* data, std::size_t size);
    // The digest of everything fed so far; the object is then spent.
    Digest Finish();

    static Digest Of(const void* data, std::size_t size);
    // 32 lower-case hexadecimal digits.
    static std::string ToHex(const Digest& digest);

private:
    void Compress(const unsigned char* blocks, std::size_t count);

    std::uint32_t m_state[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    std::uint64_t m_length = 0;
    unsigned char m_pending[64];
    std::size_t m_pendingSize = 0;
};

}  // namespace tresk::codecs
