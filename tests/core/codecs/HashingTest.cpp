// CHashing: MurmurHash3 of a text's ANSI bytes with the library's seed, and MD5
// of a text's UTF-16 little-endian bytes and of files.
#include <tresk/core/codecs/Hashing.h>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

namespace {

// Expected values: MurmurHash3 x86_32 with seed 897345 over the code-page-1252
// bytes, worked out with an independent implementation checked against the
// published vectors.
TEST(Hashing, MurmurHashOfAnsiBytes) {
    struct Case {
        const wchar_t* text;
        int hash;
        int hash31;
    };
    const Case cases[] = {
        {L"a", -702597383, 1796184956},
        {L"abc", 521734314, 260867157},
        {L"Gr\u00fc\u00dfe", -1900034441, 1197466427},
        {L"The quick brown fox jumps over the lazy dog", -1853240896, 1220863200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CHashing::MurmurHash(c.text), c.hash) << c.hash;
        EXPECT_EQ(CHashing::MurmurHash31Bit(c.text), c.hash31) << c.hash;
    }
}

TEST(Hashing, EmptyTextHashesToMinusOneButThe31BitFormHashesIt) {
    EXPECT_EQ(CHashing::MurmurHash(L""), -1);
    EXPECT_EQ(CHashing::MurmurHash31Bit(L""), 442255130);
}

TEST(Hashing, Md5OfUtf16LittleEndianBytes) {
    struct Case {
        const wchar_t* text;
        const wchar_t* digest;
    };
    // hashlib.md5 of text.encode("utf-16-le").
    const Case cases[] = {
        {L"", L"d41d8cd98f00b204e9800998ecf8427e"},
        {L"a", L"4144e195f46de78a3623da7364d04f11"},
        {L"Gr\u00fc\u00dfe", L"d8634e3e19167bdbe990f969ad19c65f"},
        {L"\U0001F600", L"713b431f5caa0d142bea157989c96852"},
        {L"message digest", L"6f9ab83227f65f9b86c380e2c9c33031"},
    };
    for (const Case& c : cases) EXPECT_EQ(CHashing::md5(c.text), CString(c.digest)) << c.digest;
}

TEST(Hashing, Md5OfFiles) {
    tresk::testing::ScratchFolder folder;
    folder.Write("digits.txt", "123456789");
    EXPECT_EQ(CHashing::md5_file(folder.Path("digits.txt")), CString(L"25f9e794323b453885f5181f1b624d0b"));
    folder.Write("empty.txt", "");
    EXPECT_EQ(CHashing::md5_file(folder.Path("empty.txt")), CString(L"d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_TRUE(CHashing::md5_file(folder.Path("missing.txt")).IsEmpty());
    EXPECT_TRUE(CHashing::md5_file(folder.Path()).IsEmpty());
    EXPECT_TRUE(CHashing::md5_file(L"/proc/self/mem").IsEmpty());
}

}  // namespace
