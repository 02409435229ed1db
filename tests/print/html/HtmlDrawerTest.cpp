// CHtmlDrawer: how texts are cut into words and lines, what the tags and
// entities do to them, the font stack of a text, line filling against the
// rectangle, the positions of words in each rotation and alignment, the
// baselines of mixed fonts, vertical centring, the kept layout, and texts
// drawn in all four rotations.
#include <gtest/gtest.h>

#include <QImage>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/print/fonts/DynamicFont.h>
#include <tresk/print/html/HtmlDrawer.h>

#include "support/Canvas.h"
#include "support/ParameterNames.h"
#include "support/Pictures.h"

namespace {

using Lines = std::vector<std::vector<std::wstring>>;

// The description most tests start from. Ten points come to a character height of 13 units, which
// is why the expected extents are measured at -13, and its scripts at -9.
DynamicFontInfo Arial10() { return {.face = L"Arial", .size = 10, .charset = DEFAULT_CHARSET}; }

// Gives the tests two ways into the drawer: Read() parses only, which is enough for words, fonts
// and line breaks, while positions need Layout() or Draw() afterwards. The font member is handed
// to the parser and changed by it, so a test that reads twice starts the second text with the
// state the first one ended in.
class HtmlDrawerTest : public testing::Test {
protected:
    void SetUp() override { CDynamicFont::FreeTempFonts(); }
    void TearDown() override { CDynamicFont::FreeTempFonts(); }

    // Reads the text into the drawer's layout, filling lines against the
    // rectangle.
    CHtmlDrawer& Read(const std::wstring& text, const CRect& rect = CRect(0, 0, 1000, 1000)) {
        // The order matters: the old layout goes first, and the rectangle must be known before
        // parsing, because lines are already filled while the text is read.
        drawer.FreeMemory();
        drawer.SetRect(rect);
        drawer.Parse(&canvas.DC(), CString(text.c_str()), font);
        return drawer;
    }

    // A line without words stays in the result as an empty list, so the blank lines of breaks and
    // paragraphs can be compared as well.
    Lines WordsOf() const {
        Lines lines;
        for (const auto& line : drawer.Lines()) {
            lines.emplace_back();
            for (const auto& atom : line->atoms) lines.back().emplace_back(atom->text.GetString());
        }
        return lines;
    }

    // The words of all lines in reading order, with empty lines leaving no trace. The pointers
    // belong to the layout of the drawer and end with the next Read(), FreeMemory() or a Draw()
    // that parses again.
    std::vector<const CHtmlAtom*> Atoms() const {
        std::vector<const CHtmlAtom*> atoms;
        for (const auto& line : drawer.Lines()) {
            for (const auto& atom : line->atoms) atoms.push_back(atom.get());
        }
        return atoms;
    }

    // The extent of a text in a GDI font of the character height, measured
    // by the window layer alone.
    CSize Extent(const wchar_t* text, int height, const wchar_t* face = L"Arial") {
        CFont gdiFont;
        EXPECT_TRUE(gdiFont.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face));
        CDC& dc = canvas.DC();
        CFont* previous = dc.SelectObject(&gdiFont);
        const CSize extent = dc.GetTextExtent(CString(text));
        // The local font is deleted on return and must not be selected any more by then.
        dc.SelectObject(previous);
        return extent;
    }

