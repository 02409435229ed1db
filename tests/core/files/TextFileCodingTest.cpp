// Byte forms of text files: marks, code pages, the UTF-8 scan, scrambling,
// line splitting and the writers' encodings.
#include <tresk/core/files/TextFileCoding.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/platform/base/CodePage.h>

namespace {

using namespace tresk::textfiles;

// Runs AddLines on an empty list and copies the entries out, so that results can be compared with
// plain vectors. No lines give an empty vector, because the head position is then null.
std::vector<std::wstring> Lines(std::wstring_view text) {
    CStringList lines;
    AddLines(text, lines);
    std::vector<std::wstring> result;
    for (POSITION position = lines.GetHeadPosition(); position;) result.emplace_back(lines.GetNext(position).View());
    return result;
}

TEST(TextFileCoding, DecodesByMarkElseByCodePage) {
    struct Case {
        // A std::string with an explicit length, since UTF-16 bytes contain NULs that would end a
        // plain literal.
        std::string bytes;
        UINT codePage;
        std::wstring text;
    };
    const Case cases[] = {
        {std::string("\xFF\xFE" "a\0b\0", 6), 1252, L"ab"},
        {std::string("\xFF\xFE" "a\0b", 5), 3333, L"a"},
        {std::string("\xFE\xFF\0a\0b", 6), 0, L"ab"},
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), 1252, L"\U0001F600"},
        {"\xEF\xBB\xBF\xC3\xA4", 1252, L"\u00E4"},
        {"\xEF\xBBxy", 1252, L"y"},
        {"\xEF\xBB", 3333, L"\uFFFD"},
        {"\xEF\xBB", 1252, L"\u00EF\u00BB"},
        {"\xFF", 1252, L"\u00FF"},
        {"\xC3\xA4", 65001, L"\u00C3\u00A4"},
        {"\xC3\xA4", 3333, L"\u00E4"},
        {"\xC3\xA4", 3332, L"\u00C3\u00A4"},
        {"\xC3\xA4", 0xFFFFFFFF, L"\u00C3\u00A4"},
        {"\xC3", 3333, L"\uFFFD"},
        {"\x84", 3331, L"\u00E4"},
        {"\x84", 1, L"\u00E4"},
        {"\xE4", 0, L"\u00E4"},
        {"\xB0", 28595, L"\u0410"},
        {"", 1252, L""},
    };
    for (const Case& test : cases) {
        // The old content proves that the decoder overwrites its target, which matters most for
        // the empty file in the last case.
        CString text(L"old");
        DecodeFileContent(test.bytes, test.codePage, text);
        EXPECT_EQ(text.View(), test.text) << testing::PrintToString(test.bytes) << " as " << test.codePage;
    }
}

TEST(TextFileCoding, LargeUtf8FilesDecodeAsOneText) {
    // Long enough to be decoded in several pieces, with sequences, cut
    // sequences and stray continuation bytes at every alignment.
    const std::string unit = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xE2\x82\x80\x80\x80\x80\x80\xC3";
    // The unit is 18 bytes long, so shifts of 0 to 17 put each of its bytes once at any given cut
    // between pieces. It ends with a lone C3, so a cut sequence stands both before the next unit
    // and at the very end of the text.
    for (std::size_t shift = 0; shift < unit.size(); ++shift) {
        std::string bytes(shift, 'x');
        while (bytes.size() < 70000) bytes += unit;
        CString text;
        DecodeFileContent(bytes, kUtf8WithoutMark, text);
        // The reference is the same input converted in one call, replacement characters included.
        // A sequence split between two pieces and decoded as two broken ones would differ from it.
        EXPECT_EQ(text.View(), tresk::codepage::FromUtf8(bytes)) << shift;
    }
}

