// The rich-edit control's format ranges: RTF streamed in from a memory file
// is measured in twips, grows with its lines, is cut at a height and goes on
// where it stopped, and is drawn on a device context through its mapping.
#include <tresk/platform/ui/controls/RichEditCtrl.h>

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <string>

#include <tresk/platform/system/MemFile.h>
#include <tresk/platform/ui/gdi/Mapping.h>

#include "support/Canvas.h"
#include "support/Pictures.h"
#include "support/ReferencePictures.h"

namespace {

DWORD ReadMemFile(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* given) {
    *given = static_cast<LONG>(reinterpret_cast<CMemFile*>(cookie)->Read(buffer, static_cast<UINT>(size)));
    return 0;
}

// "Zeile 1" to "Zeile n", one paragraph each, in Arial of 12 points.
std::string Lines(int count) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ";
    for (int line = 1; line <= count; ++line) rtf += "Zeile " + std::to_string(line) + (line < count ? "\\par " : "");
    return rtf + "}";
}

// Arial (Liberation Sans) of 12 points: 16 pixels at 96 pixels an inch.
QFont TwelvePointArial() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    return font;
}

class RichEditFormatRange : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 100, 100), &parent, 1962));
    }

    void StreamIn(const std::string& rtf) {
        CMemFile file;
        file.Write(rtf.data(), static_cast<UINT>(rtf.size()));
        file.SeekToBegin();
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&file), 0, ReadMemFile};
        ASSERT_GT(edit.StreamIn(SF_RTF, stream), 0);
    }

    // Lays out (and with `draw` draws) the range in a rectangle of twips;
    // the position after it, and in `bottom` the bottom of what it took.
    long Format(CHARRANGE range, LONG width, LONG height, LONG& bottom, bool draw = false) {
        FORMATRANGE format{canvas.DC(), canvas.DC(), {0, 0, width, height}, {0, 0, width, height}, range};
        const long next = edit.FormatRange(&format, draw);
        bottom = format.rc.bottom;
        return next;
    }

    // The height of one line of 12 points, in twips.
    LONG LineTwips() {
        StreamIn(Lines(1));
        LONG bottom = 0;
        Format({0, -1}, 9000, 99000, bottom);
        return bottom;
    }

    tresk::testing::Canvas canvas{480, 320};
    CWnd parent;
    CRichEditCtrl edit;
};

TEST_F(RichEditFormatRange, MeasuredHeightGrowsWithItsLines) {
    // A line is as high as the font's ascent and descent, or with its
    // leading, in twips (15 a pixel at 96 pixels an inch).
    const QFontMetricsF metrics(TwelvePointArial());
    const LONG line = LineTwips();
    EXPECT_GE(line, std::floor(metrics.ascent() + metrics.descent()) * 15);
    EXPECT_LE(line, std::ceil(metrics.lineSpacing() + 1) * 15);
    for (const int lines : {2, 5}) {
        SCOPED_TRACE(lines);
        StreamIn(Lines(lines));
        LONG bottom = 0;
        // Each line is "Zeile n" and a paragraph end, the last without one.
        EXPECT_EQ(Format({0, -1}, 9000, 99000, bottom), lines * 8 - 1);
        EXPECT_NEAR(bottom, lines * line, lines);
    }
}

TEST_F(RichEditFormatRange, AParagraphWrapsInANarrowRectangle) {
    const LONG line = LineTwips();
    StreamIn("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 eins zwei drei vier f\\'fcnf sechs sieben acht}");
    LONG wide = 0;
    LONG narrow = 0;
    EXPECT_EQ(Format({0, -1}, 9000, 99000, wide), 42);
    EXPECT_EQ(Format({0, -1}, 1200, 99000, narrow), 42);
    EXPECT_EQ(wide, line);
    EXPECT_GE(narrow, 3 * line);
}