    // The distance from the baseline down to the bottom of the cell, needed to work out baselines
    // from the tops of words.
    int DescentOf(int height) {
        CFont gdiFont;
        EXPECT_TRUE(gdiFont.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
        CDC& dc = canvas.DC();
        CFont* previous = dc.SelectObject(&gdiFont);
        TEXTMETRICW metrics{};
        dc.GetTextMetrics(&metrics);
        dc.SelectObject(previous);
        return metrics.tmDescent;
    }

    tresk::testing::Canvas canvas{420, 300};
    DynamicFontInfo font = Arial10();
    CHtmlDrawer drawer;
};

// The lines a text is cut into. A blank belongs to the end of the word before it, so "x y" gives
// "x " and "y", and joined words give back the text.
struct WordsCase {
    const wchar_t* text;
    Lines lines;
};

class HtmlWords : public HtmlDrawerTest, public testing::WithParamInterface<WordsCase> {};

// The rectangle is 1000 units wide, far more than these texts need, so the line breaks come from
// the markup alone.
TEST_P(HtmlWords, AreCutAndDecodedIntoLines) {
    Read(GetParam().text);
    EXPECT_EQ(WordsOf(), GetParam().lines);
}

// An entity runs from '&' to the next ';' unless a blank comes first. In "a&b c&d;e &;f" the first
// '&' is therefore text, while "&d;" and "&;" are unknown and vanish, which leaves "a&b ", "ce "
// and "f". The blank of "&nbsp;" does not end a word. Names are found in either case, but for
// umlauts the case picks the letter: "&UUML;" is the capital and "&uuml;" the small one.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlWords,
    testing::Values(
        WordsCase{L"a<b>b</b>c", {{L"a", L"b", L"c"}}},
        // After a hyphen, unless a blank follows it at once; after a blank.
        WordsCase{L"A-B C", {{L"A-", L"B ", L"C"}}}, WordsCase{L"A- B", {{L"A- ", L"B"}}},
        WordsCase{L"a-b-c", {{L"a-", L"b-", L"c"}}}, WordsCase{L"a -b", {{L"a ", L"-b"}}},
        WordsCase{L"  x y", {{L"  ", L"x ", L"y"}}},
        // Entities, decoded once.
        WordsCase{L"x &amp;lt; y", {{L"x ", L"&lt; ", L"y"}}},
        WordsCase{L"&Ouml;l &ouml;&Auml;&auml;&UUML;&uuml;&szlig;",
                  {{L"\u00D6l ", L"\u00F6\u00C4\u00E4\u00DC\u00FC\u00DF"}}},
        WordsCase{L"&quot;&LT;&gt;&amp;a&nbsp;b", {{L"\"<>&a b"}}}, WordsCase{L"&bogus;a", {{L"a"}}},
        WordsCase{L"a&b c&d;e &;f", {{L"a&b ", L"ce ", L"f"}}},
        // Tags: unknown and empty ones are dropped, a '<' without '>' is text.
        WordsCase{L"<unknown attr='1'>x</unknown><>y< >z", {{L"x", L"y", L"z"}}}, WordsCase{L"x<", {{L"x<"}}},
        WordsCase{L"a < b", {{L"a ", L"< ", L"b"}}}, WordsCase{L"a > b<i>c", {{L"a ", L"> ", L"b", L"c"}}},
        // Line breaks: a line that stays empty, and none before the first word.
        WordsCase{L"   ", {}}, WordsCase{L"x<br><br>y", {{L"x"}, {}, {L"y"}}}, WordsCase{L"<br>x", {{L"x"}}},
        WordsCase{L"a\nb</BR>c", {{L"a"}, {L"b"}, {L"c"}}},
        // Paragraphs: an empty line before one that follows text.
        WordsCase{L"a<p>x</p>y", {{L"a"}, {}, {L"x", L"y"}}}, WordsCase{L"<p>x", {{L"x"}}},
        WordsCase{L"a</p align=right>b", {{L"a"}, {}, {L"b"}}}),
    [](const auto& test) { return tresk::testing::ParameterName(test.index, test.param.text); });

TEST_F(HtmlDrawerTest, TagsSetTheStylesOfTheirWords) {
    Read(L"<STRONG>s</strong><em>e</EM><u>u</u><sup>p</sup><sub>q</sub><b><i>bi</i></b>n");
    const auto atoms = Atoms();
    ASSERT_EQ(atoms.size(), 7u);
    // Writes the styles of a word as one short string, so a single comparison also catches a style
    // that should not be there.
    const auto styles = [](const CHtmlAtom* atom) {
        const CDynamicFont& f = *atom->font;
        return std::string(f.bold ? "b" : "") + (f.italic ? "i" : "") + (f.underline ? "u" : "") +
               (f.superscript ? "^" : "") + (f.subscript ? "_" : "");
    };
    // Each of the first five words has one style alone, so a closing tag ends its own style,
    // whatever its case. The last word is plain again after the nested pair.
    const char* expected[] = {"b", "i", "u", "^", "_", "bi", ""};
    for (size_t i = 0; i < atoms.size(); ++i) EXPECT_EQ(styles(atoms[i]), expected[i]) << i;
    // The description keeps the state at the end of the text.
    Read(L"<b>x<sup>y");
    // Tags left open are not undone at the end: the parser works on the description of the caller,
    // which comes back bold and superscript.
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.superscript);
}

TEST_F(HtmlDrawerTest, ParagraphsResetFaceSizeAndScriptsAndAlign) {
    Read(L"<sup>a<p align=center>b</p><p align=right>c<p>d<P ALIGN=LEFT>e<p align=middle>f");
    const auto& lines = drawer.Lines();
    // Six paragraphs make six lines with words and five empty ones between them, and the empty
    // ones stay at 0. Of the words, "b" is centred (1) and "c" right (2). "d" is back at 0 because
    // its tag names no alignment, and "middle" is no known value, so "f" gets 0 as well.
    const std::vector<int> alignments = {0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(lines.size(), alignments.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]->alignment, alignments[i]) << i;
    const auto atoms = Atoms();
    ASSERT_EQ(atoms.size(), 6u);
    EXPECT_TRUE(atoms[0]->font->superscript);
    // The first word still has the superscript that was never closed; the paragraph tag after it
    // ends it. From there on the words are in the relative size 3 of the paragraph font and no
    // longer in Arial 10.
    for (size_t i = 1; i < atoms.size(); ++i) {
        EXPECT_EQ(atoms[i]->font->face, L"Times New Roman");
        EXPECT_EQ(atoms[i]->font->size, -3);
        EXPECT_FALSE(atoms[i]->font->superscript);
    }
}

// A font tag with the face, size and colour its word should get. Where the expected value is still
// Arial, 10 or 0, the attribute was left out or not accepted.
struct FontTagCase {
    const wchar_t* tag;
    const wchar_t* face;
    int size;
    COLORREF color;
};

