// The RTF writer: what it writes reads back as the document it was given,
// with every character and format, and its text is ASCII.
#include <tresk/platform/ui/controls/RtfWriter.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <tresk/platform/ui/controls/RtfReader.h>

namespace {

using namespace tresk::ui::richtext;

// Builds a document with plain and styled text, pictures and an empty last paragraph, as the
// common input of the round trip and of the check on the written bytes. The round trip compares
// whole documents after WriteRtf and ReadRtf, so a lost format or character shows as inequality.
// The byte check pins down the escapes, which a round trip alone would leave open. The last test
// needs no RTF and covers the conversion between plain text and paragraphs.
Document RichDocument() {
    CharacterFormat plain;
    plain.face = L"Arial";
    CharacterFormat styled;
    // The face holds characters with a meaning in RTF, among them the semicolon that ends a font
    // table entry, one letter of the western code page and one beyond it.
    styled.face = L"Odd {Face}; \\ \u00E4\u4E00";
    styled.halfPoints = 40;
    styled.bold = styled.italic = styled.underline = styled.strikeOut = true;
    styled.color = RGB(10, 20, 30);
    styled.background = RGB(200, 100, 0);
    styled.offset = Offset::Subscript;
    Document document;
    document.paragraphs.front().format = ParagraphFormat{Alignment::Center, 10, 20, -30, 40, 50};
    AppendText(document.paragraphs.front(), L"Gr\u00FC\u00DFe \u20AC\tend\vnext {}\\", plain);
    AppendText(document.paragraphs.front(), L"\u0393\U0001F600 x", styled);
    Paragraph pictures;
    // The length is given because the data contains a zero byte; without it the string would end
    // after four bytes instead of six.
    pictures.runs.push_back(Run{plain, L"", Picture{PictureKind::Png, std::string("\x89PNG\0\xFF", 6), 300, 150}});
    pictures.runs.push_back(Run{plain, L"", Picture{PictureKind::Jpeg, "\xFF\xD8", 0, 0}});
    AppendText(pictures, L"after", plain);
    document.paragraphs.push_back(pictures);
    document.paragraphs.emplace_back();
    document.paragraphs.back().format.alignment = Alignment::Right;
    return document;
}

TEST(RtfWriter, WhatItWritesReadsBackAsTheSameDocument) {
    const Document document = RichDocument();
    const std::optional<Document> again = ReadRtf(WriteRtf(document));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, document);
}

TEST(RtfWriter, WritesAsciiWithWesternBytesAndUnicodeFallbacks) {
    const std::string rtf = WriteRtf(RichDocument());
    // Where char is signed, bytes from 0x80 on are negative, so c > 0 rejects them as well as
    // zero.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return c > 0 && c < 0x7F; }));
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_NE(rtf.find("Gr\\'fc\\'dfe \\'80\\tab end\\line next \\{\\}\\\\"), std::string::npos);
    // Units above 32767 are written as signed numbers: 0xD83D is 55357, less 65536 gives -10179.
    EXPECT_NE(rtf.find("\\u915?\\u-10179?\\u-8704?"), std::string::npos);
    EXPECT_NE(rtf.find("Odd \\{Face\\}\\'3b \\\\ \\'e4\\u19968?;"), std::string::npos);
}

TEST(RtfWriter, EmptyDocumentsStayEmpty) {
    const std::optional<Document> again = ReadRtf(WriteRtf(Document{}));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, Document{});
    EXPECT_EQ(PlainText(*again), L"");
}

TEST(RichText, PlainTextEndsParagraphsAndLinesWithCarriageReturnLineFeed) {
    CharacterFormat format;
    format.face = L"Arial";
    const Document document = FromPlainText(L"a\r\nb\rc\nd\ve\r\n", format);
    // Each of the three kinds of line end starts a paragraph, \v stays inside one, and the final
    // line end leaves an empty fifth.
    ASSERT_EQ(document.paragraphs.size(), 5u);
    EXPECT_EQ(document.paragraphs[3].runs.front().text, L"d\ve");
    EXPECT_TRUE(document.paragraphs[4].runs.empty());
    EXPECT_EQ(document.paragraphs[0].runs.front().format, format);
    EXPECT_EQ(PlainText(document), L"a\r\nb\r\nc\r\nd\r\ne\r\n");
}

}  // namespace
