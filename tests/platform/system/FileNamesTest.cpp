// The reversible conversion between file names and wide texts.
#include <tresk/platform/system/FileNames.h>

#include <gtest/gtest.h>

namespace {

using tresk::files::FromFileName;
using tresk::files::ToFileName;

// Checks that FromFileName turns the bytes of a file name into wide text and that ToFileName gets
// the same bytes back. Valid UTF-8 is decoded as usual, while each byte outside a valid sequence
// becomes the lone surrogate 0xDC00 plus its value, so FF becomes DCFF.
TEST(FileNames, MapsInvalidUtf8ReversiblyToLoneSurrogates) {
    struct Case {
        std::string bytes;
        std::wstring text;
    };
    // Overlong forms (C0 AF), encoded surrogates (ED A0 80) and values above 10FFFF (F4 90 80 80)
    // count as invalid, byte by byte.
    const Case cases[] = {
        {"plain.txt", L"plain.txt"},
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80", L"Gr\u00FC\u00DFe \u20AC \U0001F600"},
        {"\xFF", L"\xDCFF"},
        {"a\xC3", L"a\xDCC3"},
        {"\xC0\xAF", L"\xDCC0\xDCAF"},
        {"\xED\xA0\x80", L"\xDCED\xDCA0\xDC80"},
        {"\xF4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80"},
        {"\x80\xC3\xA4", L"\xDC80\u00E4"},
        {"\xE2\x82x", L"\xDCE2\xDC82x"},
        {"", L""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FromFileName(test.bytes), test.text) << test.bytes;
        EXPECT_EQ(ToFileName(test.text), test.bytes) << test.bytes;
    }
}

TEST(FileNames, EveryByteSurvivesTheRoundTrip) {
    std::string bytes;
    // Value 1 adds 01 FE and value 255 adds FF 00, so the zero byte is covered as well.
    for (int value = 1; value < 256; ++value) {
        bytes += static_cast<char>(value);
        bytes += static_cast<char>(255 - value);
    }
    EXPECT_EQ(ToFileName(FromFileName(bytes)), bytes);
}

TEST(FileNames, CharactersNoNameCanHoldBecomeReplacementCharacters) {
    // D800 and DC7F lie outside DC80 to DCFF, the surrogates that stand for bytes.
    EXPECT_EQ(ToFileName(L"a\xD800" L"b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(ToFileName(L"\xDC7F"), "\xEF\xBF\xBD");
    EXPECT_EQ(ToFileName(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}

}  // namespace