class HtmlFontTags : public HtmlDrawerTest, public testing::WithParamInterface<FontTagCase> {};

TEST_P(HtmlFontTags, SetFaceRelativeSizeAndColour) {
    Read(std::wstring(GetParam().tag) + L"x");
    ASSERT_EQ(Atoms().size(), 1u);
    // A size in a tag is stored negated, which marks it as relative: size=5 gives -5 and takes its
    // height from the fixed list. A value of 10 is still the point size of the starting font.
    const CDynamicFont& wordFont = *Atoms()[0]->font;
    EXPECT_EQ(wordFont.face, GetParam().face);
    EXPECT_EQ(wordFont.size, GetParam().size);
    EXPECT_EQ(wordFont.color, GetParam().color);
}

// Blanks, commas and semicolons end an unquoted value, except that a face may hold commas:
// "Arial,Helvetica" stays whole, while in "size=2,color=#00ff00" the comma starts the next
// attribute. A missing closing quote lets the face run to the end of the tag. A size that is no
// number becomes 0, and one too large is held at INT_MAX before its sign is turned. A GDI face
// name takes 31 characters and the terminator.
INSTANTIATE_TEST_SUITE_P(
    Attributes, HtmlFontTags,
    testing::Values(FontTagCase{L"<font size=5 color=#FF0000>", L"Arial", -5, RGB(255, 0, 0)},
                    FontTagCase{L"<font face=\"Courier New\" size=2>", L"Courier New", -2, 0},
                    FontTagCase{L"<FONT SIZE=+4 FACE=Verdana>", L"Verdana", -4, 0},
                    FontTagCase{L"<fontsize=3>", L"Arial", -3, 0},
                    FontTagCase{L"<font size=2,color=#00ff00>", L"Arial", -2, RGB(0, 255, 0)},
                    FontTagCase{L"<font face=Arial,Helvetica size=3>", L"Arial,Helvetica", -3, 0},
                    FontTagCase{L"<font size=1;;color=#0000FF>", L"Arial", -1, RGB(0, 0, 255)},
                    FontTagCase{L"<font ;size=1;color=#0000FF>", L"Arial", 10, RGB(0, 0, 255)},
                    FontTagCase{L"<font face=\"Times New Roman>", L"Times New Roman", 10, 0},
                    FontTagCase{L"<font face=,size=>", L"Arial", 10, 0},
                    // Sizes that are no numbers or do not fit, colours of
                    // another form.
                    FontTagCase{L"<font size=abc>", L"Arial", 0, 0},
                    FontTagCase{L"<font size=99999999999>", L"Arial", -INT_MAX, 0},
                    FontTagCase{L"<font size=-99999999999>", L"Arial", INT_MAX, 0},
                    FontTagCase{L"<font color=#12345 size=1>", L"Arial", -1, 0},
                    FontTagCase{L"<font color=#GG0000>", L"Arial", 10, 0},
                    FontTagCase{L"<font color=red>", L"Arial", 10, 0},
                    // A face longer than a GDI font takes is cut to its length.
                    FontTagCase{L"<font face=\"Abcdefghijklmnopqrstuvwxyz 0123456789\">",
                                L"Abcdefghijklmnopqrstuvwxyz 0123", 10, 0}),
    [](const auto& test) { return tresk::testing::ParameterName(test.index, test.param.tag); });

TEST_F(HtmlDrawerTest, ClosingFontTagsRestoreWhatTheirTextPushed) {
    // The first tag stores size 10 and the second size 1 with colour 0. The closing tags take them
    // back in reverse order, so "b" has -1 and "c" has 10. The third finds nothing to take back
    // and changes nothing.
    Read(L"<font size=1><font size=2 color=#FF0000>a</font>b</font>c</font>d");
    const auto atoms = Atoms();
    ASSERT_EQ(atoms.size(), 4u);
    EXPECT_EQ(atoms[0]->font->size, -2);
    EXPECT_EQ(atoms[0]->font->color, RGB(255, 0, 0));
    EXPECT_EQ(atoms[1]->font->size, -1);
    EXPECT_EQ(atoms[1]->font->color, 0u);
    EXPECT_EQ(atoms[2]->font->size, 10);
    EXPECT_EQ(atoms[3]->font->size, 10);

    // A text that leaves its font tags open leaves nothing for the next one
    // to pop.
    CRect rect(0, 0, 300, 100);
    int alignment = 0;
    DynamicFontInfo first = Arial10();
    ASSERT_TRUE(drawer.Draw(&canvas.DC(), L"<font size=5 face=Courier>x<font size=6>y", rect, alignment, first,
                            false, 1));
    // Both tags stay open, so the description of the caller ends in the size of the last one.
    EXPECT_EQ(first.size, -6);
    // A second drawer shares nothing with the first but the static font stack. Had the first text
    // left its two entries there, this closing tag would bring back size -5 or 10 from a foreign
    // text.
    CHtmlDrawer other;
    DynamicFontInfo second = Arial10();
    ASSERT_TRUE(other.Draw(&canvas.DC(), L"</font>z", rect, alignment, second, false, 1));
    EXPECT_EQ(second.face, L"Arial");
    EXPECT_EQ(second.size, 10);
    EXPECT_EQ(other.Lines().at(0)->atoms.at(0)->font->face, L"Arial");
}