TEST(TextFileCoding, AutoDetectionExaminesEveryByte) {
    struct Case {
        std::string bytes;
        bool utf8;
        std::wstring text;
    };
    const Case cases[] = {
        {"Gr\xC3\xBCn", true, L"Gr\u00FCn"},
        {"Gr\xFCn", false, L"Gr\u00FCn"},
        {"Gr\xFC", false, L"Gr\u00FC"},
        {"\xE4", false, L"\u00E4"},
        {"\xC3", false, L"\u00C3"},
        {"\xF0\x9F\x98\x80", true, L"\U0001F600"},
        {"\xE2\x82", false, L"\u00E2\u201A"},
        {"plain", true, L"plain"},
        {"", true, L""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(HasUtf8Structure(test.bytes), test.utf8) << testing::PrintToString(test.bytes);
        CString text;
        DecodeFileContentAuto(test.bytes, text);
        EXPECT_EQ(text.View(), test.text) << testing::PrintToString(test.bytes);
    }
}

TEST(TextFileCoding, RecognisesMarksOnlyWhenLongEnough) {
    // Two bytes are enough for the UTF-16 marks in this function, whereas the UTF-8 mark needs
    // three.
    EXPECT_TRUE(StartsWithByteOrderMark("\xFF\xFE"));
    EXPECT_TRUE(StartsWithByteOrderMark("\xFE\xFF"));
    EXPECT_FALSE(StartsWithByteOrderMark("\xEF\xBB"));
    // The third byte is not compared with BF; it just has to be there. The length 3 keeps the NUL
    // in the view.
    EXPECT_TRUE(StartsWithByteOrderMark(std::string_view("\xEF\xBB\x00", 3)));
    EXPECT_FALSE(StartsWithByteOrderMark("\xFF"));
}

TEST(TextFileCoding, ScramblingShiftsEveryByteButAClearUtf8Mark) {
    std::string bytes = "\x00\x10\xFF" "abc";
    const std::string clear = bytes;
    Scramble(bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(static_cast<unsigned char>(bytes[i]),
                  static_cast<unsigned char>(static_cast<unsigned char>(clear[i]) + kScrambleShift));
    }
    Descramble(bytes);
    EXPECT_EQ(bytes, clear);

    std::string marked = "\xEF\xBB\xBF" "abc";
    // Builds the layout of a scrambled UTF-8 list file: a readable mark followed by scrambled
    // lines. Scramble takes a span, so a part of a buffer can be treated. DescrambleFileContent
    // must recognise the clear mark and start behind it; shifting the mark as well would destroy
    // it.
    Scramble(std::span<char>(marked).subspan(3));
    DescrambleFileContent(marked);
    EXPECT_EQ(marked, "\xEF\xBB\xBF" "abc");
}

TEST(TextFileCoding, SplitsLines) {
    struct Case {
        std::wstring text;
        std::vector<std::wstring> lines;
    };
    // A line ends at \r or \n, and one more \r or \n directly after it belongs to the same break,
    // whether equal or not. So a\n\nb has no blank line between a and b, while in a\n\r\nb the
    // pair \n\r ends the first line and the remaining \n ends an empty one. A break at the end of
    // the text adds no further line.
    const Case cases[] = {
        {L"a\r\n\r\nb", {L"a", L"", L"b"}},
        {L"a\n\nb", {L"a", L"b"}},
        {L"a\r\rb", {L"a", L"b"}},
        {L"a\r\n", {L"a"}},
        {L"a\r", {L"a"}},
        {L"\r\nx", {L"", L"x"}},
        {L"\nx", {L"", L"x"}},
        {L"a\n\r\nb", {L"a", L"", L"b"}},
        {L"", {}},
    };
    for (const Case& test : cases) EXPECT_EQ(Lines(test.text), test.lines) << testing::PrintToString(test.text);
}

TEST(TextFileCoding, EncodesTextsAsTheBufferWriterDoes) {
    struct Case {
        bool unicode;
        UINT codePage;
        // nullopt means that the page is refused for this flag, which is different from an empty
        // encoding.
        std::optional<std::string> bytes;
    };
    // Chosen so that the pages differ: 1252 has the first two characters, 1251 the last two, and
    // the OEM page just the first. A character the page lacks becomes a question mark.
    const CString text(L"\u00E4\u20AC\u0416");
    // The flag selects the rules. With true, 65001 writes a mark and 3333 the same bytes without
    // one; with false, 65001 writes UTF-8 without a mark and 3333 is refused.
    const Case cases[] = {
        {true, 65001, "\xEF\xBB\xBF\xC3\xA4\xE2\x82\xAC\xD0\x96"},
        {true, 3333, "\xC3\xA4\xE2\x82\xAC\xD0\x96"},
        {true, 0xFFFFFFFF, std::string("\xFF\xFE\xE4\x00\xAC\x20\x16\x04", 8)},
        {true, 1252, std::nullopt},
        {false, 1252, "\xE4\x80?"},
        {false, 0, "\xE4\x80?"},
        {false, 1, "\x84??"},
        {false, 1251, "?\x88\xC6"},
        {false, 65001, "\xC3\xA4\xE2\x82\xAC\xD0\x96"},
        {false, 3333, std::nullopt},
        {false, 0xFFFFFFFF, std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(EncodeText(text, test.unicode, test.codePage), test.bytes)
            << test.unicode << " " << test.codePage;
    }
}

TEST(TextFileCoding, EncodesListsAsEachWriterDoes) {
    CStringList lines;
    lines.AddTail(CString(L"\u00E4"));
    // An empty entry still produces its \r\n, so the expected bytes end with two line breaks in a
    // row.
    lines.AddTail(CString());
    struct Case {
        UINT codePage;
        ListWriter writer;
        std::optional<std::string> bytes;
    };
    const std::string utf16(std::string("\xE4\0\r\0\n\0\r\0\n\0", 10));
    // The same page can mean different things to each writer. Write puts a mark before 65001 and
    // 0xFFFFFFFF, Append leaves it out for both, and 3333 works for Write alone.
    const Case cases[] = {
        {0, ListWriter::Write, "\xE4\r\n\r\n"},
        {1, ListWriter::Write, "\x84\r\n\r\n"},
        {1, ListWriter::Append, "\x84\r\n\r\n"},
        {1, ListWriter::WriteScrambled, std::nullopt},
        {65001, ListWriter::Write, "\xEF\xBB\xBF\xC3\xA4\r\n\r\n"},
        {65001, ListWriter::Append, "\xC3\xA4\r\n\r\n"},
        {3333, ListWriter::Write, "\xC3\xA4\r\n\r\n"},
        {3333, ListWriter::Append, std::nullopt},
        {3333, ListWriter::WriteScrambled, std::nullopt},
        {0xFFFFFFFF, ListWriter::Write, "\xFF\xFE" + utf16},
        {0xFFFFFFFF, ListWriter::Append, utf16},
        {1252, ListWriter::Write, std::nullopt},
    };
    for (const Case& test : cases) {
        const auto encoded = EncodeLines(lines, test.codePage, test.writer);
        // Asserted first, because the lines below dereference both optionals.
        ASSERT_EQ(encoded.has_value(), test.bytes.has_value()) << test.codePage;
        if (encoded) {
            // Mark and lines are returned separately; joined in this order they are the content of
            // the file.
            EXPECT_EQ(encoded->mark + encoded->lines, *test.bytes) << test.codePage;
        }
    }
}

}  // namespace
