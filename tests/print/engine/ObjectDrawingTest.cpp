// The objects of a page drawn on a memory device context: a page of every
// kind of object against its reference picture, images kept in proportion,
// short texts kept on one line, monochrome colours and rich texts without
// their stream.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <memory>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>
#include <tresk/print/images/WImage.h>

#include "support/Canvas.h"
#include "support/Pictures.h"
#include "support/ReferencePictures.h"
#include "support/ScratchFolder.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class ObjectDrawing : public testing::Test {
protected:
    // The fonts made while drawing are held statically, not by the engine, so they are released
    // after every test.
    void TearDown() override { CDynamicFont::FreeTempFonts(); }

    // Puts an object with plain defaults at the end of the engine's page and returns it by
    // reference, so a test can set further fields before it draws. Nothing is laid out or drawn
    // here.
    PRINTOBJ& Add(int type, CRect rect, const wchar_t* text = L"") {
        auto* object = new PRINTOBJ;
        object->type = type;
        object->rect = rect;
        object->text = text;
        object->face = L"Arial";
        object->size = 10;
        object->backColor = kWhite;
        engine->m_page.objects.AddTail(object);
        return *object;
    }
    // An image object showing a red picture of the display size.
    PRINTOBJ& AddImage(CRect rect, CSize display, bool keepProportions) {
        // The file is 20 by 10 pixels, but the display size is replaced after loading, so the
        // layout under test follows the size the test passes and not the one in the file.
        const CString path = scratch.Path("red.png");
        QImage red(20, 10, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        red.save(QString::fromStdString(scratch.Native("red.png").string()), "PNG");
        PRINTOBJ& object = Add(PRINTOBJ_IMAGE, rect, L"red.png");
        engine->LoadObjectImage(object, path);
        // A function that returns a value cannot use ASSERT, so the failure is recorded here and
        // the check below keeps a missing image from being dereferenced.
        EXPECT_NE(object.image, nullptr);
        if (object.image) object.image->m_sizeDisplay = display;
        // For an image, the centred field decides whether it keeps its proportions or fills its
        // rectangle.
        object.centred = keepProportions ? 1 : 0;
        return object;
    }

    // A rectangle, a line, an image and texts of every kind on a page of
    // 420 by 300 units.
    void AddEveryKind() {
        // Paper and page width equal the canvas of the two tests that use this page. Changing a
        // size or an object here makes the stored reference picture out of date for both.
        engine->m_sizePaper = CSize(420, 300);
        engine->m_page.width = 420;
        PRINTOBJ& box = Add(PRINTOBJ_RECTANGLE, CRect(10, 10, 200, 90));
        box.frame = 1;
        box.frameWidth = 3;
        box.textColor = RGB(0, 0, 160);
        box.backColor = RGB(255, 255, 200);
        // A line is placed by its two points, so its rectangle stays empty; its size is the
        // thickness.
        PRINTOBJ& line = Add(PRINTOBJ_LINE, CRect());
        line.ptStart = CPoint(10, 100);
        line.ptEnd = CPoint(410, 100);
        line.size = 2;
        line.textColor = RGB(200, 0, 0);
        // A display size of 100 by 50 in a rectangle of 80 by 80 gives 80 by 40, with 20 units
        // free above and below.
        AddImage(CRect(220, 10, 300, 90), CSize(100, 50), true);
        Add(PRINTOBJ_TEXT, CRect(20, 20, 190, 40), L"Left in a box");
        Add(PRINTOBJ_TEXT, CRect(20, 50, 190, 80), L"Centred").align = 1;
        PRINTOBJ& framed = Add(PRINTOBJ_TEXT, CRect(10, 110, 200, 140), L"Framed, right");
        framed.align = 2;
        framed.frame = 1;
        framed.frameWidth = 1;
        framed.backColor = RGB(220, 240, 220);
        framed.centred = 1;
        // Two lines of text separated by a line feed, in a box 50 wide and 20 high, with autoSize
        // switched on.
        PRINTOBJ& lines = Add(PRINTOBJ_TEXT, CRect(10, 150, 60, 170), L"First line\nSecond line");
        lines.autoSize = 1;
        // Long enough to wrap: texts under twenty characters stay on one line, as a test below
        // shows.
        Add(PRINTOBJ_TEXT, CRect(220, 110, 410, 200), L"Words that wrap in their box because they are many");
        PRINTOBJ& turned = Add(PRINTOBJ_TEXT, CRect(380, 200, 410, 290), L"Up");
        turned.rotation = 90;
        PRINTOBJ& html = Add(PRINTOBJ_TEXT, CRect(10, 200, 200, 240), L"<b>Bold</b> and <i>italic</i>");
        html.html = 1;
    }
    static std::filesystem::path EveryKindPicture() {
        return tresk::testing::ReferencePictures("print/engine") / "every-kind-of-object.png";
    }

    // The folder comes before the engine, so it outlives the engine at destruction.
    tresk::testing::ScratchFolder scratch;
    std::unique_ptr<CPrintEngine> engine{CPrintEngine::newInstance(nullptr)};
};

// Compares the exact colour, so it suits points inside the filled picture and not blended edges.
bool IsRed(const QImage& picture, int x, int y) { return picture.pixel(x, y) == qRgb(255, 0, 0); }

TEST_F(ObjectDrawing, APageOfEveryKindMatchesItsPicture) {
    tresk::testing::Canvas canvas(420, 300);
    AddEveryKind();
    // The second argument is the monochrome switch; 0 draws the colours as set.
    engine->DrawObjects(canvas.DC(), 0);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(canvas.Picture(), EveryKindPicture()));
}

