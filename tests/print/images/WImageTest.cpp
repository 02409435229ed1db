// CWImage: the sizes taken at loading, failed loads, replacing one image by
// another, and drawing at the display size or into a rectangle.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/print/images/WImage.h>

#include "support/Canvas.h"
#include "support/Pictures.h"
#include "support/ScratchFolder.h"
#include "support/TestImages.h"

namespace {

// Alpha is part of the value: a QRgb holds alpha, red, green and blue, so comparing whole pixels
// needs the leading FF.
constexpr QRgb kWhite = 0xFFFFFFFF;

// A picture of the given size: blue, with a red top-left quarter.
std::string Logo(int width, int height) {
    // The halves are whole-number divisions: a 254 by 127 picture gets a red part of 127 by 63
    // pixels. PNG is lossless, so the colours can be compared exactly later on.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFF0000FF);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is encoded.
    QPainter(&image).fillRect(0, 0, width / 2, height / 2, QColor(255, 0, 0));
    return tresk::testing::EncodedImage(image, "PNG");
}

TEST(WImage, StartsEmpty) {
    const CWImage image;
    EXPECT_TRUE(image.IsNull());
    EXPECT_TRUE(image.m_strPath.IsEmpty());
    EXPECT_EQ(image.m_sizeDisplay, CSize(0, 0));
    EXPECT_EQ(image.m_sizePixel, CSize(0, 0));
}

TEST(WImage, TakesThePixelCountAsHundredthsOfAMillimetreOnTheScreen) {
    struct SizeCase {
        int width;
        int height;
        CSize display;
    };
    // A pixel counts as 0.01 mm, and 2540 of them are an inch, or 96 screen pixels. The result is
    // rounded to the nearest whole pixel: 14 gives 0.53 and so 1, 40 gives 1.51 and so 2, while 10
    // gives 0.38 and so 0, a loaded image with an empty display size.
    const SizeCase cases[] = {{2540, 1270, CSize(96, 48)}, {10, 10, CSize(0, 0)}, {14, 40, CSize(1, 2)},
                              {254, 127, CSize(10, 5)}};
    tresk::testing::ScratchFolder folder;
    for (const SizeCase& sizeCase : cases) {
        folder.Write("logo.png", Logo(sizeCase.width, sizeCase.height));
        CWImage image;
        ASSERT_TRUE(image.LoadFromPath(folder.Path("logo.png")));
        EXPECT_EQ(image.m_strPath, folder.Path("logo.png"));
        EXPECT_EQ(image.m_sizePixel, CSize(sizeCase.width, sizeCase.height));
        EXPECT_EQ(image.m_sizeDisplay, sizeCase.display) << sizeCase.width << " x " << sizeCase.height;
        // The image is still in scope while its file is emptied; the next pass writes its own
        // picture under the same name.
        folder.Write("logo.png", "");
    }
}

TEST(WImage, AFailedLoadLeavesNoImageAndKeepsPathAndSizes) {
    tresk::testing::ScratchFolder folder;
    folder.Write("logo.png", Logo(254, 127));
    // A PNG signature and header chunk take 33 bytes, so the cut file still states its size but
    // lacks complete pixel data.
    folder.Write("broken.png", Logo(254, 127).substr(0, 60));
    CWImage image;
    ASSERT_TRUE(image.LoadFromPath(folder.Path("logo.png")));
    // The second name is tried on an image that the first failure has already emptied, so path and
    // sizes have to survive two failures in a row. After a failure only IsNull tells that there is
    // no picture.
    for (const char* name : {"missing.png", "broken.png"}) {
        EXPECT_FALSE(image.LoadFromPath(folder.Path(name)));
        EXPECT_TRUE(image.IsNull());
        EXPECT_EQ(image.m_strPath, folder.Path("logo.png"));
        EXPECT_EQ(image.m_sizePixel, CSize(254, 127));
        EXPECT_EQ(image.m_sizeDisplay, CSize(10, 5));
    }
}

TEST(WImage, ASecondFileReplacesTheFirst) {
    tresk::testing::ScratchFolder folder;
    folder.Write("first.png", Logo(254, 127));
    folder.Write("second.gif",
                 tresk::testing::IndexedGif(tresk::testing::IndexedImage{508, 254, {0xFF00FF00}, [](int, int) { return 0; }}));
    CWImage image;
    ASSERT_TRUE(image.LoadFromPath(folder.Path("first.png")));
    ASSERT_TRUE(image.LoadFromPath(folder.Path("second.gif")));
    EXPECT_EQ(image.m_strPath, folder.Path("second.gif"));
    EXPECT_EQ(image.m_sizePixel, CSize(508, 254));
    // 508 gives 19.2 and 254 gives 9.6, rounded to 19 and 10.
    EXPECT_EQ(image.m_sizeDisplay, CSize(19, 10));
    EXPECT_EQ(tresk::ui::BitmapImage(image).pixel(100, 100), 0xFF00FF00);
}

TEST(WImage, DrawsAtItsDisplaySizeOrIntoARectangle) {
    tresk::testing::ScratchFolder folder;
    folder.Write("logo.png", Logo(254, 127));
    CWImage image;
    ASSERT_TRUE(image.LoadFromPath(folder.Path("logo.png")));

    tresk::testing::Canvas canvas(120, 80);
    image.Draw(&canvas.DC(), CPoint(4, 4));
    image.Draw(&canvas.DC(), CRect(20, 20, 100, 60));
    // A null device context has to be accepted; the picture is taken afterwards.
    image.Draw(nullptr, CPoint(0, 0));
    const QImage picture = canvas.Picture();
    tresk::testing::KeepPicture(picture, "print-image");

    // At the display size: 10 by 5 pixels from (4, 4), the red quarter 5 by 2.
    EXPECT_EQ(qRed(picture.pixel(5, 5)), 255);
    EXPECT_EQ(qBlue(picture.pixel(12, 7)), 255);
    // The columns run from 4 to 13 and the rows from 4 to 8, so (14, 9) is the first pixel past
    // the corner.
    EXPECT_EQ(picture.pixel(14, 9), kWhite);
    EXPECT_EQ(picture.pixel(3, 3), kWhite);
    // Stretched: 80 by 40 pixels from (20, 20), the red quarter 40 by 20.
    EXPECT_EQ(picture.pixel(30, 30), 0xFFFF0000);
    EXPECT_EQ(picture.pixel(90, 50), 0xFF0000FF);
    EXPECT_EQ(picture.pixel(30, 50), 0xFF0000FF);
    // The right and bottom edges of a CRect lie outside it: (99, 59) is the last pixel drawn and
    // (100, 60) is already background.
    EXPECT_EQ(picture.pixel(99, 59), 0xFF0000FF);
    EXPECT_EQ(picture.pixel(100, 60), kWhite);
    EXPECT_EQ(picture.pixel(19, 19), kWhite);
}

}  // namespace
