// The RTF reader: the text it shows for each kind of RTF the controls meet,
// the formats it reads, pictures, and the bad input it must survive (depth
// bombs, lengths beyond the text, bad escapes, huge numbers, over-long
// words, texts that only look like RTF).
#include <tresk/platform/ui/controls/RtfReader.h>

#include <gtest/gtest.h>

#include <string>

#include "support/ParameterNames.h"

namespace {

using namespace tresk::ui::richtext;

// Reads RTF into a document with ReadRtf and flattens it with PlainText, or gives a marker text
// when no document comes back, so that one table column can state both outcomes. The marker
// differs from the empty string, which stands for RTF that was accepted but shows nothing. The
// parameterized test runs the whole table through this path. The tests after it go to the document
// itself, because fonts, colors, paragraph formats and pictures have to be checked in its runs and
// paragraphs.
std::wstring TextOf(std::string_view rtf) {
    const std::optional<Document> document = ReadRtf(rtf);
    return document ? PlainText(*document) : L"<not RTF>";
}

struct TextCase {
    const wchar_t* name;
    std::string rtf;
    std::wstring text;
};

class RtfText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfText, ShowsTheTextTheControlShows) { EXPECT_EQ(TextOf(GetParam().rtf), GetParam().text); }

const TextCase kTextCases[] = {
    {L"Paragraphs", R"({\rtf1 Hello\par World})", L"Hello\r\nWorld"},
    {L"FinalParagraphMarkEndsTheText", R"({\rtf1 A\par B\par})", L"A\r\nB"},
    {L"EmptyParagraphsInBetweenStay", R"({\rtf1 A\par\par B})", L"A\r\n\r\nB"},
    {L"LineBreaksTabsAndEscapes", R"({\rtf1 a\line b\tab c \\ \{ \} d})", L"a\r\nb\tc \\ { } d"},
    {L"RawLineEndsAreNoText", "{\\rtf1 a\r\nb\n}", L"ab"},
    {L"ControlSymbolLineEndIsAParagraph", "{\\rtf1 a\\\nb}", L"a\r\nb"},
    {L"SpecialCharacters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\_\-})",
     L"\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u00A0\u2011"},
    {L"OnlyTheFieldResult", R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}} end})", L"Link end"},
    {L"OnlyTheObjectResult", R"({\rtf1 {\object\objemb{\*\objclass P}{\*\objdata 0102}{\result Shown}}})", L"Shown"},
    {L"SkippedDestinations",
     R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\*\generator G;}{\*\unknown U}{\header H}{\v hidden}Body})",
     L"Body"},
    {L"IgnorableMarkOnlyBeforeAControlWord", R"({\rtf1 {\* x\unknown y}z})", L" xyz"},
    {L"UnicodeWithItsFallback", R"({\rtf1 \u915?\u8364 ? x})", L"\u0393\u20AC x"},
    {L"UnicodeSkipCountPerGroup", R"({\rtf1 {\uc2\u915 ab}\u916 ab})", L"\u0393\u0394b"},
    {L"FallbackEscapesCountAsOneCharacter", R"({\rtf1 \u228\'e4x})", L"\u00E4x"},
    {L"NegativeUnicodeAndSurrogatePairs", R"({\rtf1 \u-3913?\u-10179?\u-8704?})", L"\uF0B7\U0001F600"},
    {L"LoneSurrogatesAreReplaced", R"({\rtf1 \u-10179? x\u-8704?})", L"\uFFFD x\uFFFD"},
    {L"NegativeUnicodeSkipIsNone", R"({\rtf1\uc-4 \u65 BC})", L"ABC"},
    {L"UnicodeBeyondSixteenBits", R"({\rtf1 \u70000 ?x})", L"\uFFFDx"},
    {L"WesternBytes", R"({\rtf1\ansi Gr\'fc\'dfe \'80})", L"Gr\u00FC\u00DFe \u20AC"},
    {L"DocumentCodePage", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", L"\u041F\u0440\u0438"},
    {L"FontCodePage", R"({\rtf1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset204 B;}}\f1 \'cf\f0 \'cf})", L"\u041F\u00CF"},
    {L"DoubleByteCodePageKeepsPairsTogether", R"({\rtf1{\fonttbl{\f0\fcharset128 G;}}\'82\'a0\'82\'a2})",
     L"\u3042\u3044"},
    {L"BadHexEscapesAreDropped", R"({\rtf1 a\'zz b\'4})", L"azz b"},
    {L"ControlBytesOfACodePageAreDropped", R"({\rtf1 a\'00\'0d\'0ab})", L"ab"},
    {L"TableCellsAndRows", R"({\rtf1\trowd\cellx100 a\cell b\cell\row after})", L"a\tb\t\r\nafter"},
    {L"UnclosedGroupsKeepTheirText", R"({\rtf1 {\b bold {\i both)", L"bold both"},
    {L"TextAfterTheLastBraceIsIgnored", R"({\rtf1 inside} outside)", L"inside"},
    {L"BinaryDataBeyondTheTextStopsAtItsEnd", R"({\rtf1 a\bin99999 xyz})", L"a"},
    {L"NegativeBinaryLengthIsNone", R"({\rtf1 a\bin-5 xyz})", L"axyz"},
    {L"BinaryDataIsNoText", "{\\rtf1 a\\bin3 {}\\b}", L"ab"},
    {L"WordOfThirtyTwoLettersIsAWord", R"({\rtf1 \abcdefghijklmnopqrstuvwxyzabcdef text})", L"text"},
    {L"LongerWordsAreDroppedWithTheirParameter", R"({\rtf1 \abcdefghijklmnopqrstuvwxyzabcdefg123 text})", L"text"},
    {L"HugeParametersAreClamped", R"({\rtf1 \li99999999999999999999 \fs-99999999999 x})", L"x"},
    {L"SignatureAlone", R"({\rtf)", L""},
    {L"EmptyDocument", R"({\rtf1})", L""},
    {L"SignatureWithMoreLettersIsNoRtf", R"({\rtfx1 a})", L"<not RTF>"},
    {L"UpperCaseSignatureIsNoRtf", R"({\RTF1 a})", L"<not RTF>"},
    {L"LeadingBlankIsNoRtf", R"( {\rtf1 a})", L"<not RTF>"},
};

