// The rich-edit control: streaming RTF, ANSI and UTF-16 text in and out
// through callbacks, RTF that is no RTF, failing callbacks, the default
// character format, the modified and read-only states, and its picture.
#include <tresk/platform/ui/controls/RichEditCtrl.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

#include <tresk/platform/ui/controls/RtfReader.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/WindowWidget.h>

namespace {

using namespace tresk::ui::richtext;

// A stream source that hands out its bytes `pieceSize` at a time.
struct Source {
    std::string bytes;
    // Small sizes force the reader to cope with tokens that are cut in the middle.
    std::size_t pieceSize = 4096;
    // Never goes past the end of `bytes`, because ReadSource() advances it by at most what is
    // left.
    std::size_t position = 0;
    // Any value but 0 makes the callback fail at its first call, before it hands out a byte.
    DWORD failWith = 0;
};

DWORD ReadSource(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* given) {
    auto* source = reinterpret_cast<Source*>(cookie);
    if (source->failWith) return source->failWith;
    // Takes the smallest of the buffer, the piece size and the rest. With nothing left the count
    // is 0, which tells the control that the stream has ended.
    const std::size_t count = std::min({static_cast<std::size_t>(size), source->pieceSize,
                                        source->bytes.size() - source->position});
    std::copy_n(source->bytes.data() + source->position, count, buffer);
    source->position += count;
    *given = static_cast<LONG>(count);
    return 0;
}

struct Sink {
    std::string bytes;
    // The size of every call, kept so that a test can check how the output was divided.
    std::vector<LONG> pieces;
};

DWORD WriteSink(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* taken) {
    auto* sink = reinterpret_cast<Sink*>(cookie);
    sink->bytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
    sink->pieces.push_back(size);
    *taken = size;
    // 0 lets the stream go on; any other result would stop it as an error.
    return 0;
}

class RichEditCtrlTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 260), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(0, 0, 420, 260), &parent, 5));
    }

    // The control gets a pointer to the local source, which is enough because StreamIn() reads
    // everything before it returns. Passes on the count StreamIn() reports.
    LONG In(int format, std::string bytes, std::size_t pieceSize = 4096) {
        Source source{std::move(bytes), pieceSize};
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, ReadSource};
        return edit.StreamIn(format, stream);
    }

    std::string Out(int format) {
        Sink sink;
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&sink), 0, WriteSink};
        edit.StreamOut(format, stream);
        return sink.bytes;
    }

    CString Text() {
        CString text;
        edit.GetWindowText(text);
        return text;
    }

    // Reaches behind the control to the Qt document, so that tests can check what is shown and not
    // only what is stored.
    QTextDocument* QtDocument() {
        return static_cast<QTextEdit*>(tresk::ui::WidgetOfWindow(edit.m_hWnd))->document();
    }

    CWnd parent;
    CRichEditCtrl edit;
};

// Covers the fonts, colours, alignment, indent, field, line break, tab and picture that the tests
// below look for. %PNG% is filled in by Letter().
const char* const kLetter =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}"
    "\\pard\\qc\\b\\fs36 Gr\\'fc\\'dfe\\b0\\par"
    "\\pard\\li360\\f1\\fs24 Dear \\i reader\\i0 , the \\cf1 red\\cf0  and \\cf2\\ul blue\\ulnone\\cf0  words.\\par"
    "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt see the link}}\\line second line\\tab tab\\par"
    "{\\pict\\pngblip\\picwgoal900\\pichgoal450 %PNG%}}";

