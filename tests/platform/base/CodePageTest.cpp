// Tests of the code page converters and the Windows-style conversion functions.
#include <tresk/platform/base/CodePage.h>

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace tresk::codepage {
namespace {

// The explicit length of 256 keeps the zero byte at index 0 as content. Each index equals its byte
// value, so after a single-byte decode wide[byte] is the reading of that byte.
std::string AllBytes() {
    std::string bytes(256, '\0');
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
    return bytes;
}

// The C library's reading of one byte, as an independent check of our tables.
std::optional<wchar_t> SystemDecode(const char* name, unsigned char byte) {
    // WCHAR_T is iconv's name for the host's own wchar_t encoding, so the result can be compared
    // directly, with no byte-order handling.
    iconv_t descriptor = iconv_open("WCHAR_T", name);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in = static_cast<char>(byte);
    wchar_t out = 0;
    // iconv advances these pointers and reduces the counts as it converts, so it needs modifiable
    // variables rather than the addresses themselves.
    char* inPointer = &in;
    char* outPointer = reinterpret_cast<char*>(&out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    const std::size_t result = iconv(descriptor, &inPointer, &inLeft, &outPointer, &outLeft);
    // The descriptor is closed before the result is examined, so a failed conversion releases it
    // as well.
    iconv_close(descriptor);
    if (result == static_cast<std::size_t>(-1)) return std::nullopt;
    return out;
}

TEST(CodePage, TablesAgreeWithTheSystemConverters) {
    const struct {
        UINT codePage;
        const char* systemName;
    } codePages[] = {{kWestern, "WINDOWS-1252"}, {kOemLatin, "IBM850"}};
    for (const auto& page : codePages) {
        const std::wstring wide = ToWide(AllBytes(), page.codePage);
        // This has to be an ASSERT: the loop below indexes all 256 places, and a shorter result
        // would be read past its end.
        ASSERT_EQ(wide.size(), 256u);
        int compared = 0;
        for (int byte = 0; byte < 256; ++byte) {
            const auto expected = SystemDecode(page.systemName, static_cast<unsigned char>(byte));
            if (!expected) continue;  // a byte the system converter leaves undefined
            EXPECT_EQ(wide[byte], *expected) << page.codePage << " byte " << std::hex << byte;
            ++compared;
        }
        // Windows-1252 leaves five bytes unassigned (81, 8D, 8F, 90 and 9D), and 256 - 5 = 251.
        // The lower bound also keeps the test from passing when SystemDecode returns nothing for
        // every byte, as it does if iconv lacks the converter.
        EXPECT_GE(compared, 251) << page.codePage;
    }
}

TEST(CodePage, RoundTripsEveryByteOfSingleByteCodePages) {
    for (const UINT codePage : {kWestern, kOemLatin}) {
        // The flag starts as true, so the check below passes only if FromWide really clears it.
        // Bytes without an assigned character must survive too, which needs a distinct wide
        // character for every byte.
        bool lossy = true;
        EXPECT_EQ(FromWide(ToWide(AllBytes(), codePage), codePage, &lossy), AllBytes()) << codePage;
        EXPECT_FALSE(lossy);
    }
}

TEST(CodePage, MapsCodePage1252SpecialBytes) {
    // Byte 80 becomes the euro sign and 9F becomes U+0178, while the unassigned bytes 81, 8D, 8F,
    // 90 and 9D become the control characters of the same number. That pass-through is what makes
    // the full round trip possible.
    EXPECT_EQ(ToWide("\x80\x81\x8D\x8F\x90\x9D\x9F\xDF", kWestern),
              L"\x20AC\x0081\x008D\x008F\x0090\x009D\x0178\x00DF");
    EXPECT_EQ(FromWide(L"\x20AC\x0081\x009D\x2122\x00FF", kWestern), "\x80\x81\x9D\x99\xFF");
    EXPECT_EQ(ToWide("\x81\xE1\x9C\xD5", kOemLatin), L"\x00FC\x00DF\x00A3\x0131");
}

TEST(CodePage, ReplacesCharactersACodePageCannotHold) {
    // U+0080 is lossy in kWestern because byte 80 already belongs to the euro sign, although
    // U+0081 converts. The last case mixes a replaced and a held character in code page 1251,
    // giving '?' and then C6. The first literal is split after \x0100 because a hex escape
    // swallows every hex digit that follows, and b is one.
    const struct {
        const wchar_t* text;
        UINT codePage;
        const char* expected;
    } cases[] = {
        {L"a\x0100" L"b", kWestern, "a?b"},
        {L"\x0080", kWestern, "?"},
        {L"\x20AC", kOemLatin, "?"},
        {L"\x044F", kOemLatin, "?"},
        {L"\x00E4\x0416", 1251, "?\xC6"},
    };
    for (const auto& c : cases) {
        // Set to the opposite of the expected outcome, so that a converter which leaves the flag
        // alone fails here.
        bool lossy = false;
        EXPECT_EQ(FromWide(c.text, c.codePage, &lossy), c.expected);
        EXPECT_TRUE(lossy);
    }
    bool lossy = true;
    EXPECT_EQ(FromWide(L"plain", kWestern, &lossy), "plain");
    EXPECT_FALSE(lossy);
}

// ASCII runs take a fast path; a non-ASCII character at every position around
// its chunk boundaries must still come out right.
TEST(CodePage, ConvertsNonAsciiAtEveryPositionOfAsciiRuns) {
    // Forty characters with one ä moved through all of them puts it at the first place, the last
    // place and every place between, whatever chunk size the fast path uses.
    for (std::size_t position = 0; position < 40; ++position) {
        std::wstring text(40, L'x');
        text[position] = L'\x00E4';
        std::string western(40, 'x');
        western[position] = '\xE4';
        EXPECT_EQ(ToWide(western, kWestern), text) << position;
        EXPECT_EQ(FromWide(text, kWestern), western) << position;
        EXPECT_EQ(FromUtf8(ToUtf8(text)), text) << position;
        // The 39 ASCII characters take one byte each and ä takes two, so 39 + 2 = 41 at every
        // position.
        EXPECT_EQ(ToUtf8(text).size(), 41u);
    }
}

TEST(CodePage, DecodesUtf8WithReplacementOfIllFormedSequences) {
    // A cut-off sequence that was valid so far gives one U+FFFD: E2 82 is a good start, so its two
    // bytes yield a single replacement. Where the second byte is already impossible, each byte is
    // replaced alone: E0 80 80 (overlong), ED A0 80 (a surrogate) and F4 90 80 80 (above U+10FFFF)
    // give three, three and four. A byte that ends a sequence early is kept, as the z after E2 82
    // shows.
    const struct {
        const char* bytes;
        const wchar_t* expected;
    } cases[] = {
        {"A\xC3\xA4", L"A\x00E4"},
        {"\xE2\x82\xAC", L"\x20AC"},
        {"\xF0\x9F\x98\x80", L"\x0001F600"},
        {"\xF4\x8F\xBF\xBF", L"\x0010FFFF"},
        {"\x80", L"\xFFFD"},
        {"\xC0\x80", L"\xFFFD\xFFFD"},
        {"\xE0\x80\x80", L"\xFFFD\xFFFD\xFFFD"},
        {"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},
        {"\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"\xF5z", L"\xFFFDz"},
        {"\xE2\x82", L"\xFFFD"},
        {"\xE2\x82z", L"\xFFFDz"},
        {"\xF0\x9F\x98", L"\xFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.bytes), c.expected) << c.bytes;
        // The same cases go through the dispatch by code page, which has to give the same
        // replacements as the direct call.
        EXPECT_EQ(ToWide(c.bytes, kUtf8), c.expected) << c.bytes;
    }
}

TEST(CodePage, EncodesUtf8AndReplacesInvalidCodePoints) {
    EXPECT_EQ(ToUtf8(L"a\x00E4\x20AC\x0001F600"), "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
    // These are the first and last surrogates, the first value above U+10FFFF, and a value with
    // all bits set. None of them is a character that UTF-8 may encode.
    for (const wchar_t invalid : {L'\xD800', L'\xDFFF', static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)}) {
        const std::wstring text = {L'a', invalid, L'b'};
        // EF BF BD is U+FFFD in UTF-8. The literal is split so that b does not become part of the
        // escape \xBD.
        EXPECT_EQ(ToUtf8(text), "a\xEF\xBF\xBD" "b");
        bool lossy = false;
        EXPECT_EQ(FromWide(text, kUtf8, &lossy), "a\xEF\xBF\xBD" "b");
        // UTF-8 can hold every valid character, yet replacing an invalid one still counts as a
        // loss.
        EXPECT_TRUE(lossy);
    }
}

TEST(CodePage, ConvertsUtf16WithSurrogatePairs) {
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give D83D and its lower ten bits,
    // 0x200, give DE00. U+FFFF is a noncharacter but still passes unchanged in both directions.
    EXPECT_EQ(ToUtf16(L"a\x0001F600\xFFFF"), u"a\xD83D\xDE00\xFFFF");
    EXPECT_EQ(FromUtf16(u"a\xD83D\xDE00\xFFFF"), L"a\x0001F600\xFFFF");
    EXPECT_EQ(FromUtf16(u"\xD83D"), L"\xFFFD");
    EXPECT_EQ(FromUtf16(u"\xDE00" u"a"), L"\xFFFD" L"a");
    EXPECT_EQ(FromUtf16(u"\xD83D" u"a"), L"\xFFFD" L"a");
    // The first high surrogate is replaced alone. The second must not be consumed with it, because
    // it still forms a pair with DE00.
    EXPECT_EQ(FromUtf16(u"\xD83D\xD83D\xDE00"), L"\xFFFD\x0001F600");
    EXPECT_EQ(ToUtf16(std::wstring(1, L'\xDC80')), u"\xFFFD");
}

TEST(CodePage, ConvertsUtf16BytesInBothByteOrders) {
    // Both texts contain zero bytes, so the length of 6 is given; without it the strings would end
    // at the first zero.
    const std::string little("a\0\x3D\xD8\x00\xDE", 6), big("\0a\xD8\x3D\xDE\x00", 6);
    EXPECT_EQ(ToWide(little, kUtf16LittleEndian), L"a\x0001F600");
    EXPECT_EQ(ToWide(big, kUtf16BigEndian), L"a\x0001F600");
    EXPECT_EQ(FromWide(L"a\x0001F600", kUtf16LittleEndian), little);
    EXPECT_EQ(FromWide(L"a\x0001F600", kUtf16BigEndian), big);
    // Three bytes make one whole unit and half of another. The leftover byte gives one U+FFFD
    // instead of being dropped.
    EXPECT_EQ(ToWide(std::string("a\0b", 3), kUtf16LittleEndian), L"a\xFFFD");
}

TEST(CodePage, ConvertsOtherCodePagesThroughTheSystem) {
    EXPECT_EQ(ToWide("\xC0\xFF", 1251), L"\x0410\x044F");
    EXPECT_EQ(ToWide("\x81", 437), L"\x00FC");
    EXPECT_EQ(ToWide("\xE4", 28591), L"\x00E4");
    EXPECT_EQ(FromWide(L"\x0416", 1251), "\xC6");
    EXPECT_EQ(ToWide("\x98", 1251), L"\xFFFD");  // undefined in code page 1251
}

// The in-place forms are the allocating ones without the allocation.
TEST(CodePage, InPlaceConversionsAgreeWithTheAllocatingOnes) {
    // AllBytes is mostly ill-formed as UTF-8, and the third text ends in a cut-off sequence and a
    // byte that is never valid, so replacement is compared as well. The empty text must give a
    // length of 0.
    const std::string bytes[] = {AllBytes(), "plain", "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xE2\x82z\xC0", ""};
    const std::wstring texts[] = {L"a\x00E4\x20AC\x0001F600\x2591\xD800\x3042", L"plain", L""};
    for (const UINT codePage : {kUtf8, kWestern, kOemLatin, kAnsi, kOem}) {
        ASSERT_TRUE(ConvertsInPlace(codePage)) << codePage;
        for (const std::string& in : bytes) {
            // One wide character per input byte is enough here: single-byte pages give exactly
            // one, and in UTF-8 each character or replacement uses up at least one byte.
            std::wstring out(in.size(), L'#');
            out.resize(DecodeInto(in, codePage, out.data()));
            EXPECT_EQ(out, ToWide(in, codePage)) << codePage;
        }
        for (const std::wstring& in : texts) {
            std::string out(MaxEncodedLength(in.size()), '#');
            // DecodeInto and EncodeInto return the number of units written. Cutting the text to
            // that number makes a wrong count show up as a difference, through leftover '#' or
            // missing characters.
            out.resize(EncodeInto(in, codePage, out.data()));
            EXPECT_EQ(out, FromWide(in, codePage)) << codePage;
        }
    }
    EXPECT_FALSE(ConvertsInPlace(1251));
    wchar_t wide[4] = {L'#'};
    // A code page that cannot be converted in place returns 0, even though ToWide does convert
    // 1251.
    EXPECT_EQ(DecodeInto("abc", 1251, wide), 0u);
    char narrow[16] = {'#'};
    EXPECT_EQ(EncodeInto(L"abc", kUtf16LittleEndian, narrow), 0u);
}

// Code pages that iconv knows by their standard names only; the bytes are
// those other converters (Python's codecs) give for the same texts.
TEST(CodePage, ConvertsCodePagesKnownByStandardNames) {
    struct Case {
        UINT codePage;
        std::wstring_view text;
        std::string_view bytes;
    };
    using namespace std::string_view_literals;
    // The views carry their lengths because the UTF-32 bytes contain zeros. In the 5022x pages ESC
    // $ B switches to the Japanese set and ESC ( B returns to ASCII, which must happen before the
    // final a. In UTF-7 the euro sign and the surrogate pair share one Base64 run: 20AC D83D DE00
    // is six bytes, hence the eight characters IKzYPd4A.
    const Case cases[] = {
        {54936, L"A\u00E4\u4E2D\u20AC\U0001F600", "A\x81\x30\x8A\x31\xD6\xD0\xA2\xE3\x94\x39\xFC\x36"sv},
        {12000, L"A\u20AC", "A\0\0\0\xAC\x20\0\0"sv},
        {12001, L"A\u20AC", "\0\0\0A\0\0\x20\xAC"sv},
        {50220, L"\u65E5\u672Ca", "\x1B$BF|K\\\x1B(Ba"sv},
        {50221, L"\uFF76", "\x1B(I6\x1B(B"sv},
        {50222, L"\u65E5\u672Ca", "\x1B$BF|K\\\x1B(Ba"sv},
        {65000, L"A\u20AC\U0001F600", "A+IKzYPd4A-"sv},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(HasConverter(c.codePage)) << c.codePage;
        EXPECT_EQ(ToWide(c.bytes, c.codePage), c.text) << c.codePage;
        bool lossy = true;
        EXPECT_EQ(FromWide(c.text, c.codePage, &lossy), c.bytes) << c.codePage;
        EXPECT_FALSE(lossy) << c.codePage;
        std::wstring wide(16, L'#');
        // An explicit length is passed, so the result counts the text alone, with no terminator.
        // Sixteen places are enough for the longest text here.
        ASSERT_EQ(MultiByteToWideChar(c.codePage, 0, c.bytes.data(), static_cast<int>(c.bytes.size()), wide.data(),
                                      static_cast<int>(wide.size())),
                  static_cast<int>(c.text.size()))
            << c.codePage;
    }
}

TEST(CodePage, UnknownCodePageGivesNothing) {
    EXPECT_FALSE(HasConverter(12345));
    EXPECT_TRUE(HasConverter(kAnsi));
    EXPECT_TRUE(HasConverter(kUtf16BigEndian));
    EXPECT_TRUE(HasConverter(1251));
    EXPECT_EQ(ToWide("abc", 12345), L"");
    EXPECT_EQ(FromWide(L"abc", 12345), "");
    // The '#' in the first place shows whether the failing call wrote anything: it must return 0
    // and leave the buffer as it was.
    wchar_t wide[8] = {L'#'};
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "abc", -1, wide, 8), 0);
    EXPECT_EQ(wide[0], L'#');
    char bytes[8] = {'#'};
    EXPECT_EQ(WideCharToMultiByte(12345, 0, L"abc", -1, bytes, 8, nullptr, nullptr), 0);
    EXPECT_EQ(bytes[0], '#');
}

// The ANSI and OEM code pages are settings of the whole process. Tests that use kAnsi, kOem,
// CP_ACP or CP_OEMCP rely on the defaults, so TearDown puts them back even when a test fails.
class ProcessCodePages : public testing::Test {
protected:
    void TearDown() override {
        SetAnsiCodePage(kWestern);
        SetOemCodePage(kOemLatin);
    }
};

TEST_F(ProcessCodePages, DefaultToWesternAndOemLatinAndCanBeSet) {
    EXPECT_EQ(AnsiCodePage(), kWestern);
    EXPECT_EQ(OemCodePage(), kOemLatin);
    // Resolve turns the aliases into the page currently set and returns a concrete page such as
    // kUtf8 unchanged.
    EXPECT_EQ(Resolve(kAnsi), kWestern);
    EXPECT_EQ(Resolve(kThreadAnsi), kWestern);
    EXPECT_EQ(Resolve(kOem), kOemLatin);
    EXPECT_EQ(Resolve(kUtf8), kUtf8);
    EXPECT_EQ(ToWide("\xE1", kOem), L"\x00DF");

    SetAnsiCodePage(1251);
    // The alias is accepted as a setting, but OemCodePage reports the concrete page behind it,
    // here the 1251 set just before.
    SetOemCodePage(kAnsi);
    EXPECT_EQ(ToWide("\xC0", kAnsi), L"\x0410");
    EXPECT_EQ(OemCodePage(), 1251u);
}

TEST(MultiByteToWideChar, FollowsTheSystemSizeRules) {
    wchar_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    // A length of -1 means zero-terminated, and the terminator counts: two characters and the zero
    // make 3. An output size of 0 only asks for the size needed.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "a\xDF", -1, nullptr, 0), 3);
    // Two places are one too few. The call returns 0 and writes no partial text, as the '#' below
    // confirms.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "a\xDF", -1, buffer, 2), 0);
    EXPECT_EQ(buffer[0], L'#');
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "a\xDF", -1, buffer, 3), 3);
    EXPECT_EQ(std::wstring(buffer, 3), std::wstring(L"a\x00DF\0", 3));
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 2, buffer, 8), 2);
    // With an explicit length of 2 the result counts no terminator. The zero here is already in
    // the buffer from the three-character call above.
    EXPECT_EQ(buffer[2], L'\0');

    // Five bytes hold a two-byte and a three-byte sequence, so the size is 2, counted in wide
    // characters and not in bytes.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA4\xE2\x82\xAC", 5, nullptr, 0), 2);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA4\xE2\x82\xAC", 5, buffer, 1), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA4\xE2\x82\xAC", 5, buffer, 2), 2);
    EXPECT_EQ(std::wstring(buffer, 2), L"\x00E4\x20AC");
    EXPECT_EQ(MultiByteToWideChar(1251, 0, "\xC0", 1, nullptr, 0), 1);
    EXPECT_EQ(MultiByteToWideChar(1251, 0, "\xC0", 1, buffer, 1), 1);
    EXPECT_EQ(buffer[0], L'\x0410');
}