// gtest needs a unique name for each case, so the generator passes the case's index along with its
// name.
INSTANTIATE_TEST_SUITE_P(Cases, RtfText, testing::ValuesIn(kTextCases), [](const auto& paramInfo) {
    return tresk::testing::ParameterName(paramInfo.index, paramInfo.param.name);
});

TEST(RtfReader, DepthBombsGoOnInTheDeepestGroup) {
    const std::string opening(100000, '{');
    // One brace fewer than was opened, because the one right after "x" already closes a group. All
    // 100000 are closed before " z", which therefore stands in the outermost group again and is
    // not bold.
    const std::string closing(99999, '}');
    // Past the cap, a group's end does not restore the state before it: "y"
    // is still bold. Once the groups beyond the cap are closed, the rest are
    // groups again.
    const std::optional<Document> document = ReadRtf("{\\rtf1 a" + opening + "\\b x}y" + closing + " z}");
    // An assertion rather than an expectation: the next line dereferences the optional, which must
    // not happen when it is empty.
    ASSERT_TRUE(document);
    const auto& runs = document->paragraphs.front().runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, L"xy");
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_EQ(runs[2].text, L" z");
    EXPECT_FALSE(runs[2].format.bold);
}

// Colors count from 0 in the table: entry 0 is (1, 2, 3), entry 1 is empty and entry 2 is red. The
// text splits into four runs, "default ", "all", "plain" and "big", one for each change of format.
TEST(RtfReader, ReadsCharacterFormatsFontsAndColors) {
    const std::optional<Document> document = ReadRtf(
        R"({\rtf1\deff1{\fonttbl{\f0\fswiss Arial;}{\f1\froman{\*\panose 0} Times New Roman;}})"
        R"({\colortbl\red1\green2\blue3;;\red255\green0\blue0;}default \f0\fs28\b\i\ul\strike\cf2\highlight2\super all)"
        R"(\plain\cf0 plain\fs0\f7\fs99999 big})");
    ASSERT_TRUE(document);
    const auto& runs = document->paragraphs.front().runs;
    ASSERT_EQ(runs.size(), 4u);
    // \deff1 makes font 1 the default before any \f is met. The blank after the nested \panose
    // group belongs to the name, since it follows a brace and not a control word.
    EXPECT_EQ(runs[0].format.face, L" Times New Roman");
    EXPECT_EQ(runs[0].format.halfPoints, 24);
    EXPECT_EQ(runs[0].format.color, RGB(1, 2, 3));
    // The expected format starts from the defaults and is compared as a whole, so a field the
    // reader sets by mistake fails the test too.
    CharacterFormat all;
    all.face = L"Arial";
    all.halfPoints = 28;
    all.bold = all.italic = all.underline = all.strikeOut = true;
    // \cf2 and \highlight2 name the same table entry, so text and background are both red.
    all.color = all.background = RGB(255, 0, 0);
    all.offset = Offset::Superscript;
    EXPECT_EQ(runs[1].format, all);
    EXPECT_EQ(runs[2].text, L"plain");
    EXPECT_EQ(runs[2].format.color, RGB(1, 2, 3));
    // \plain took the highlight away; \cf0 sets only the color of the text.
    EXPECT_FALSE(runs[2].format.background);
    // There is no font 7 in the table, so the run falls back to the default font.
    EXPECT_EQ(runs[3].format.face, L" Times New Roman");
    // \fs99999 is limited to 3276 half points instead of being taken as it stands.
    EXPECT_EQ(runs[3].format.halfPoints, 3276);
}