// A 4x2 PNG: red on the left, blue on the right.
std::string PictureHex() {
    // Built from pure red and pure blue, two colours the letter's text does not use, so that the
    // pixels of the picture can be counted on their own.
    QImage image(4, 2, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 2; ++y) image.setPixelColor(x, y, x < 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex().toStdString();
}

std::string Letter() {
    std::string letter = kLetter;
    // The 5 is the length of the placeholder, which has to be present in the template.
    letter.replace(letter.find("%PNG%"), 5, PictureHex());
    return letter;
}

TEST_F(RichEditCtrlTest, RtfStreamsInAndOutAsTheSameDocument) {
    const std::string letter = Letter();
    // Pieces of 7 bytes split control words, hex escapes and the picture data, so the parser has
    // to carry its state from one call to the next.
    EXPECT_GT(In(SF_RTF, letter, 7), 0);
    // Both \par and \line come out as a carriage return and line feed, the field shows only its
    // result, and the picture adds no character.
    EXPECT_EQ(Text(), L"Gr\u00FC\u00DFe\r\nDear reader, the red and blue words.\r\nsee the link\r\nsecond line\ttab\r\n");
    const std::optional<Document> written = ReadRtf(Out(SF_RTF));
    ASSERT_TRUE(written);
    // The parsed documents are compared, not the bytes, since the same document can be written as
    // RTF in many ways.
    EXPECT_EQ(*written, *ReadRtf(letter));
}

TEST_F(RichEditCtrlTest, TheQtDocumentShowsTheFormats) {
    In(SF_RTF, Letter());
    const QTextBlock title = QtDocument()->begin();
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat titleFormat = title.begin().fragment().charFormat();
    EXPECT_EQ(titleFormat.fontWeight(), QFont::Bold);
    // RTF gives font sizes in half points: \fs36 is 18 points.
    EXPECT_EQ(titleFormat.fontPointSize(), 18.0);
    // Arial is replaced by a font with the same metrics for display.
    EXPECT_EQ(titleFormat.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Sans")});
    const QTextBlock body = title.next();
    // The indent is in twips, twentieths of a point: 360 twips are 18 points, which is 24 pixels
    // at 96 dpi.
    EXPECT_EQ(body.blockFormat().leftMargin(), 24.0);
    for (auto fragment = body.begin(); !fragment.atEnd(); ++fragment) {
        if (fragment.fragment().text() == QStringLiteral("red")) {
            EXPECT_EQ(fragment.fragment().charFormat().foreground().color(), QColor(200, 0, 0));
            EXPECT_EQ(fragment.fragment().charFormat().fontFamilies().toStringList(),
                      QStringList{QStringLiteral("Liberation Serif")});
        }
    }
}

TEST_F(RichEditCtrlTest, ItsPictureShowsTextAndTheImage) {
    In(SF_RTF, Letter());
    // The parent is grabbed, so the control has to be painted as part of its window.
    const QImage image = tresk::ui::GrabWindowImage(parent.m_hWnd);
    ASSERT_FALSE(image.isNull());
    const auto path = std::filesystem::temp_directory_path() / "tresk-rich-edit.png";
    EXPECT_TRUE(tresk::ui::SaveWindowImage(parent.m_hWnd, path.wstring().c_str()));
    int red = 0, blue = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            // Only exact matches count, which keeps out the red (200, 0, 0) and the blue (0, 0,
            // 160) of the words.
            red += color == QColor(255, 0, 0);
            blue += color == QColor(0, 0, 255);
            // Pure red and pure blue have a lightness of 127, so neither adds to this count; it
            // stands for the black text.
            dark += color.lightness() < 80;
        }
    }
    // The picture is shown at 60x30 pixels, half of it red and half blue.
    EXPECT_GE(red, 800);
    // 60 by 30 pixels make 900 of each colour; the bound of 800 leaves room for columns blended by
    // the scaling.
    EXPECT_GE(blue, 800);
    EXPECT_GT(dark, 200);
}

TEST_F(RichEditCtrlTest, APictureTooLargeToShowIsNotDecodedButKept) {
    // The header of a PNG of 20000 x 20000 pixels in a file of 69 bytes.
    const std::string huge =
        "89504e470d0a1a0a0000000d4948445200004e2000004e2008020000006c12d16e0000000c49444154789c6360a03d00000064"
        "000186643c350000000049454e44ae426082";
    const std::string rtf = "{\\rtf1 a{\\pict\\pngblip " + huge + "}b}";
    In(SF_RTF, rtf);
    // Decoded at four bytes a pixel the image would take 1.6 billion bytes, so the document must
    // hold no image under the picture's name.
    EXPECT_FALSE(QtDocument()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("tresk-picture:1"))).isValid());
    // The picture's bytes still survive the way out, between "a" and "b".
    EXPECT_EQ(ReadRtf(Out(SF_RTF)), ReadRtf(rtf));
}

