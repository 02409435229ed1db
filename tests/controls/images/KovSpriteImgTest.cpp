// CkovSpriteImg drawn into a bitmap: colour and image sprites, stretched and
// tiled, with their frames and edge markers, checked pixel by pixel and
// compared with a reference picture.
#include <tresk/controls/images/KovSpriteImg.h>

#include <gtest/gtest.h>

#include <QImage>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

#include "TestPictures.h"
#include "support/ReferencePictures.h"

namespace {

using tresk::testing::kLeftHalf;
using tresk::testing::kRightHalf;

// Each test builds a Canvas, passes its device context to onDraw of one or more sprites and then
// reads single pixels from one Picture. The canvas starts black, so a black pixel marks a place no
// sprite has painted. Caption colours are asked from the system at run time, while fill, white and
// cyan are fixed. The width given to onDraw matters as well as the sprite's own size, since it
// limits where tiles may start.
constexpr COLORREF kFill = RGB(90, 200, 120);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kCyan = qRgb(0, 255, 255);
constexpr QRgb kCanvas = qRgb(0, 0, 0);

// The result has alpha 255, as QImage::pixel returns for an RGB32 picture, so the two can be
// compared as whole numbers.
QRgb Rgb(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

// A black canvas the sprites are drawn on, read back as a picture.
class Canvas {
public:
    Canvas(int width, int height) {
        EXPECT_TRUE(m_image.Create(width, height, 24));
        m_dc.Attach(m_image.GetDC());
    }
    ~Canvas() {
        // The wrapper lets go of the handle before the image takes it back, so m_dc no longer
        // holds it when it is destroyed.
        m_dc.Detach();
        m_image.ReleaseDC();
    }
    CDC* dc() { return &m_dc; }
    QImage Picture() {
        // The device context is given back before the bits are read and fetched again afterwards.
        // That way a test can go on drawing after a picture, and the destructor again finds a
        // context to detach.
        m_dc.Detach();
        m_image.ReleaseDC();
        QImage picture(static_cast<const uchar*>(m_image.GetBits()), m_image.GetWidth(), m_image.GetHeight(),
                       m_image.GetPitch(), QImage::Format_RGB32);
        // The first QImage only wraps the canvas's memory. The deep copy keeps its pixels when the
        // canvas is drawn on again or destroyed.
        QImage copy = picture.copy();
        m_dc.Attach(m_image.GetDC());
        return copy;
    }

private:
    CImage m_image;
    CDC m_dc;
};

TEST(SpriteImgTest, ColourSpriteWithMarkersOnTopAndRightOnly) {
    Canvas canvas(60, 40);
    // From (10, 5) with 30 rows the sprite covers rows 5 to 34, so row 34 is still fill and row 35
    // is canvas. Column 10 and row 34 also show that the sides without a marker stay plain.
    CkovSpriteImg sprite(kFill, eAlignTopLeft, CPoint(10, 5), 0, false, false, CSize(40, 30));
    sprite.m_markers = CkovSpriteImg::kMarkTop | CkovSpriteImg::kMarkRight;
    sprite.onDraw(canvas.dc(), 60, 40);
    const QImage picture = canvas.Picture();
    const QRgb caption = Rgb(GetSysColor(COLOR_ACTIVECAPTION));
    // Top rows 5, 6 caption, 7, 8 white; right columns 50, 49 caption, 48, 47 white.
    const struct {
        int x, y;
        QRgb color;
    } expected[] = {{20, 5, caption},  {20, 6, caption},  {20, 7, kWhite},  {20, 8, kWhite},  {20, 9, Rgb(kFill)},
                    {50, 20, caption}, {49, 20, caption}, {48, 20, kWhite}, {47, 20, kWhite}, {46, 20, Rgb(kFill)},
                    {10, 34, Rgb(kFill)}, {10, 20, Rgb(kFill)}, {9, 20, kCanvas}, {20, 35, kCanvas}};
    for (const auto& pixel : expected) {
        EXPECT_EQ(picture.pixel(pixel.x, pixel.y), pixel.color) << pixel.x << "," << pixel.y;
    }
}

TEST(SpriteImgTest, SelectionOutranksHighlight) {
    Canvas canvas(40, 20);
    CkovSpriteImg selected(kFill, eAlignTopLeft, CPoint(0, 0), 0, false, false, CSize(20, 20));
    selected.m_bSelected = true;
    // Both flags are set so that the ring's colours reveal which one wins. The second sprite has
    // only the highlight and shows what the losing ring would look like.
    selected.m_bHighlighted = true;
    CkovSpriteImg highlighted(kFill, eAlignTopLeft, CPoint(20, 0), 0, false, false, CSize(20, 20));
    highlighted.m_bHighlighted = true;
    selected.onDraw(canvas.dc(), 40, 20);
    highlighted.onDraw(canvas.dc(), 40, 20);
    const QImage picture = canvas.Picture();
    const QRgb caption = Rgb(GetSysColor(COLOR_ACTIVECAPTION));
    // Colours from the edge inwards: the selection ring is four pixels wide, two caption and two
    // white, the highlight ring two. The fifth entry proves that the ring ends.
    const QRgb selectedRing[] = {caption, caption, kWhite, kWhite, Rgb(kFill)};
    const QRgb highlightRing[] = {kCyan, kCyan, Rgb(kFill), Rgb(kFill), Rgb(kFill)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(picture.pixel(i, 10), selectedRing[i]) << i;
        EXPECT_EQ(picture.pixel(10, 19 - i), selectedRing[i]) << i;
        EXPECT_EQ(picture.pixel(20 + i, 10), highlightRing[i]) << i;
        // The highlighted sprite covers columns 20 to 39, so 20 + i and 39 - i walk inwards from
        // both sides.
        EXPECT_EQ(picture.pixel(39 - i, 10), highlightRing[i]) << i;
    }
}

TEST(SpriteImgTest, ImageSpritesStretchOrTileWithinTheirBounds) {
    tresk::testing::ScratchFolder folder;
    const CString file = tresk::testing::WritePicture(folder, "wide.png", 40, 20);
    Canvas canvas(200, 60);
    CkovSpriteImg stretched(file, eAlignTopLeft, CPoint(0, 0), 0, true, true, CSize(20, 60));
    CkovSpriteImg tiled(file, eAlignTopLeft, CPoint(30, 0), 0, false, false, CSize(90, 50));
    CkovSpriteImg bounded(file, eAlignTopLeft, CPoint(130, 0), 0, false, false, CSize(70, 50));
    // A size of (0, 0) is replaced by the picture's own size as soon as the sprite is constructed,
    // before any drawing.
    CkovSpriteImg ownSize(file, eAlignTopLeft, CPoint(130, 40), 0, false, false, CSize(0, 0));
    EXPECT_EQ(ownSize.m_size, CSize(40, 20));
    stretched.onDraw(canvas.dc(), 200, 60);
    tiled.onDraw(canvas.dc(), 200, 60);
    bounded.onDraw(canvas.dc(), 150, 60);  // no tile starts right of x 150
    const QImage picture = canvas.Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        picture, tresk::testing::ReferencePictures("controls/images") / "sprites.png"));

