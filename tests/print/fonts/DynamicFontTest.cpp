// CDynamicFont: the cache of temporary fonts and what tells descriptions
// apart, the GDI fonts built from descriptions and rebuilt for other scales,
// descriptions read from GDI fonts, relative sizes, the font stack, and texts
// drawn in cached fonts.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/print/fonts/DynamicFont.h>

#include "support/Canvas.h"
#include "support/Pictures.h"

namespace {

// Starts and ends with an empty cache. The temporary fonts and the font stack are static state of
// CDynamicFont, so without this a test could be handed a font, with its measured descent and
// height, that another test made from the same description.
class DynamicFontTest : public testing::Test {
protected:
    void SetUp() override { CDynamicFont::FreeTempFonts(); }
    void TearDown() override { CDynamicFont::FreeTempFonts(); }
};

// Sets only face, size and character set; the other fields keep the defaults of DynamicFontInfo,
// and tests change them one at a time.
DynamicFontInfo Description(const wchar_t* face, int size) {
    DynamicFontInfo info;
    info.face = face;
    info.size = size;
    info.charset = DEFAULT_CHARSET;
    return info;
}

// GetLogFont returns the number of bytes it copied, so a full structure size also proves that the
// CFont holds a live GDI font.
LOGFONTW LogFontOf(CFont& font) {
    LOGFONTW logFont{};
    EXPECT_EQ(font.GetLogFont(&logFont), static_cast<int>(sizeof logFont));
    return logFont;
}

// Two descriptions name the same font only if all naming fields match. The comparison of faces
// minds the case: "arial" and "Arial" are two entries, although GDI would pick the same face for
// both.
TEST_F(DynamicFontTest, DescriptionsDifferingInAnyNamingFieldGetFontsOfTheirOwn) {
    DynamicFontInfo base = Description(L"Arial", 10);
    CDynamicFont* first = CDynamicFont::getTempFont(base);
    const std::vector<std::function<void(DynamicFontInfo&)>> changes = {
        [](DynamicFontInfo& info) { info.face = L"arial"; },
        [](DynamicFontInfo& info) { info.size = 11; },
        [](DynamicFontInfo& info) { info.color = RGB(255, 0, 0); },
        [](DynamicFontInfo& info) { info.rotation = 90; },
        [](DynamicFontInfo& info) { info.bold = true; },
        [](DynamicFontInfo& info) { info.italic = true; },
        [](DynamicFontInfo& info) { info.underline = true; },
        [](DynamicFontInfo& info) { info.charset = ANSI_CHARSET; },
        [](DynamicFontInfo& info) { info.subscript = true; },
        [](DynamicFontInfo& info) { info.superscript = true; },
    };
    std::vector<CDynamicFont*> fonts{first};
    for (const auto& change : changes) {
        DynamicFontInfo changed = base;
        change(changed);
        CDynamicFont* font = CDynamicFont::getTempFont(changed);
        // Compared with all fonts so far and not just the first, so that two fields confused with
        // each other, such as subscript and superscript, would show up as one shared font.
        for (const CDynamicFont* earlier : fonts) EXPECT_NE(font, earlier);
        fonts.push_back(font);
        EXPECT_EQ(CDynamicFont::getTempFont(changed), font);
    }
    // Descent and height are results of measuring and do not name a font. A description that
    // carries them still finds the entry made without them.
    DynamicFontInfo measured = base;
    measured.descent = 3;
    measured.height = 15;
    EXPECT_EQ(CDynamicFont::getTempFont(measured), first);
}

TEST_F(DynamicFontTest, NewFontsTakeEveryFieldOfTheirDescription) {
    DynamicFontInfo info = Description(L"Times New Roman", -3);
    info.color = RGB(1, 2, 3);
    info.rotation = 270;
    info.italic = true;
    info.descent = 4;
    info.height = 20;
    // GetFont() is not called here, because building the GDI font on a device context would
    // replace the descent and height of the description with measured ones.
    const CDynamicFont* font = CDynamicFont::getTempFont(info);
    EXPECT_EQ(font->face, L"Times New Roman");
    EXPECT_EQ(font->size, -3);
    EXPECT_EQ(font->GetColor(), RGB(1, 2, 3));
    EXPECT_TRUE(font->IsVertical());
    EXPECT_TRUE(font->italic);
    EXPECT_EQ(font->descent, 4);
    EXPECT_EQ(font->height, 20);
}

TEST_F(DynamicFontTest, FreedFontsAreMadeAnew) {
    DynamicFontInfo info = Description(L"Arial", 10);
    CDynamicFont* font = CDynamicFont::getTempFont(info);
    // The 99 marks the old object. Descent does not take part in the lookup, so a font still in
    // the cache would come back with 99; the 5 of the description proves a new one. Comparing
    // pointers would prove nothing, as the memory may be used again.
    font->descent = 99;
    CDynamicFont::PushFont(info);
    CDynamicFont::FreeTempFonts();
    info.descent = 5;
    EXPECT_EQ(CDynamicFont::getTempFont(info)->descent, 5);
    // Freeing the fonts empties the stack too: the pop finds nothing and leaves the description as
    // it was.
    DynamicFontInfo popped = Description(L"Kept", 1);
    CDynamicFont::PopFont(popped);
    EXPECT_EQ(popped.face, L"Kept");
}

// A size and scale with the lfHeight they lead to. Points become units at 96 to the inch and are
// cut before scaling: 10 * 96 / 72 gives 13, and 12 points at scale 2 give 16 * 2 = 32. Negative
// sizes take a fixed height divided by the scale, so -3 at scale 2 gives 134 / 2 = 67. Scripts
// take three quarters of that, cut again: 134 becomes 100 and 13 becomes 9.
struct HeightCase {
    int size;
    int scale;
    bool superscript;
    bool subscript;
    LONG height;
};

class DynamicFontHeights : public DynamicFontTest, public testing::WithParamInterface<HeightCase> {};

TEST_P(DynamicFontHeights, FollowTheSizeAndScale) {
    DynamicFontInfo info = Description(L"Arial", GetParam().size);
    info.superscript = GetParam().superscript;
    info.subscript = GetParam().subscript;
    EXPECT_EQ(LogFontOf(CDynamicFont::getTempFont(info)->GetFont(nullptr, GetParam().scale)).lfHeight,
              GetParam().height);
}

// The edges are a scale of 0, which leaves the 270 of size -6 undivided, a negative scale, which
// turns the sign of the height, and a relative size outside -1 to -6, which takes 400.
INSTANTIATE_TEST_SUITE_P(Sizes, DynamicFontHeights,
                         testing::Values(HeightCase{10, 1, false, false, -13}, HeightCase{12, 2, false, false, -32},
                                         HeightCase{0, 1, false, false, 0}, HeightCase{-3, 1, false, false, -134},
                                         HeightCase{-3, 2, false, false, -67}, HeightCase{-3, 1, true, false, -100},
                                         HeightCase{10, 1, false, true, -9}, HeightCase{-6, 0, false, false, -270},
                                         HeightCase{-9, 1, false, false, -400}, HeightCase{-5, -1, false, false, 204}),
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

TEST_F(DynamicFontTest, BuildsTheGdiFontOfTheDescription) {
    DynamicFontInfo info = Description(L"Courier New", 10);
    info.bold = true;
    info.italic = true;
    info.underline = true;
    info.rotation = 90;
    CFont& font = CDynamicFont::getTempFont(info)->GetFont(nullptr, 1);
    const LOGFONTW logFont = LogFontOf(font);
    // GDI counts the escapement in tenths of a degree counter-clockwise, while the rotation of a
    // description runs clockwise, so 90 becomes -900.
    EXPECT_EQ(logFont.lfEscapement, -900);
    EXPECT_EQ(logFont.lfOrientation, 0);
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(logFont.lfItalic, 1);
    EXPECT_EQ(logFont.lfUnderline, 1);
    EXPECT_EQ(logFont.lfStrikeOut, 0);
    EXPECT_EQ(logFont.lfCharSet, DEFAULT_CHARSET);
    EXPECT_STREQ(logFont.lfFaceName, L"Courier New");
    // The face maps to the font of the same metrics.
    EXPECT_EQ(QFontInfo(tresk::ui::QtFontOf(font)).family().toStdString(), "Liberation Mono");
}

TEST_F(DynamicFontTest, RebuildsOnlyForAnotherScale) {
    DynamicFontInfo info = Description(L"Arial", 10);
    CDynamicFont* font = CDynamicFont::getTempFont(info);
    // GetFont() returns a reference to the CFont inside the cached object, so the handles are
    // compared; the address of the CFont would tell nothing about a rebuild.
    const HGDIOBJ atOne = font->GetFont(nullptr, 1).m_hObject;
    EXPECT_EQ(font->GetFont(nullptr, 1).m_hObject, atOne);
    const HGDIOBJ atTwo = font->GetFont(nullptr, 2).m_hObject;
    LOGFONTW gone{};
    // GetObject returns 0 for a handle that no longer names an object: the font for scale 1 was
    // deleted when the one for scale 2 was built.
    EXPECT_EQ(::GetObjectW(atOne, sizeof gone, &gone), 0);
    EXPECT_EQ(font->GetFont(nullptr, 2).m_hObject, atTwo);
    EXPECT_EQ(LogFontOf(font->GetFont(nullptr, 2)).lfHeight, -26);

    // A font selected into a device context is not deleted: it stays as it is.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SelectObject(&font->GetFont(&dc, 2));
    // As long as dc holds the font, a call for scale 3 returns the one built for scale 2. Callers
    // that change the scale must select another font first.
    EXPECT_EQ(font->GetFont(&dc, 3).m_hObject, atTwo);
    dc.SelectStockObject(SYSTEM_FONT);
    EXPECT_NE(font->GetFont(&dc, 3).m_hObject, atTwo);
    // Three times the 13 units of 10 points. Cutting after scaling would have given 40.
    EXPECT_EQ(LogFontOf(font->GetFont(&dc, 3)).lfHeight, -39);
}

TEST_F(DynamicFontTest, BuildingTakesTheTextMetricsAndKeepsTheSelectedFont) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont selected;
    ASSERT_TRUE(selected.CreatePointFont(90, L"Arial"));
    dc.SelectObject(&selected);
    CFont same;
    // The reference has the height that 15 points come to, 15 * 96 / 72 = 20. It is measured in a
    // device context of its own, so that dc still holds the font selected above.
    ASSERT_TRUE(same.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Times New Roman"));
    CDC probe;
    ASSERT_TRUE(probe.CreateCompatibleDC(nullptr));
    probe.SelectObject(&same);
    TEXTMETRICW expected{};
    ASSERT_TRUE(probe.GetTextMetrics(&expected));
    probe.SelectStockObject(SYSTEM_FONT);

    DynamicFontInfo info = Description(L"Times New Roman", 15);
    CDynamicFont* font = CDynamicFont::getTempFont(info);
    font->GetFont(&dc, 1);
    EXPECT_EQ(font->descent, expected.tmDescent);
    EXPECT_EQ(font->height, expected.tmHeight);
    // To measure, GetFont() has to select the new font into dc; afterwards the font of the caller
    // must be back in place.
    EXPECT_EQ(dc.GetCurrentFont()->m_hObject, selected.m_hObject);
    // The font was declared after dc and is destroyed before it, so it has to be out of the device
    // context by then.
    dc.SelectStockObject(SYSTEM_FONT);
}

// A GDI font and what is read from it. The size is the height turned back into points, with a half
// added before the fraction is cut: 26 * 72 / 96 = 19.5 becomes 20, and a positive height of 20
// gives -15 + 0.5, cut to -14. The rotation is the negated escapement in whole degrees, so -1805
// gives 180. Only a weight of exactly 700 reads as bold; 701 does not.
struct LogFontCase {
    LONG height;
    LONG weight;
    LONG escapement;
    int size;
    bool bold;
    int rotation;
};

class DynamicFontsOfGdiFonts : public DynamicFontTest, public testing::WithParamInterface<LogFontCase> {};

TEST_P(DynamicFontsOfGdiFonts, ReadSizeWeightAndRotation) {
    CFont gdiFont;
    const LogFontCase& expected = GetParam();
    ASSERT_TRUE(gdiFont.CreateFont(expected.height, 0, expected.escapement, 0, expected.weight, 1, 0, 0, ANSI_CHARSET,
                                   0, 0, 0, 0, L"Arial"));
    const CDynamicFont* font = CDynamicFont::getTempFont(&gdiFont);
    EXPECT_EQ(font->face, L"Arial");
    EXPECT_EQ(font->size, expected.size);
    EXPECT_EQ(font->bold, expected.bold);
    EXPECT_EQ(font->rotation, expected.rotation);
    EXPECT_TRUE(font->italic);
    EXPECT_FALSE(font->underline);
    // The character set is not taken over: the GDI font was made with ANSI_CHARSET.
    EXPECT_EQ(font->charset, DEFAULT_CHARSET);
    EXPECT_EQ(font->color, 0u);
    // The height comes from the negated lfHeight and the descent stays 0, since nothing has been
    // measured on a device context yet.
    EXPECT_EQ(font->height, -expected.height);
    EXPECT_EQ(font->descent, 0);
}

INSTANTIATE_TEST_SUITE_P(LogFonts, DynamicFontsOfGdiFonts,
                         testing::Values(LogFontCase{-13, 700, 900, 10, true, -90},
                                         LogFontCase{-23, 400, 0, 17, false, 0},
                                         LogFontCase{-26, 701, -1805, 20, false, 180},
                                         LogFontCase{-7, 700, 0, 5, true, 0}, LogFontCase{-15, 0, 0, 11, false, 0},
                                         LogFontCase{-11, 0, 0, 8, false, 0}, LogFontCase{20, 0, 0, -14, false, 0},
                                         LogFontCase{0, 0, 0, 0, false, 0}),
                         [](const auto& test) { return "Height" + std::to_string(test.index); });

TEST_F(DynamicFontTest, NoGdiFontReadsAsAnEmptyDescription) {
    CFont empty;
    const CDynamicFont* font = CDynamicFont::getTempFont(&empty);
    // A CFont without a GDI object and a null pointer lead to the same empty description and
    // therefore to the same cached font.
    EXPECT_EQ(CDynamicFont::getTempFont(nullptr), font);
    EXPECT_TRUE(font->face.IsEmpty());
    EXPECT_EQ(font->size, 0);
}

// The sizes -1 to -6 index a list of heights. Zero, positive sizes and those below -6 share the
// fallback of -400.
TEST_F(DynamicFontTest, RelativeSizesHaveFixedHeights) {
    const int heights[] = {-86, -115, -134, -152, -204, -270};
    for (int size = 1; size <= 6; ++size) EXPECT_EQ(CDynamicFont::RelativeSizeToHeight(-size), heights[size - 1]);
    for (int other : {0, 1, -7, 10}) EXPECT_EQ(CDynamicFont::RelativeSizeToHeight(other), -400);
}

// Unlike the lookup in the cache, the stack carries descent and height along, so a restored
// description still knows its measurements.
TEST_F(DynamicFontTest, TheStackGivesBackWhatWasPushedLastFirst) {
    DynamicFontInfo outer = Description(L"Arial", 10);
    outer.descent = 3;
    outer.height = 15;
    DynamicFontInfo inner = Description(L"Arial", -5);
    inner.bold = true;
    CDynamicFont::PushFont(outer);
    CDynamicFont::PushFont(inner);
    DynamicFontInfo popped;
    CDynamicFont::PopFont(popped);
    EXPECT_EQ(popped.size, -5);
    EXPECT_TRUE(popped.bold);
    CDynamicFont::PopFont(popped);
    EXPECT_EQ(popped.size, 10);
    EXPECT_FALSE(popped.bold);
    EXPECT_EQ(popped.descent, 3);
    EXPECT_EQ(popped.height, 15);
    // The third pop meets an empty stack. It must not touch its argument, so a text with one
    // closing tag too many keeps its font.
    DynamicFontInfo untouched = Description(L"Stays", 7);
    CDynamicFont::PopFont(untouched);
    EXPECT_EQ(untouched.face, L"Stays");
    EXPECT_EQ(untouched.size, 7);
}

TEST_F(DynamicFontTest, VerticalFontsAreTurnedByNinetyOrTwoHundredSeventyDegrees) {
    for (int rotation : {0, 90, 180, 270, -90}) {
        DynamicFontInfo info = Description(L"Arial", 10);
        info.rotation = rotation;
        // The value is compared as it stands, without bringing it into the range of a full turn:
        // -90 does not count as vertical although it points the same way as 270.
        EXPECT_EQ(CDynamicFont::getTempFont(info)->IsVertical(), rotation == 90 || rotation == 270);
    }
}

// Both threads ask for the same 40 descriptions at about the same time. Equal pointer lists mean
// that a description got one font even when both threads missed it in the cache at once.
TEST_F(DynamicFontTest, ThreadsShareTheCache) {
    constexpr int kFonts = 40;
    std::vector<CDynamicFont*> seen[2];
    std::vector<std::thread> threads;
    for (auto& fonts : seen) {
        threads.emplace_back([&fonts] {
            for (int round = 0; round < 50; ++round) {
                for (int size = 1; size <= kFonts; ++size) {
                    DynamicFontInfo info = Description(L"Arial", size);
                    CDynamicFont* font = CDynamicFont::getTempFont(info);
                    // One round is enough for the comparison; the other 49 only keep up the load.
                    // Each thread fills a vector of its own, which is read after the join.
                    if (round == 0) fonts.push_back(font);
                    CDynamicFont::PushFont(info);
                    // What the pop gives back is not checked, and the next turn starts from a new
                    // description.
                    CDynamicFont::PopFont(info);
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(DynamicFontTest, TextsInCachedFontsLookTheirPart) {
    tresk::testing::Canvas canvas(360, 240);
    CDC& dc = canvas.DC();
    dc.SetBkMode(TRANSPARENT);
    struct Line {
        DynamicFontInfo info;
        int scale;
        int x;
        int y;
        const wchar_t* text;
    };
    std::vector<Line> lines;
    lines.push_back({Description(L"Arial", 10), 1, 10, 10, L"Arial 10 Rohrleitung"});
    lines.push_back({Description(L"Times New Roman", 14), 1, 10, 35, L"Times 14 Heizlast"});
    lines.back().info.bold = true;
    lines.push_back({Description(L"Courier New", 12), 1, 10, 65, L"Courier 12 DN 25"});
    lines.back().info.italic = true;
    lines.back().info.underline = true;
    // A relative size's height (204 units) divided by the scale.
    lines.push_back({Description(L"Arial", -5), 8, 10, 95, L"Relative -5"});
    lines.back().info.color = RGB(200, 0, 0);
    lines.push_back({Description(L"Arial", 10), 1, 10, 150, L"m"});
    lines.push_back({Description(L"Arial", 10), 1, 24, 150, L"2"});
    lines.back().info.superscript = true;
    lines.push_back({Description(L"Arial", 12), 1, 330, 10, L"Turned 90"});
    lines.back().info.rotation = 90;
    for (Line& line : lines) {
        CDynamicFont* font = CDynamicFont::getTempFont(line.info);
        CFont* previous = dc.SelectObject(&font->GetFont(&dc, line.scale));
        dc.SetTextColor(font->GetColor());
        dc.TextOut(line.x, line.y, CString(line.text));
        // Taking the font out again leaves it free to be rebuilt when a later line asks for
        // another scale.
        dc.SelectObject(previous);
    }
    const QImage picture = canvas.Picture();
    tresk::testing::KeepPicture(picture, "print-fonts");

    // Each line's ink lies at its place; the larger fonts are taller, the
    // superscript smaller, and the turned text runs down.
    const QRect arial = tresk::testing::InkIn(picture, QRect(0, 5, 300, 25));
    const QRect times = tresk::testing::InkIn(picture, QRect(0, 32, 300, 30));
    const QRect relative = tresk::testing::InkIn(picture, QRect(0, 90, 320, 50));
    // QRect takes a width and a height where CRect takes right and bottom. This area ends before x
    // = 22, where the next one starts, so the ink of "m" and of the raised "2" is measured apart.
    const QRect base = tresk::testing::InkIn(picture, QRect(0, 145, 22, 30));
    const QRect raised = tresk::testing::InkIn(picture, QRect(22, 145, 30, 30));
    const QRect turned = tresk::testing::InkIn(picture, QRect(300, 0, 60, 240));
    for (const QRect& ink : {arial, times, relative, base, raised, turned}) ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(arial.left(), 10);
    EXPECT_GT(times.height(), arial.height());
    // In units, 204 / 8 = 25 for the relative size stands against 18 for 14 points and 13 for 10
    // points.
    EXPECT_GT(relative.height(), times.height());
    EXPECT_LT(raised.height(), arial.height());
    EXPECT_GT(turned.height(), 3 * turned.width());
    // The font's colour.
    int red = 0;
    // The right and bottom of a QRect are its last column and row, so both loops include them.
    for (int y = relative.top(); y <= relative.bottom(); ++y) {
        for (int x = relative.left(); x <= relative.right(); ++x) {
            // White also has much red, so the green part decides. Pixels blended with the
            // background at the edges of letters have more green and mostly fall out.
            if (qRed(picture.pixel(x, y)) > 150 && qGreen(picture.pixel(x, y)) < 60) ++red;
        }
    }
    EXPECT_GT(red, 50);
}

}  // namespace