TEST_F(RichEditCtrlTest, RtfThatIsNoRtfIsShownAsPlainText) {
    // \rtfx is a different control word from \rtf, so the input is no RTF and appears whole, with
    // its braces and backslashes.
    In(SF_RTF, "{\\rtfx not \\b rtf}\r\nsecond");
    EXPECT_EQ(Text(), L"{\\rtfx not \\b rtf}\r\nsecond");
}

TEST_F(RichEditCtrlTest, PlainTextStreamsInTheAnsiCodePageOrUtf16) {
    // Eight bytes arrive one at a time and eight are reported. The literal is split because the
    // hex escape \xDF would otherwise swallow the following "e".
    EXPECT_EQ(In(SF_TEXT, "Gr\xFC\xDF" "e\r\n\x80", 1), 8);
    // Byte 0x80 is the euro sign in code page 1252, which tells it apart from Latin-1.
    EXPECT_EQ(Text(), L"Gr\u00FC\u00DFe\r\n\u20AC");
    EXPECT_EQ(edit.GetTextLength(), 8);
    EXPECT_EQ(Out(SF_TEXT), "Gr\xFC\xDF" "e\r\n\x80");
    const std::u16string units = u"\u0393\U0001F600\r\nz";
    // The emoji is a surrogate pair in UTF-16, so the text has 6 units and 12 bytes, and the pair
    // has to be joined again on the way in.
    In(SF_TEXT | SF_UNICODE, std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2));
    EXPECT_EQ(Text(), L"\u0393\U0001F600\r\nz");
    const std::string out = Out(SF_TEXT | SF_UNICODE);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(out.data()), out.size() / 2), units);
}

TEST_F(RichEditCtrlTest, AFailingCallbackLeavesTheContent) {
    In(SF_TEXT, "kept");
    Source source{"new", 4096, 0, 77};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, ReadSource};
    EXPECT_EQ(edit.StreamIn(SF_RTF, stream), 0);
    EXPECT_EQ(stream.dwError, 77u);
    // The old text survives, so a stream must be read without error before it may replace the
    // content.
    EXPECT_EQ(Text(), L"kept");
    // With the additional bit 0x8000 in the format nothing is read in: the count is 0 and the text
    // stays.
    EXPECT_EQ(In(0x8000 | SF_RTF, "{\\rtf1 selection}"), 0);
    EXPECT_EQ(Text(), L"kept");
}

TEST_F(RichEditCtrlTest, StreamsOutInPiecesTheCallbackTakes) {
    In(SF_TEXT, std::string(10000, 'x'));
    Sink sink;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&sink), 0, WriteSink};
    EXPECT_EQ(edit.StreamOut(SF_TEXT, stream), 10000);
    // Two full pieces of 4096 and the rest, 10000 - 8192 = 1808.
    EXPECT_EQ(sink.pieces, (std::vector<LONG>{4096, 4096, 1808}));
    EXPECT_EQ(sink.bytes, std::string(10000, 'x'));
}