TEST(MultiByteToWideChar, RejectsBadArguments) {
    wchar_t buffer[4];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, buffer, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, buffer, 4), 0);
    // Of the negative lengths only -1 has a meaning; -2 is refused.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -2, buffer, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, buffer, -1), 0);
    // A null buffer is accepted only with size 0, as a query for the length.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 4), 0);
}

TEST(WideCharToMultiByte, FollowsTheSystemSizeRules) {
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    // Starts as TRUE so that the check below proves the call clears it when nothing was replaced.
    BOOL used = TRUE;
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"a\x20AC", -1, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"a\x20AC", -1, buffer, 2, nullptr, nullptr), 0);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"a\x20AC", -1, buffer, 3, nullptr, &used), 3);
    EXPECT_EQ(std::string(buffer, 3), std::string("a\x80\0", 3));
    EXPECT_FALSE(used);

    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\x00E4\x0001F600", 2, nullptr, 0, nullptr, nullptr), 6);
    // ä needs two bytes and U+1F600 needs four, so 5 would cut the last character. The call fails
    // rather than write part of it.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\x00E4\x0001F600", 2, buffer, 5, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\x00E4\x0001F600", 2, buffer, 6, nullptr, nullptr), 6);
    EXPECT_EQ(std::string(buffer, 6), "\xC3\xA4\xF0\x9F\x98\x80");
}

TEST(WideCharToMultiByte, UsesTheGivenDefaultCharacterAndReportsIt) {
    char buffer[8];
    BOOL used = FALSE;
    // The caller's '#' takes the place of '?' for the Cyrillic letter, so x#y still has three
    // bytes.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"x\x0416y", 3, buffer, 8, "#", &used), 3);
    EXPECT_EQ(std::string(buffer, 3), "x#y");
    EXPECT_TRUE(used);
    used = FALSE;
    // With no default character given, '?' is used, and the replacement is still reported.
    EXPECT_EQ(WideCharToMultiByte(CP_OEMCP, 0, L"\x20AC", 1, buffer, 8, nullptr, &used), 1);
    EXPECT_EQ(buffer[0], '?');
    EXPECT_TRUE(used);
}

TEST(WideCharToMultiByte, RejectsBadArguments) {
    char buffer[4];
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, nullptr, -1, buffer, 4, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abc", 0, buffer, 4, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abc", -5, buffer, 4, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"abc", 3, nullptr, 4, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace tresk::codepage
