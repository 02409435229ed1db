// base64: encoding, decoding with its error codes, and the text forms over
// UTF-16 little-endian bytes.
#include <tresk/core/codecs/Base64.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the base64 encoder and decoder against fixed vectors, by round trips of growing inputs,
// and through the forms that take and give CString. Encode is the shared helper: it sizes its
// buffer with encode_get_length, which counts a terminating null, checks that null and strips it,
// so callers compare bare text. The round trip feeds that text back to decode. The other tests pin
// the result codes, the bytes written for padding and the byte order of texts.
std::string Encode(const std::string& bytes) {
    // The '#' fill exposes a terminator that was not written: the last character would still be
    // '#'.
    std::string out(static_cast<std::size_t>(base64::encode_get_length(static_cast<int>(bytes.size()))), '#');
    EXPECT_EQ(base64::encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                             out.data()),
              0);
    EXPECT_EQ(out.back(), '\0');
    out.pop_back();
    return out;
}

TEST(Base64, EncodesWithPadding) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"M", "TQ=="},
        {"Ma", "TWE="},
        {"Man", "TWFu"},
        {"foobar", "Zm9vYmFy"},
        {"foobarx", "Zm9vYmFyeA=="},
        {"any carnal pleas", "YW55IGNhcm5hbCBwbGVhcw=="},
        {std::string("\xFF\xFE\x00\xFB\xEF", 5), "//4A++8="},
    };
    for (const Case& c : cases) EXPECT_EQ(Encode(c.bytes), c.text) << c.text;
}

TEST(Base64, LengthsFollowTheGroupsOfThreeAndFour) {
    // The encoded length includes the terminator: 4 bytes take two groups, 2 * 4 + 1 = 9, and no
    // bytes still take 1.
    EXPECT_EQ(base64::encode_get_length(0), 1);
    EXPECT_EQ(base64::encode_get_length(1), 5);
    EXPECT_EQ(base64::encode_get_length(3), 5);
    EXPECT_EQ(base64::encode_get_length(4), 9);
    // The decoded length is an upper bound that ignores padding: 8 characters give 8 / 4 * 3 = 6.
    // A length that is no multiple of four gives 0.
    EXPECT_EQ(base64::decode_get_length(8), 6);
    EXPECT_EQ(base64::decode_get_length(6), 0);
    EXPECT_EQ(base64::decode_get_length(0), 0);
}

TEST(Base64, LongInputsRoundTripAtEveryLength) {
    std::string bytes;
    for (int length = 0; length < 70; ++length) {
        const std::string text = Encode(bytes);
        // The extra byte keeps data() from being null for the empty text, whose decoded length is
        // 0.
        std::vector<unsigned char> out(static_cast<std::size_t>(base64::decode_get_length(static_cast<int>(text.size()))) + 1);
        int outLength = -1;
        ASSERT_EQ(base64::decode(text.c_str(), out.data(), outLength), 0) << length;
        ASSERT_EQ(outLength, length);
        EXPECT_EQ(std::string(out.begin(), out.begin() + outLength), bytes);
        // Grown after the comparison, so each pass checks exactly length bytes. The cast keeps the
        // low byte: at length 7 the sum is 270, stored as 14.
        bytes += static_cast<char>(length * 37 + 11);
    }
}

TEST(Base64, DecodeReportsTheFirstFaultByItsCode) {
    struct Case {
        const char* text;
        int code;
    };
    // Here 2 goes with a length that is no multiple of four, 3 with a '=' too early in its group,
    // 4 with a character after the padding, and 5 with one outside the alphabet, a line break
    // included.
    const Case cases[] = {
        {"TQ==", 0}, {"", 0}, {"TQ=A", 4}, {"T=Q=", 3}, {"TQ*=", 5}, {"TQ=", 2}, {"=AAA", 3}, {"TQ\n=", 5},
    };
    for (const Case& c : cases) {
        unsigned char out[8] = {};
        int length = -1;
        EXPECT_EQ(base64::decode(c.text, out, length), c.code) << c.text;
    }
    int length = 0;
    unsigned char out[4];
    EXPECT_EQ(base64::decode(nullptr, out, length), 1);
    EXPECT_EQ(base64::decode("TQ==", nullptr, length), 1);
    EXPECT_EQ(base64::encode(nullptr, 1, reinterpret_cast<char*>(out)), 1);
}

TEST(Base64, DecodeWritesThePaddingBytesToo) {
    // The non-zero fill proves that decode itself writes the zeros below, so a buffer needs room
    // for whole groups even when outLength is smaller.
    unsigned char out[3] = {0xAA, 0xAA, 0xAA};
    int length = -1;
    ASSERT_EQ(base64::decode("TQ==", out, length), 0);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(out[0], 'M');
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0);
}

TEST(Base64, TextsAreTheirUtf16LittleEndianBytes) {
    struct Case {
        const wchar_t* text;
        const wchar_t* encoded;
    };
    // The encodings are those of the texts' UTF-16LE bytes, surrogate pairs included.
    const Case cases[] = {
        {L"", L""}, {L"A", L"QQA="}, {L"Gr\u00fc\u00dfe", L"RwByAPwA3wBlAA=="}, {L"\U0001F600", L"PdgA3g=="},
    };
    for (const Case& c : cases) {
        // The old content shows that the result replaces the target, also when the result is
        // empty.
        CString encoded = L"old";
        ASSERT_TRUE(base64::encode_string(c.text, encoded));
        EXPECT_EQ(encoded, CString(c.encoded));
        CString text = L"old";
        ASSERT_TRUE(base64::decode_string(c.encoded, text));
        EXPECT_EQ(text, CString(c.text));
    }
}

TEST(Base64, DecodeStringDropsAnOddByteAndRefusesBadText) {
    CString text;
    // "QUJD" holds the three bytes 'A' 'B' 'C': one character and a stray byte.
    ASSERT_TRUE(base64::decode_string(L"QUJD", text));
    // The low byte comes first: 0x41 and 0x42 form 0x4241, and 0x43 is dropped.
    EXPECT_EQ(text, CString(L"\u4241"));
    text = L"old";
    // A character beyond ASCII is refused, and the failure clears the target instead of leaving
    // "old".
    EXPECT_FALSE(base64::decode_string(L"QQA\u00e9", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(base64::decode_string(L"QQA", text));
}

}  // namespace