// After the closing tag the font is back at 10 points, so the superscript is three quarters of 13,
// cut to 9, and not of the 204 of size 5.
TEST_F(HtmlDrawerTest, RelativeSizesAndScriptsGiveTheirFontHeights) {
    Read(L"<font size=5 color=#FF0000>big</font><sup>up</sup>");
    const auto atoms = Atoms();
    ASSERT_EQ(atoms.size(), 2u);
    LOGFONTW logFont{};
    atoms[0]->font->GetFont(&canvas.DC(), 1).GetLogFont(&logFont);
    EXPECT_EQ(logFont.lfHeight, -204);
    atoms[1]->font->GetFont(&canvas.DC(), 1).GetLogFont(&logFont);
    EXPECT_EQ(logFont.lfHeight, -9);
    // Measured in their fonts; a script word's cell is half as high again.
    EXPECT_EQ(atoms[0]->cx, Extent(L"big", -204).cx);
    EXPECT_EQ(atoms[0]->cy, Extent(L"big", -204).cy);
    const CSize up = Extent(L"up", -9);
    EXPECT_EQ(atoms[1]->cx, up.cx);
    // The half is cut to whole units, so a cell of 11 becomes 11 + 5 = 16; the expected value has
    // to be worked out the same way.
    EXPECT_EQ(atoms[1]->cy, up.cy + up.cy / 2);
}

struct FillCase {
    const char* name;
    // The rectangle from the widths of the words "aaa ", "bb " and "c".
    std::function<CRect(int, int, int)> rect;
    // Decides which side of the rectangle limits a line: the width for 0 and 180, the height for
    // 90 and 270.
    int rotation;
    Lines lines;
};

class HtmlLineFilling : public HtmlDrawerTest, public testing::WithParamInterface<FillCase> {};

// Words are measured with their trailing blanks, so the blank counts when a line is filled.
TEST_P(HtmlLineFilling, PutsWordsOnALineWhileTheyFit) {
    const int a = Extent(L"aaa ", -13).cx;
    const int b = Extent(L"bb ", -13).cx;
    const int c = Extent(L"c", -13).cx;
    // Has to be set before reading, since the parser chooses the side to fill against from the
    // rotation.
    font.rotation = GetParam().rotation;
    Read(L"aaa bb c", GetParam().rect(a, b, c));
    EXPECT_EQ(WordsOf(), GetParam().lines);
}

const Lines kOneLine = {{L"aaa ", L"bb ", L"c"}};
const Lines kTwoLines = {{L"aaa ", L"bb "}, {L"c"}};
const Lines kWordPerLine = {{L"aaa "}, {L"bb "}, {L"c"}};

// The exact cases start at 5 or 10, so a line is filled against right minus left and not against
// right alone. One unit less pushes "c" to a second line. A word wider than the rectangle still
// gets a line, without an empty one before it, and the turned cases pair a fitting side with one
// far too small or too large to show which one counts.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, HtmlLineFilling,
    testing::Values(FillCase{"Exact", [](int a, int b, int c) { return CRect(5, 5, 5 + a + b + c, 20); }, 0, kOneLine},
                    FillCase{"OneShort", [](int a, int b, int c) { return CRect(0, 0, a + b + c - 1, 20); }, 0,
                             kTwoLines},
                    FillCase{"NarrowerThanAWord", [](int a, int, int) { return CRect(0, 0, a - 1, 20); }, 0,
                             kWordPerLine},
                    FillCase{"Empty", [](int, int, int) { return CRect(); }, 180, kWordPerLine},
                    // Turned texts fill lines along the rectangle's height.
                    FillCase{"TurnedExact", [](int a, int b, int c) { return CRect(0, 10, 5, 10 + a + b + c); }, 90,
                             kOneLine},
                    FillCase{"TurnedOneShort", [](int a, int b, int c) { return CRect(0, 0, 900, a + b + c - 1); },
                             270, kTwoLines}),
    [](const auto& test) { return std::string(test.param.name); });

// Positions are relative to the rectangle and name the point where a word starts in its reading
// direction. With "ab " 20 wide, "cd" 14 and the cell 16 high, L is 34: upright and right-aligned,
// the words start at x = 166 and 186.
struct PlacementCase {
    const char* name;
    int rotation;
    int alignment;
    // The expected positions of "ab ", "cd" and, on the next line, "ef" in a
    // rectangle of 200 by 100, from the width of "ab ", the lengths of the
    // lines (L, ef) and their height H.
    std::function<std::vector<CPoint>(int ab, int L, int ef, int H)> positions;
};