TEST(RtfReader, ReadsParagraphFormatsAtTheParagraphsEnd) {
    const std::optional<Document> document =
        ReadRtf(R"({\rtf1\qc centred\par\pard\qr\li720\ri360\fi-180\sb120\sa-5 right\par\pard\qj last})");
    ASSERT_TRUE(document);
    // The third paragraph has no \par of its own; the end of the document closes it.
    ASSERT_EQ(document->paragraphs.size(), 3u);
    EXPECT_EQ(document->paragraphs[0].format.alignment, Alignment::Center);
    // \pard clears the centring of the paragraph before. The negative first-line indent of -180 is
    // kept, while the negative space after, \sa-5, becomes 0.
    EXPECT_EQ(document->paragraphs[1].format, (ParagraphFormat{Alignment::Right, 720, 360, -180, 120, 0}));
    EXPECT_EQ(document->paragraphs[2].format.alignment, Alignment::Justify);
}

TEST(RtfReader, ReadsPngAndJpegPicturesAndSkipsOtherKinds) {
    const std::optional<Document> document = ReadRtf(
        "{\\rtf1 a{\\pict\\pngblip\\picwgoal600\\pichgoal400\\picscalex50{\\*\\blipuid ffff}89 50\r\n4e47}"
        "{\\*\\shppict{\\pict\\jpegblip\\bin2 \xFF\xD8}}{\\nonshppict{\\pict\\wmetafile8 0102}}"
        "{\\pict\\emfblip 0102}{\\pict\\pngblip}b}");
    ASSERT_TRUE(document);
    const auto& runs = document->paragraphs.front().runs;
    // The runs are "a", the PNG, the JPEG and "b". The two metafiles and the \pngblip without data
    // leave no run behind.
    ASSERT_EQ(runs.size(), 4u);
    ASSERT_TRUE(runs[1].picture);
    // The hex digits 89 50 4e 47 are read across the blank and the line break, and the nested
    // \blipuid group adds nothing to them. The width is the goal of 600 scaled by 50 percent, 300;
    // the height has no scale and stays 400.
    EXPECT_EQ(*runs[1].picture, (Picture{PictureKind::Png, "\x89PNG", 300, 400}));
    ASSERT_TRUE(runs[2].picture);
    // \bin2 takes two raw bytes instead of hex digits. Without goal sizes the picture's width and
    // height are 0.
    EXPECT_EQ(*runs[2].picture, (Picture{PictureKind::Jpeg, "\xFF\xD8", 0, 0}));
    EXPECT_EQ(runs[3].text, L"b");
}

TEST(RtfReader, PictureDataBeyondTheCapDropsThePicture) {
    // The stated length is one byte over the cap and matches the data that follows, so reading can
    // go on at the closing brace and still find "b".
    std::string rtf = "{\\rtf1 a{\\pict\\pngblip\\bin" + std::to_string(kMaxPictureBytes + 1) + " ";
    rtf.append(kMaxPictureBytes + 1, 'x');
    rtf += "}b}";
    EXPECT_EQ(TextOf(rtf), L"ab");
    // Both letters share one run, so not even an empty picture stands between them.
    EXPECT_EQ(ReadRtf(rtf)->paragraphs.front().runs.size(), 1u);
}

}  // namespace