// The recording a printer or a preview of a given size plays shows the page
// as drawing it directly does.
TEST_F(ObjectDrawing, ARecordedPageShowsAsTheDirectlyDrawnOne) {
    tresk::testing::Canvas canvas(420, 300);
    AddEveryKind();
    const CSize size(420, 300);
    // The given size equals the page, so playing the recording needs no scaling and can be held
    // against the same picture as direct drawing.
    engine->DoRenderPage(&canvas.DC(), 0, 1, &size);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(canvas.Picture(), EveryKindPicture()));
}

TEST_F(ObjectDrawing, ImagesKeepTheirProportionsWhenAsked) {
    tresk::testing::Canvas canvas(500, 500);
    AddImage(CRect(50, 50, 450, 450), CSize(100, 50), true);
    engine->DrawObjects(canvas.DC(), 0);
    const QImage picture = canvas.Picture();
    // The factor is the smaller of 400 / 100 and 400 / 50, that is 4, which makes 400 by 200. Of
    // the 200 units left in height half goes above, so the ink starts at 50 + 100 = 150.
    EXPECT_EQ(tresk::testing::InkIn(picture, QRect(0, 0, 500, 500)), QRect(50, 150, 400, 200))
        << "400 by 200, 100 below the object's top";

    // Without this the first image would be drawn on the second canvas as well and could hide a
    // fault in the stretched one.
    engine->m_page.RemoveObjects();
    tresk::testing::Canvas stretched(500, 500);
    AddImage(CRect(50, 50, 450, 450), CSize(100, 50), false);
    engine->DrawObjects(stretched.DC(), 0);
    EXPECT_TRUE(IsRed(stretched.Picture(), 50, 50));
    // The rectangle ends at 450 exclusive, so 449 is the last pixel it covers. Red in both corners
    // shows that the square is filled although the picture is twice as wide as high.
    EXPECT_TRUE(IsRed(stretched.Picture(), 449, 449));
}

TEST_F(ObjectDrawing, OnlyTextsOfTwentyCharactersWrap) {
    struct Case {
        const wchar_t* text;
        // The two texts have 19 and 20 characters in the same box, 60 units wide, so the single
        // extra letter decides.
        bool wraps;
    } const cases[] = {{L"aaaa bbbb cccc dddd", false}, {L"aaaa bbbb cccc ddddd", true}};
    for (const Case& c : cases) {
        engine->m_page.RemoveObjects();
        tresk::testing::Canvas canvas(300, 200);
        Add(PRINTOBJ_TEXT, CRect(10, 10, 70, 190), c.text);
        engine->DrawObjects(canvas.DC(), 0);
        const QRect ink = tresk::testing::InkIn(canvas.Picture(), QRect(0, 0, 300, 200));
        // Checked first because an empty ink rectangle would satisfy the limits below for a text
        // that was not drawn at all.
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LE(ink.right(), 70) << "drawn inside the rectangle";
        // One line of a 10-point face is well under 30 units high.
        EXPECT_EQ(ink.bottom() > 40, c.wraps) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST_F(ObjectDrawing, MonochromeTurnsTextLineAndFrameColoursBlack) {
    tresk::testing::Canvas canvas(100, 100);
    const int kinds[] = {PRINTOBJ_TEXT, PRINTOBJ_LINE, PRINTOBJ_RECTANGLE};
    for (const int kind : kinds) {
        PRINTOBJ& object = Add(kind, CRect(5, 5, 50, 50), L"x");
        object.textColor = RGB(0, 128, 255);
        object.backColor = RGB(255, 255, 0);
        object.frame = 1;
    }
    // Monochrome changes the objects themselves, not just what reaches the canvas, so the loop
    // below can read the new colours from the page. The background colour is left as it was.
    engine->DrawObjects(canvas.DC(), 1);
    for (POSITION position = engine->m_page.objects.GetHeadPosition(); position;) {
        const PRINTOBJ& object = *engine->m_page.objects.GetNext(position);
        EXPECT_EQ(object.textColor, RGB(0, 0, 0)) << "kind " << object.type;
        EXPECT_EQ(object.backColor, RGB(255, 255, 0)) << "kind " << object.type;
    }
    EXPECT_EQ(canvas.Picture().pixel(5, 5), qRgb(0, 0, 0)) << "the frame drawn black";
}

TEST_F(ObjectDrawing, RichTextsDrawFromTheirStreamOrAreRefused) {
    tresk::testing::Canvas canvas(400, 400);
    engine->m_sizePaper = CSize(400, 400);
    PRINTOBJ& rich = Add(PRINTOBJ_TEXT, CRect(10, 20, 390, 30), L"{\\rtf1\\fs4 R\\par}");
    // WrapText has to come before drawing: it turns the RTF text into a stream and stores the
    // stream's number in the object, 1 for the first. DrawObjects then draws from that stream.
    ASSERT_EQ(engine->WrapText(&rich, &canvas.DC()), 1);
    ASSERT_EQ(rich.rtfStream, 1);
    engine->DrawObjects(canvas.DC(), 0);
    const QRect ink = tresk::testing::InkIn(canvas.Picture(), QRect(0, 0, 400, 400));
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 10) << "drawn from the object's corner";
    EXPECT_GE(ink.top(), 20);

    // One text was wrapped, so there is no stream 2. Drawing must raise an exception instead of
    // leaving the text out silently.
    rich.rtfStream = 2;
    // Written out instead of using EXPECT_THROW because the exception arrives as a pointer and has
    // to be released with Delete.
    try {
        engine->DrawObjects(canvas.DC(), 0);
        ADD_FAILURE() << "no exception";
    } catch (CInvalidArgException* exception) {
        exception->Delete();
    }
}

}  // namespace