class HtmlPlacement : public HtmlDrawerTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(HtmlPlacement, FollowsRotationAndAlignment) {
    const int ab = Extent(L"ab ", -13).cx;
    const int cd = Extent(L"cd", -13).cx;
    const int ef = Extent(L"ef", -13).cx;
    const int height = Extent(L"ab ", -13).cy;
    // The rectangle lies off the origin, at 10 and 20. Positions that included this offset would
    // fail in the first case already.
    CRect rect(10, 20, 210, 120);
    int alignment = GetParam().alignment;
    font.rotation = GetParam().rotation;
    ASSERT_TRUE(drawer.Draw(&canvas.DC(), L"ab cd<br>ef", rect, alignment, font, false, 1));
    std::vector<CPoint> placed;
    for (const CHtmlAtom* atom : Atoms()) placed.emplace_back(atom->x, atom->y);
    EXPECT_EQ(placed, GetParam().positions(ab, ab + cd, ef, height));
    ASSERT_EQ(drawer.Lines().size(), 2u);
    EXPECT_EQ(drawer.Lines()[0]->height, height);
    // Laying out again without parsing is allowed. The result is the height of all lines together,
    // and it is the same for all rotations here, even where the words stand still.
    EXPECT_EQ(drawer.Layout(200, 100, &canvas.DC(), GetParam().rotation, false, 1), 2 * height);
}

// The starting corner moves with the rotation: top left for 0, top right for 90, bottom right for
// 180 and bottom left for 270. From there words advance right, down, left and up, and new lines
// are added down, left, up and right.
INSTANTIATE_TEST_SUITE_P(
    Rotations, HtmlPlacement,
    testing::Values(
        PlacementCase{"Upright", 0, 0,
                      [](int ab, int, int, int H) { return std::vector<CPoint>{{0, 0}, {ab, 0}, {0, H}}; }},
        PlacementCase{"Turned90", 90, 0,
                      [](int ab, int, int, int H) { return std::vector<CPoint>{{200, 0}, {200, ab}, {200 - H, 0}}; }},
        PlacementCase{"Turned180", 180, 0,
                      [](int ab, int, int, int H) {
                          return std::vector<CPoint>{{200, 100}, {200 - ab, 100}, {200, 100 - H}};
                      }},
        PlacementCase{"Turned270", 270, 0,
                      [](int ab, int, int, int H) { return std::vector<CPoint>{{0, 100}, {0, 100 - ab}, {H, 100}}; }},
        // Right and centred lines end at, or lie in the middle of, the far
        // edge in their reading direction; the alignment holds for the lines
        // after them too.
        PlacementCase{"UprightRight", 0, 2,
                      [](int ab, int L, int ef, int H) {
                          // Each line is shifted by the room it leaves itself, so the shorter
                          // second line starts further in than the first.
                          return std::vector<CPoint>{{200 - L, 0}, {200 - L + ab, 0}, {200 - ef, H}};
                      }},
        PlacementCase{"UprightCentred", 0, 1,
                      [](int ab, int L, int ef, int H) {
                          return std::vector<CPoint>{{(200 - L) / 2, 0}, {(200 - L) / 2 + ab, 0}, {(200 - ef) / 2, H}};
                      }},
        PlacementCase{"Turned90Right", 90, 2,
                      [](int ab, int L, int ef, int H) {
                          // At 90 degrees the reading direction is down, so the room comes from
                          // the height of 100 and moves y; the lines still step leftwards by H.
                          return std::vector<CPoint>{{200, 100 - L}, {200, 100 - L + ab}, {200 - H, 100 - ef}};
                      }},
        PlacementCase{"Turned180Right", 180, 2,
                      [](int ab, int L, int ef, int H) {
                          // Read from right to left, a line that ends at the left edge has to
                          // start its own length away from it.
                          return std::vector<CPoint>{{L, 100}, {L - ab, 100}, {ef, 100 - H}};
                      }},
        PlacementCase{"Turned270Centred", 270, 1,
                      [](int ab, int L, int ef, int H) {
                          // Upwards from the bottom edge, so the shift is taken off 100. Both
                          // halves are cut to whole units.
                          const int shift = (100 - L) / 2;
                          const int next = (100 - ef) / 2;
                          return std::vector<CPoint>{{0, 100 - shift}, {0, 100 - shift - ab}, {H, 100 - next}};
                      }},
        // Rotations other than the four stand still.
        PlacementCase{"Turned45", 45, 2,
                      [](int, int, int, int) { return std::vector<CPoint>{{0, 0}, {0, 0}, {0, 0}}; }}),
    [](const auto& test) { return std::string(test.param.name); });