TEST_F(RichEditFormatRange, ACutGoesOnWhereItStopped) {
    const LONG line = LineTwips();
    StreamIn(Lines(5));
    LONG whole = 0;
    Format({0, -1}, 9000, 99000, whole);
    const LONG height = line * 5 / 2;
    struct Cut {
        LONG first;
        long next;
        int lines;
    };
    // Two lines fit each cut; "Zeile 3" starts at 16, "Zeile 5" at 32.
    const Cut cuts[] = {{0, 16, 2}, {16, 32, 2}, {32, 39, 1}};
    LONG sum = 0;
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.first);
        LONG bottom = 0;
        EXPECT_EQ(Format({cut.first, -1}, 9000, height, bottom), cut.next);
        EXPECT_NEAR(bottom, cut.lines * line, cut.lines);
        sum += bottom;
    }
    EXPECT_NEAR(sum, whole, 3);
    // A range ends at cpMax, and a line taller than the rectangle is taken
    // all the same, so that cutting always moves on.
    LONG bottom = 0;
    EXPECT_EQ(Format({8, 24}, 9000, 99000, bottom), 24);
    EXPECT_NEAR(bottom, 2 * line, 2);
    EXPECT_EQ(Format({0, -1}, 9000, 10, bottom), 8);
    EXPECT_EQ(bottom, line);
    EXPECT_EQ(Format({39, -1}, 9000, 99000, bottom), 39);
    EXPECT_EQ(bottom, 0);
}

TEST_F(RichEditFormatRange, NothingIsLaidOutWithoutADeviceContext) {
    StreamIn(Lines(2));
    EXPECT_EQ(edit.FormatRange(nullptr, FALSE), 0);
    FORMATRANGE format{nullptr, nullptr, {0, 0, 9000, 9000}, {0, 0, 9000, 9000}, {0, -1}};
    EXPECT_EQ(edit.FormatRange(&format, TRUE), 0);
}

TEST_F(RichEditFormatRange, DrawsThroughTheContextsMapping) {
    const LONG line = LineTwips();
    StreamIn(Lines(3));
    CDC& dc = canvas.DC();
    ASSERT_NE(dc.SaveDC(), 0);
    dc.SetViewportOrg(40, 30);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(2, 2);
    LONG bottom = 0;
    // Two of the three lines, drawn twice as large from (40, 30) on.
    EXPECT_EQ(Format({0, -1}, 3000, line * 5 / 2, bottom, true), 16);
    ASSERT_TRUE(dc.RestoreDC(-1));
    const QImage picture = canvas.Picture();
    tresk::testing::KeepPicture(picture, "rich-edit-format-range-mapped");
    const QRect ink = tresk::testing::InkIn(picture, picture.rect());
    const double drawnHeight = 2 * bottom / 15.0;
    EXPECT_GE(ink.left(), 40);
    EXPECT_LE(ink.left(), 44);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.bottom(), 30 + drawnHeight);
    EXPECT_GE(ink.bottom(), 30 + drawnHeight * 0.8);
    // "Zeile" twice as large is about twice its width on a plain context.
    EXPECT_NEAR(ink.width(), 2 * QFontMetricsF(TwelvePointArial()).boundingRect(QStringLiteral("Zeile 1")).width(), 6);
}

TEST_F(RichEditFormatRange, FormattedTextLooksAsItsReference) {
    StreamIn("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
             "{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}"
             "\\pard\\qc\\f0\\b\\fs32 Heizlastberechnung\\b0\\par"
             "\\pard\\f1\\fs24 Raum \\i K\\'fcche\\i0 : die \\cf1 rote\\cf0  und die \\cf2\\ul blaue\\ulnone\\cf0  "
             "Zeile laufen \\'fcber den Rand hinaus und brechen um.\\par"
             "\\pard\\qr\\f0\\fs20 rechts\\par}");
    CDC& dc = canvas.DC();
    dc.SaveDC();
    dc.SetViewportOrg(20, 20);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(3, 3);
    LONG bottom = 0;
    EXPECT_GT(Format({0, -1}, 4000, 99000, bottom, true), 100);
    dc.RestoreDC(-1);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        canvas.Picture(), tresk::testing::ReferencePictures("platform/ui/controls") / "rich-text-format-range.png"));
}

}  // namespace
