// The digests over bytes: CRC-32 (folded and by tables) and MD5, against
// published check values and values worked out with other tools.
#include <tresk/core/codecs/Crc32Checksum.h>
#include <tresk/core/codecs/Md5.h>
#include <tresk/core/codecs/MurmurHash3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Byte i is (7 i + 3) mod 256.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // Since 7 and 256 share no factor, the bytes repeat only after 256 positions, so misplaced or
    // swapped blocks change the data. Byte 36 is 255 and byte 37 wraps to 6.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
    return bytes;
}

// Expected digests of Pattern(size), shared by the CRC and MD5 tests. The sizes 63, 64 and 65 lie
// around MD5's 64-byte block, and 4109 leaves a tail of 13 bytes after 64 blocks.
struct PatternDigests {
    std::size_t size;
    std::uint32_t crc;
    const char* md5;
};
// Computed with zlib.crc32 and hashlib.md5.
const PatternDigests kPatterns[] = {
    {63, 0xb7350c2au, "a62f6d59e837867693f042f5b8f5a236"},
    {64, 0xcbd9ecf0u, "7160b8fb5e9e4023d549c3971fbaeead"},
    {65, 0x6d195777u, "70bd662e7aefbda85a0f7244167b7897"},
    {1000, 0x17bc2a46u, "10046f077f2082ac19676b8079f1cb1a"},
    {4109, 0x126ab660u, "07a1c58c4ca9f80b2cc2c3cb88639ad9"},
    {1u << 20, 0x4a24d8fau, "d8a469bb35fb5fad7156842ba2242434"},
};

TEST(Crc32Checksum, MatchesTheCheckValueAndPatterns) {
    EXPECT_EQ(tresk::codecs::Crc32(0, "123456789", 9), 0xCBF43926u);
    // No bytes leave the starting value as it was, here 0.
    EXPECT_EQ(tresk::codecs::Crc32(0, "", 0), 0u);
    for (const PatternDigests& p : kPatterns) {
        const std::string bytes = Pattern(p.size);
        // Both implementations are held to the outside value, because comparing them only with
        // each other would miss an error they share.
        EXPECT_EQ(tresk::codecs::Crc32(0, bytes.data(), bytes.size()), p.crc) << p.size;
        EXPECT_EQ(tresk::codecs::Crc32WithTables(0, bytes.data(), bytes.size()), p.crc) << p.size;
    }
}

TEST(Crc32Checksum, FoldingAgreesWithTablesAtEveryLengthOffsetAndSplit) {
    const std::string bytes = Pattern(700);
    // Offsets 0, 3, 6, 9, 12 and 15 vary the alignment of the data within a 16-byte span.
    for (std::size_t offset = 0; offset < 16; offset += 3) {
        // The condition keeps offset plus size inside the pattern: at offset 15 the last size is
        // 682.
        for (std::size_t size = 0; size + offset <= bytes.size(); size += 11) {
            const char* data = bytes.data() + offset;
            const std::uint32_t expected = tresk::codecs::Crc32WithTables(0, data, size);
            ASSERT_EQ(tresk::codecs::Crc32(0, data, size), expected) << offset << " " << size;
            const std::size_t split = size / 3;
            // The first argument continues an earlier sum, so the CRC of the first third, carried
            // into the rest, must equal that of the whole. Sizes below 3 give an empty first
            // piece.
            ASSERT_EQ(tresk::codecs::Crc32(tresk::codecs::Crc32(0, data, split), data + split, size - split), expected);
        }
    }
}

TEST(Md5, MatchesTheTestSuiteOfItsStandard) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tresk::codecs::Md5::ToHex(tresk::codecs::Md5::Of(c.text, std::char_traits<char>::length(c.text))),
                  c.digest);
    }
}

TEST(Md5, PiecesGiveTheDigestOfTheWhole) {
    for (const PatternDigests& p : kPatterns) {
        const std::string bytes = Pattern(p.size);
        EXPECT_EQ(tresk::codecs::Md5::ToHex(tresk::codecs::Md5::Of(bytes.data(), bytes.size())), p.md5);
        tresk::codecs::Md5 md5;
        // The pieces grow as 1, 3, 7, 15, 31 and so on, starting at 0, 1, 4, 11, 26 and 57, so
        // they end at changing places within MD5's blocks. The position must advance before step
        // is enlarged, or bytes would be skipped.
        for (std::size_t at = 0, step = 1; at < bytes.size(); at += step, step = step * 2 + 1) {
            // The last piece is cut to what is left: for 63 bytes the piece at 57 has 6 bytes, not
            // 63.
            md5.Update(bytes.data() + at, std::min(step, bytes.size() - at));
        }
        EXPECT_EQ(tresk::codecs::Md5::ToHex(md5.Finish()), p.md5) << p.size;
    }
}

TEST(MurmurHash3, MatchesPublishedValues) {
    EXPECT_EQ(tresk::codecs::MurmurHash3x86_32("", 0, 0), 0u);
    // The seed counts even without input: seed 0 gives 0, seed 1 does not.
    EXPECT_EQ(tresk::codecs::MurmurHash3x86_32("", 0, 1), 0x514E28B7u);
    EXPECT_EQ(tresk::codecs::MurmurHash3x86_32("Hello, world!", 13, 0x9747b28c), 0x24884CBAu);
    const char fox[] = "The quick brown fox jumps over the lazy dog";
    // The array's size includes the terminator, which must not be hashed. That leaves 43 bytes:
    // ten 4-byte blocks and a tail of 3.
    EXPECT_EQ(tresk::codecs::MurmurHash3x86_32(fox, sizeof fox - 1, 0x9747b28c), 0x2FA826CDu);
}

}  // namespace