// A line is laid out from its largest font: all words stand on one baseline, and only scripts
// leave it. The y of a word is the top of its cell, so small words are moved down until the
// baselines meet.
TEST_F(HtmlDrawerTest, WordsOfALineShareTheBaselineAndScriptsMoveOffIt) {
    Read(L"<font size=6>Big</font>small<sub>2</sub><sup>3</sup>");
    const int lineHeight = drawer.Layout(400, 300, &canvas.DC(), 0, false, 1);
    const auto atoms = Atoms();
    ASSERT_EQ(atoms.size(), 4u);
    const CSize big = Extent(L"Big", -270);
    EXPECT_EQ(lineHeight, big.cy);
    // The baseline lies the greatest descent above the line's bottom.
    const int baseline = big.cy - DescentOf(-270);
    // Turns the top of a cell into its baseline. The height is passed in because the scripts were
    // measured in the smaller font of -9.
    const auto baselineOf = [this](const CHtmlAtom* atom, int height) {
        return atom->y + Extent(atom->text.GetString(), height).cy - DescentOf(height);
    };
    EXPECT_EQ(baselineOf(atoms[0], -270), baseline);
    EXPECT_EQ(baselineOf(atoms[1], -13), baseline);
    // y grows downwards, so the greater value is the subscript below the line and the smaller one
    // the superscript above it.
    EXPECT_GT(baselineOf(atoms[2], -9), baseline);
    EXPECT_LT(baselineOf(atoms[3], -9), baseline);
    // The words follow each other without a gap, whatever their fonts.
    EXPECT_EQ(atoms[1]->x, big.cx);
}

TEST_F(HtmlDrawerTest, LinesAreAsHighAsTheirTallestWordAtTheScale) {
    // In 20 points (26 units), the script word's cell, half as high again,
    // is the taller one.
    font.size = 20;
    Read(L"a<sub>b</sub><br><br>c");
    const CSize a = Extent(L"a", -26);
    const CSize b = Extent(L"b", -19);
    // Three quarters of 26 is 19 for the script font. Its cell plus one half exceeds the cell of
    // "a", which the assertion below makes sure of; otherwise the test would pass by the plain
    // word.
    const int scriptCell = b.cy + b.cy / 2;
    ASSERT_GT(scriptCell, a.cy);
    const int total = drawer.Layout(400, 300, &canvas.DC(), 0, false, 2);
    const auto& lines = drawer.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->height, 2 * scriptCell);
    // An empty line is as high as the relative size 3.
    EXPECT_EQ(lines[1]->height, 2 * 134);
    EXPECT_EQ(total, lines[0]->height + lines[1]->height + lines[2]->height);
    // Words are measured once, at scale 1, and the layout multiplies the widths and heights by its
    // scale.
    EXPECT_EQ(lines[0]->atoms[1]->x, 2 * a.cx);
    // A second layout at another scale starts from the unscaled measures, so the doubling of the
    // first one leaves nothing behind.
    EXPECT_EQ(drawer.Layout(400, 300, &canvas.DC(), 0, false, 1), scriptCell + 134 + Extent(L"c", -26).cy);
}

TEST_F(HtmlDrawerTest, DrawMeasuresAtScaleOneWhateverScaleItDrawsAt) {
    CRect rect(0, 0, 400, 100);
    int alignment = 0;
    ASSERT_TRUE(drawer.Draw(&canvas.DC(), L"a b", rect, alignment, font, false, 2));
    const auto atoms = Atoms();
    ASSERT_EQ(atoms.size(), 2u);
    // The width kept in a word stays unscaled even after drawing at scale 2; only the position is
    // multiplied. Code that adds x and cx must scale cx itself.
    EXPECT_EQ(atoms[0]->cx, Extent(L"a ", -13).cx);
    EXPECT_EQ(atoms[1]->x, 2 * Extent(L"a ", -13).cx);
}

// Centring moves the whole block of lines across the reading direction: in the height of 100 for 0
// and 180 degrees, in the width of 200 for 90 and 270.
struct CentringCase {
    const char* name;
    int rotation;
    int lines;
    // The position of the first word of a centred text in a rectangle of
    // 200 by 100, from the height T of all lines.
    std::function<CPoint(int T)> first;
};

class HtmlCentring : public HtmlDrawerTest, public testing::WithParamInterface<CentringCase> {};

TEST_P(HtmlCentring, MovesTheBlockIntoTheMiddle) {
    std::wstring text = L"x";
    // Starts at 1 because the text already holds the first line; n lines need n - 1 breaks.
    for (int line = 1; line < GetParam().lines; ++line) text += L"<br>x";
    font.rotation = GetParam().rotation;
    CRect rect(0, 0, 200, 100);
    int alignment = 0;
    ASSERT_TRUE(drawer.Draw(&canvas.DC(), CString(text.c_str()), rect, alignment, font, true, 1));
    const int T = GetParam().lines * Extent(L"x", -13).cy;
    const CHtmlAtom& first = *drawer.Lines().at(0)->atoms.at(0);
    EXPECT_EQ(CPoint(first.x, first.y), GetParam().first(T));
}