    // Squeezing 40 columns into 20 moves the colour change from x 20 to x 10, so 9 is the last
    // column of the left half and 10 the first of the right.
    EXPECT_EQ(picture.pixel(9, 30), kLeftHalf);
    EXPECT_EQ(picture.pixel(10, 30), kRightHalf);
    // Tiles of 40 x 20 from (30, 0); the third column is cut to 10, the third row to 10.
    EXPECT_EQ(picture.pixel(30 + 80 + 9, 40 + 9), kLeftHalf);
    EXPECT_EQ(picture.pixel(30 + 90, 10), kCanvas);
    // x 95 is 25 columns into the second tile, which starts at 70, and so past its middle at 20.
    // Without tiling this place would be empty.
    EXPECT_EQ(picture.pixel(30 + 40 + 25, 25), kRightHalf);
    EXPECT_EQ(picture.pixel(50, 50), kCanvas);
    // The bounded sprite gets only its tile at x 130: the next would start beyond 150.
    EXPECT_EQ(picture.pixel(130 + 30, 10), kRightHalf);
    // x 175 is inside the sprite's 70 columns but belongs to the tile that would start at 170. The
    // limit of 150 stops new tiles and does not clip a started one, as x 160 shows.
    EXPECT_EQ(picture.pixel(175, 10), kCanvas);

    // A file that cannot be loaded leaves the size at zero, and drawing such a sprite must simply
    // return.
    CkovSpriteImg missing(folder.Path("none.png"), eAlignTopLeft, CPoint(0, 0), 0, false, false, CSize(0, 0));
    EXPECT_EQ(missing.m_size, CSize(0, 0));
    missing.onDraw(canvas.dc(), 10, 10);
}

}  // namespace