TEST_F(RichEditCtrlTest, TheDefaultFormatIsThatOfPlainText) {
    CHARFORMAT2 format{};
    format.cbSize = sizeof format;
    // Only the fields named in the mask are to be taken over.
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_COLOR | CFM_BACKCOLOR;
    format.dwEffects = CFE_BOLD;
    format.yHeight = 240;
    format.crTextColor = RGB(0, 128, 0);
    format.crBackColor = RGB(255, 255, 0);
    wcscpy(format.szFaceName, L"Courier New");
    // The text is there before the format is set, so this also checks that existing plain text
    // takes on the new default.
    In(SF_TEXT, "before");
    EXPECT_TRUE(edit.SetDefaultCharFormat(format));
    const std::optional<Document> document = ReadRtf(Out(SF_RTF));
    ASSERT_TRUE(document);
    const CharacterFormat& run = document->paragraphs.front().runs.front().format;
    EXPECT_EQ(run.face, L"Courier New");
    // 240 twips are 12 points, or 24 half points.
    EXPECT_EQ(run.halfPoints, 24);
    EXPECT_TRUE(run.bold);
    EXPECT_EQ(run.color, RGB(0, 128, 0));
    EXPECT_EQ(run.background, RGB(255, 255, 0));

    CHARFORMAT2 read{};
    read.cbSize = sizeof read;
    EXPECT_NE(edit.GetDefaultCharFormat(read) & CFM_FACE, 0u);
    EXPECT_STREQ(read.szFaceName, L"Courier New");
    EXPECT_EQ(read.yHeight, 240);
    // The two automatic-colour bits have to be clear, because explicit colours were set; left on,
    // they would override them.
    EXPECT_EQ(read.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR), CFE_BOLD);
    // cbSize is 0 here, and the size is how the control tells which structure it was given, so the
    // call is refused.
    CHARFORMAT wrongSize{};
    EXPECT_FALSE(edit.SetDefaultCharFormat(wrongSize));
}

TEST_F(RichEditCtrlTest, KeepsTheModifiedAndReadOnlyStates) {
    edit.SetWindowText(L"text");
    // Text set by the program does not count as a modification.
    EXPECT_FALSE(edit.GetModify());
    edit.SetModify(TRUE);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.SetReadOnly(TRUE));
    EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);
    EXPECT_TRUE(static_cast<QTextEdit*>(tresk::ui::WidgetOfWindow(edit.m_hWnd))->isReadOnly());
    // Read-only holds back the user, not the program: an empty stream still empties the control.
    In(SF_TEXT, "");
    EXPECT_EQ(edit.GetTextLength(), 0);
    EXPECT_EQ(ReadRtf(Out(SF_RTF)), Document{});
}

}  // namespace

namespace {

TEST_F(RichEditCtrlTest, CopiesTheSelectionWithItsFormatsAndPastesItAtTheCaret) {
    In(SF_RTF, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain \\b bold\\b0  tail\\par}");
    // "plain " has 6 characters, so 6 to 10 is exactly "bold"; the control words do not count.
    CHARRANGE range{6, 10};
    edit.SetSel(range);
    CHARRANGE selected{};
    edit.GetSel(selected);
    EXPECT_EQ(selected.cpMin, 6);
    EXPECT_EQ(selected.cpMax, 10);
    edit.Copy();

    CRichEditCtrl target;
    ASSERT_TRUE(target.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 100), &parent, 6));
    target.SetWindowText(L"ab");
    // An empty selection is a caret, here between "a" and "b", so pasting inserts without
    // replacing anything.
    target.SetSel(1, 1);
    target.Paste();
    CString pasted;
    target.GetWindowText(pasted);
    EXPECT_EQ(pasted, L"aboldb");
    // The pasted word stays bold, the text around it does not.
    const QTextDocument* document = static_cast<QTextEdit*>(tresk::ui::WidgetOfWindow(target.m_hWnd))->document();
    const QTextBlock block = document->firstBlock();
    std::vector<std::pair<QString, bool>> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        // Qt splits a block into fragments wherever the format changes, so each pair is one run
        // and whether it is bold.
        runs.emplace_back(it.fragment().text(), it.fragment().charFormat().fontWeight() >= QFont::Bold);
    }
    EXPECT_EQ(runs, (std::vector<std::pair<QString, bool>>{{"a", false}, {"bold", true}, {"b", false}}));
    target.GetSel(selected);
    // The caret ends up behind the pasted word: 1 + 4 = 5.
    EXPECT_EQ(selected.cpMin, 5);
    EXPECT_EQ(selected.cpMax, 5);

    // 0 to -1 selects everything; a position past the end is the end.
    edit.SetSel(0, -1);
    edit.GetSel(selected);
    EXPECT_EQ(selected.cpMax, Text().GetLength());
    edit.SetSel(3, 500);
    edit.GetSel(selected);
    // Only the end is pulled back to the length of the text; the start stays at 3.
    EXPECT_EQ(selected.cpMin, 3);
    EXPECT_EQ(selected.cpMax, Text().GetLength());
}

}  // namespace