// A block of 60 moves down by (100 - 60) / 2 = 20. One higher than the rectangle stays at its
// starting edge when upright or turned by 180 degrees. At 90 degrees the shift may go below zero:
// a block of 240 starts at 200 + 20 = 220 and reaches over both sides alike.
INSTANTIATE_TEST_SUITE_P(
    Rotations, HtmlCentring,
    testing::Values(CentringCase{"UprightShort", 0, 1, [](int T) { return CPoint(0, (100 - T) / 2); }},
                    CentringCase{"UprightTall", 0, 8, [](int) { return CPoint(0, 0); }},
                    CentringCase{"Turned180Short", 180, 2, [](int T) { return CPoint(200, 100 - (100 - T) / 2); }},
                    CentringCase{"Turned180Tall", 180, 8, [](int) { return CPoint(200, 100); }},
                    CentringCase{"Turned90Short", 90, 2, [](int T) { return CPoint(200 - (200 - T) / 2, 0); }},
                    CentringCase{"Turned90Tall", 90, 16, [](int T) { return CPoint(200 - (200 - T) / 2, 0); }},
                    CentringCase{"Turned270Short", 270, 1, [](int T) { return CPoint((200 - T) / 2, 100); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HtmlDrawerTest, RaisedDotsSitCentredOverTheWordBefore) {
    Read(L"V<sup>\u25CF</sup><br><sup>\u25CF</sup>");
    drawer.Layout(400, 300, &canvas.DC(), 0, false, 1);
    const auto atoms = Atoms();
    ASSERT_EQ(atoms.size(), 3u);
    EXPECT_TRUE(atoms[1]->dot);
    // The dot is centred on the word and does not follow it: over a word 9 wide, a dot 5 wide
    // starts 2 units in.
    EXPECT_EQ(atoms[1]->x, atoms[0]->x + (atoms[0]->cx - atoms[1]->cx) / 2);
    EXPECT_LT(atoms[1]->y, atoms[0]->y);
    // The dot takes no room on its line.
    EXPECT_EQ(drawer.Lines()[0]->height, Extent(L"V", -13).cy);
    // With no word before it, it is placed as a word.
    EXPECT_TRUE(atoms[2]->dot);
    EXPECT_EQ(atoms[2]->x, 0);
    // The first word of a text is no dot.
    Read(L"<sup>\u25CF</sup>");
    EXPECT_FALSE(Atoms().back()->dot);
}

// The address of the first word tells whether a text was parsed again, as parsing builds new
// words. Where an address could be used twice, the description tells it: only a parse sets it to
// bold.
TEST_F(HtmlDrawerTest, KeepsTheLayoutUntilTextRectangleOrFontsChange) {
    CRect rect(0, 0, 300, 100);
    int alignment = 2;
    DynamicFontInfo description = Arial10();
    // An empty text and a missing device context are refused with false and leave no layout behind
    // that the next call could mistake for its own.
    EXPECT_FALSE(drawer.Draw(&canvas.DC(), L"", rect, alignment, description, false, 1));
    EXPECT_FALSE(drawer.Draw(nullptr, L"x", rect, alignment, description, false, 1));
    ASSERT_TRUE(drawer.Draw(&canvas.DC(), L"<b>x", rect, alignment, description, false, 1));
    EXPECT_TRUE(description.bold);
    const CHtmlAtom* word = Atoms().at(0);
    EXPECT_EQ(drawer.Lines()[0]->alignment, 2);

    // The same text and rectangle: not read again, whatever the alignment.
    description = Arial10();
    alignment = 0;
    ASSERT_TRUE(drawer.Draw(&canvas.DC(), L"<b>x", rect, alignment, description, false, 1));
    // With the layout kept, the description is not brought to the end state of the text. A caller
    // that goes on with it gets back what it passed in.
    EXPECT_FALSE(description.bold);
    EXPECT_EQ(Atoms().at(0), word);
    // The alignment was stored in the lines by the first call, so the new value of 0 has no effect
    // until something else makes the drawer parse.
    EXPECT_EQ(drawer.Lines()[0]->alignment, 2);

    // Another rectangle, another text, emptied fonts: read again.
    const std::vector<std::function<void()>> changes = {
        [&] { rect.right = 301; },
        [&] { drawer.Draw(&canvas.DC(), L"<B>x", rect, alignment, description, false, 1); },
        [&] { CDynamicFont::FreeTempFonts(); },
        [&] { drawer.FreeMemory(); },
    };
    // Each change alone must lead to a new parse. The second draws a text that differs only in the
    // case of its tag, so texts are compared letter by letter.
    for (const auto& change : changes) {
        change();
        // Reset after the change and not before it, because the second change draws as well and
        // would leave the description bold.
        description = Arial10();
        ASSERT_TRUE(drawer.Draw(&canvas.DC(), L"<b>x", rect, alignment, description, false, 1));
        EXPECT_TRUE(description.bold);
        // Coming from 2, the 0 shows that the first change took effect; in later rounds the line
        // is at 0 already and the bold description is the proof.
        EXPECT_EQ(drawer.Lines()[0]->alignment, 0);
    }
    drawer.FreeMemory();
    EXPECT_TRUE(drawer.Lines().empty());
}

int RedPixels(const QImage& picture, const QRect& area) {
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // The drawn colour is 192, 0, 0. White and the pale blue of the frames also have
            // enough red, but fail on green and blue.
            if (qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90) ++red;
        }
    }
    return red;
}

TEST_F(HtmlDrawerTest, TextsLookRightInEveryRotation) {
    CDC& dc = canvas.DC();
    // With an opaque background, a word would paint over its neighbours and the frame where cells
    // overlap.
    dc.SetBkMode(TRANSPARENT);
    const CString text = L"<b>Heizlast</b> 12,5&nbsp;kW<br><font color=#C00000>Vorlauf</font> 70 \u00B0C "
                         L"<i>warm</i><br>m<sup>3</sup>/h H<sub>2</sub>O &Ouml;l";
    struct Panel {
        int rotation;
        CRect rect;
        // Where the text's ink starts: the rectangle's corner it reads from.
        bool fromRight;
        bool fromBottom;
    };
    const Panel panels[] = {
        {0, CRect(10, 10, 200, 140), false, false},
        {90, CRect(220, 10, 410, 140), true, false},
        {180, CRect(10, 160, 200, 290), true, true},
        {270, CRect(220, 160, 410, 290), false, true},
    };
    for (const Panel& panel : panels) {
        CRect frame = panel.rect;
        // One unit on each side stays visible as a border when the white rectangle is filled over
        // it.
        frame.InflateRect(1, 1);
        dc.FillSolidRect(&frame, RGB(200, 200, 255));
        dc.FillSolidRect(&panel.rect, RGB(255, 255, 255));
    }
    std::vector<std::unique_ptr<CHtmlDrawer>> drawers;
    for (const Panel& panel : panels) {
        DynamicFontInfo description = Arial10();
        description.rotation = panel.rotation;
        int alignment = 0;
        // A drawer keeps one layout, so each panel gets its own and none is parsed twice.
        drawers.push_back(std::make_unique<CHtmlDrawer>());
        ASSERT_TRUE(drawers.back()->Draw(&dc, text, panel.rect, alignment, description, false, 1));
    }
    const QImage picture = canvas.Picture();
    tresk::testing::KeepPicture(picture, "print-html-rotations");

    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.rotation);
        // CRect holds right and bottom, QRect a width and a height. The right() of the QRect is
        // the last column inside, so ink that touches the edge gives a distance of 0.
        const QRect area(panel.rect.left, panel.rect.top, panel.rect.Width(), panel.rect.Height());
        const QRect ink = tresk::testing::InkIn(picture, area);
        ASSERT_FALSE(ink.isEmpty());
        // Three lines of text, the first against its starting edge.
        const bool vertical = panel.rotation == 90 || panel.rotation == 270;
        // The longest line is longer than three lines are high, so the longer side of the ink
        // shows the reading direction.
        EXPECT_EQ(vertical, ink.height() > ink.width());
        const int nearX = panel.fromRight ? area.right() - ink.right() : ink.left() - area.left();
        // Measured from the corner the text starts in. A text turned about the wrong corner would
        // lie at the opposite side, far more than 6 units away.
        const int nearY = panel.fromBottom ? area.bottom() - ink.bottom() : ink.top() - area.top();
        EXPECT_LE(nearX, 6);
        EXPECT_LE(nearY, 6);
        // Across the reading direction, two lines of 10 points would stay below 40, so more than
        // that means all three were drawn.
        EXPECT_GT(vertical ? ink.width() : ink.height(), 40);
        EXPECT_GT(RedPixels(picture, area), 20);
    }
    // Nothing is drawn outside the panels' rectangles.
    EXPECT_TRUE(tresk::testing::InkIn(picture, QRect(0, 0, 420, 9)).isEmpty());
}

TEST_F(HtmlDrawerTest, ParagraphsAreFilledAndAligned) {
    // Paragraphs are in the relative size 3, 134 units high: a page's units
    // are far smaller than a screen's pixels.
    tresk::testing::Canvas page(1800, 1300);
    CDC& dc = page.DC();
    dc.SetBkMode(TRANSPARENT);
    const CString text = L"<p align=left>Die Heizlast des Raumes nach Norm</p>"
                         L"<p align=center>Mitte des Rahmens</p><p align=right>B&uuml;ndig rechts</p>";
    // 1700 units are left for a line. At 134 units a character height, the first paragraph does
    // not fit into them and has to wrap.
    CRect rect(50, 20, 1750, 1280);
    int alignment = 0;
    DynamicFontInfo description = Arial10();
    ASSERT_TRUE(drawer.Draw(&dc, text, rect, alignment, description, false, 1));
    tresk::testing::KeepPicture(page.Picture(), "print-html-paragraphs");
    int filled = 0;
    for (const auto& line : drawer.Lines()) {
        // The blank lines between paragraphs have no words, and front() and back() must not be
        // called on them.
        if (line->atoms.empty()) continue;
        ++filled;
        const CHtmlAtom& first = *line->atoms.front();
        const CHtmlAtom& last = *line->atoms.back();
        // Drawn at scale 1, so the unscaled width can be added to the position as it is.
        const int end = last.x + last.cx;
        ASSERT_LE(end, rect.Width()) << CStringA(first.text).GetString();
        switch (line->alignment) {
        case 0: EXPECT_EQ(first.x, 0); break;
        // The room on the left is compared with that on the right. One unit is allowed because an
        // odd rest cannot be halved: 101 becomes 50 and 51.
        case 1: EXPECT_LE(std::abs(first.x - (rect.Width() - end)), 1); break;
        default: EXPECT_EQ(end, rect.Width()); break;
        }
    }
    // The first paragraph takes two lines.
    EXPECT_EQ(filled, 4);
}

}  // namespace
