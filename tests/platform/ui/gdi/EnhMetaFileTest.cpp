// Enhanced metafiles: a scene recorded and played into a bitmap at its own
// size and at twice it looks as the scene drawn directly through the same
// scaling; the header's bounds and frame; and the failures.
#include <tresk/platform/ui/gdi/EnhMetaFile.h>

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/gdi/Mapping.h>
#include <tresk/platform/ui/gdi/MetaFileDC.h>
#include <tresk/platform/ui/gdi/Printing.h>

#include "support/Canvas.h"
#include "support/Pictures.h"
#include "support/Poppler.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::Canvas;
using tresk::testing::KeepPicture;

// Records one scene into a metafile, plays it into bitmaps and a printer's PDF, and compares the
// results with the scene drawn directly or with known pixels and positions. DrawScene takes a
// plain CDC, so recorder and canvas get the same calls. A recorder turns into a metafile handle
// when closed; the handle can be played repeatedly until it is deleted. Bounds include their last
// pixel, so a scene 200 pixels wide spans 199 units, and target rectangles are built from kWidth -
// 1 and kHeight - 1 to scale by whole factors.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// Text in a font and colour, framed and filled rectangles (one rounded), a
// wide line, a picture, and the corner pixels that make the scene's bounds
// (0, 0)-(199, 99).
void DrawScene(CDC& dc) {
    dc.SetPixel(0, 0, RGB(0, 0, 0));
    dc.SetPixel(kWidth - 1, kHeight - 1, RGB(0, 0, 0));
    CPen frame(PS_SOLID, 2, RGB(0, 128, 0));
    CBrush fill(RGB(255, 220, 0));
    // The first pen and brush are kept to be put back at the end; selecting the wide pen later
    // must not overwrite oldPen.
    const HGDIOBJ oldPen = dc.SelectObject(&frame);
    const HGDIOBJ oldBrush = dc.SelectObject(&fill);
    dc.Rectangle(10, 10, 70, 50);
    dc.RoundRect(150, 50, 195, 80, 16, 16);
    CPen wide(PS_SOLID, 4, RGB(200, 0, 0));
    dc.SelectObject(&wide);
    dc.MoveTo(80, 90);
    dc.LineTo(190, 60);
    // Pens and brush are destroyed when the function returns, so the context must have its old
    // ones back by then.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    CFont font;
    font.CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 200));
    dc.TextOut(80, 10, L"Tresk");
    dc.SelectObject(oldFont);
    CImage picture;
    picture.Create(20, 20, 24);
    {
        // The block ends the use of the picture's context before the picture is drawn. Detach
        // keeps the CDC's destructor from deleting a context that the image hands out and takes
        // back through ReleaseDC.
        CDC pictureDC;
        pictureDC.Attach(picture.GetDC());
        CRect left(0, 0, 10, 20);
        CRect right(10, 0, 20, 20);
        pictureDC.FillSolidRect(&left, RGB(255, 0, 255));
        pictureDC.FillSolidRect(&right, RGB(0, 200, 200));
        pictureDC.Detach();
        picture.ReleaseDC();
    }
    // The 20 by 20 picture is stretched to 40 by 30, twice as wide and one and a half times as
    // high. Its left colour covers x from 20 to 40, its right one from 40 to 60.
    picture.Draw(dc, 20, 60, 40, 30, 0, 0, 20, 20);
}

HENHMETAFILE RecordScene() {
    CMetaFileDC recorder;
    // Without a reference context, file name or frame, the recording refers to the screen, stays
    // in memory and takes its frame from what is drawn.
    EXPECT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    DrawScene(recorder);
    // The caller owns the returned handle and must delete it with DeleteEnhMetaFile.
    return recorder.CloseEnhanced();
}

// The largest difference among the three channels; alpha is ignored. (255, 220, 0) and (250, 200,
// 10) differ by 5, 20 and 10, so their distance is 20.
int Distance(QRgb p, QRgb q) {
    return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
}

bool Near(QRgb p, QRgb q) { return Distance(p, q) <= 8; }

// The share of pixels of two pictures of one size that differ clearly.
double DifferingShare(const QImage& a, const QImage& b) {
    // Pictures of different sizes count as wholly different, which fails the limits below and
    // keeps the loop from reading outside the smaller one.
    if (a.size() != b.size()) return 1.0;
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Slight shading at smoothed edges stays below 64 and is not counted. On a 200 by 100
            // picture, a limit of 0.01 allows fewer than 200 differing pixels.
            if (Distance(a.pixel(x, y), b.pixel(x, y)) > 64) ++differing;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

class MetaFilePlayback : public testing::TestWithParam<int> {};

TEST_P(MetaFilePlayback, LooksAsTheSceneDrawnDirectly) {
    const int scale = GetParam();
    const HENHMETAFILE metafile = RecordScene();
    ASSERT_NE(metafile, nullptr);
    Canvas played(kWidth * scale, kHeight * scale);
    // The inclusive bounds (0, 0)-(199, 99) fill the rectangle.
    const RECT target{0, 0, (kWidth - 1) * scale, (kHeight - 1) * scale};
    ASSERT_TRUE(PlayEnhMetaFile(played.DC(), metafile, &target));
    Canvas direct(kWidth * scale, kHeight * scale);
    // The mode is set before the extents, which the fixed mapping modes ignore. At scale 2, 199 by
    // 99 units map to 398 by 198 pixels, the same factor as in playback.
    direct.DC().SetMapMode(MM_ANISOTROPIC);
    direct.DC().SetWindowExt(kWidth - 1, kHeight - 1);
    direct.DC().SetViewportExt(target.right, target.bottom);
    DrawScene(direct.DC());
    const std::string name = "metafile-" + std::to_string(scale) + "x";
    KeepPicture(played.Picture(), name + "-played");
    KeepPicture(direct.Picture(), name + "-direct");
    // Text is laid out again when played, its glyphs a pixel off here and
    // there; all else lands on the same pixels.
    EXPECT_LT(DifferingShare(played.Picture(), direct.Picture()), 0.01);
    const QRect textArea(75 * scale, 5 * scale, 120 * scale, 40 * scale);
    const QRect playedText = tresk::testing::InkIn(played.Picture(), textArea);
    const QRect directText = tresk::testing::InkIn(direct.Picture(), textArea);
    EXPECT_FALSE(directText.isEmpty());
    EXPECT_NEAR(playedText.left(), directText.left(), scale);
    EXPECT_NEAR(playedText.top(), directText.top(), scale);
    // Small differences in glyph positions add up along the word, so its right end gets twice the
    // tolerance of the other edges.
    EXPECT_NEAR(playedText.right(), directText.right(), 2 * scale);
    EXPECT_NEAR(playedText.bottom(), directText.bottom(), scale);
    // The rectangle's yellow inside, scaled: from (12, 12) to (67, 47).
    EXPECT_EQ(played.Picture().pixel(40 * scale, 30 * scale), qRgb(255, 220, 0));
    EXPECT_EQ(played.Picture().pixel(5 * scale, 30 * scale), qRgb(255, 255, 255));
    EXPECT_TRUE(DeleteEnhMetaFile(metafile));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MetaFilePlayback, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& size) { return std::to_string(size.param) + "x"; });

// The scene played into a printer at 20 times its size and the PDF rendered
// by poppler at 60 pixels an inch (a tenth of the printer's pixels) shows
// what the scene played at twice its size shows on the screen.
TEST(MetaFile, PlayedIntoAPrinterLooksAsOnTheScreen) {
    tresk::testing::ScratchFolder scratch;
    const HENHMETAFILE metafile = RecordScene();
    CDC printer;
    ASSERT_TRUE(printer.Attach(CreateDCW(nullptr, L"PDF", scratch.Path("scene.pdf"), nullptr)));
    ASSERT_GT(printer.StartDoc(L"Scene"), 0);
    ASSERT_GT(printer.StartPage(), 0);
    // 199 * 20 = 3980 by 1980 printer pixels. Rendered at a tenth of that resolution, the scene is
    // twice its own size, like the one played on the screen below.
    const RECT onPaper{0, 0, (kWidth - 1) * 20, (kHeight - 1) * 20};
    EXPECT_TRUE(PlayEnhMetaFile(printer, metafile, &onPaper));
    ASSERT_GT(printer.EndPage(), 0);
    ASSERT_GT(printer.EndDoc(), 0);
    printer.DeleteDC();
    tresk::testing::ProgramOutput({"pdftoppm", "-r", "60", "-png", "-singlefile", scratch.Native("scene.pdf").string(),
                                   scratch.Native("scene").string()});
    const QImage page(QString::fromStdString(scratch.Native("scene.png").string()));
    ASSERT_FALSE(page.isNull());
    // Only the upper left 400 by 200 pixels of the page hold the scene; the cut gives both
    // pictures the same size, without which DifferingShare returns 1.
    const QImage printed = page.copy(0, 0, kWidth * 2, kHeight * 2).convertToFormat(QImage::Format_RGB32);
    Canvas screen(kWidth * 2, kHeight * 2);
    const RECT onScreen{0, 0, (kWidth - 1) * 2, (kHeight - 1) * 2};
    ASSERT_TRUE(PlayEnhMetaFile(screen.DC(), metafile, &onScreen));
    KeepPicture(printed, "metafile-printed");
    // Poppler smooths the edges; the rest matches.
    EXPECT_LT(DifferingShare(printed, screen.Picture()), 0.03);
    // Halved, the points are scene positions: (40, 30) in the yellow rectangle, then (25, 75) and
    // (50, 75) in the left and right half of the stretched picture.
    EXPECT_TRUE(Near(printed.pixel(80, 60), qRgb(255, 220, 0)));
    EXPECT_TRUE(Near(printed.pixel(50, 150), qRgb(255, 0, 255)));
    EXPECT_TRUE(Near(printed.pixel(100, 150), qRgb(0, 200, 200)));
    DeleteEnhMetaFile(metafile);
}

TEST(MetaFile, HeaderHoldsTheDrawnBoundsAndTheFrame) {
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(GetDeviceCaps(recorder, LOGPIXELSX), 96);
    // A filled rectangle leaves out its right and bottom edges, so the last pixels drawn are 49
    // and 59, as the bounds must say.
    const RECT fill{10, 20, 50, 60};
    CBrush brush(RGB(1, 2, 3));
    FillRect(recorder, &fill, brush);
    const HENHMETAFILE drawn = CloseEnhMetaFile(recorder);
    // Without a buffer the call returns the size needed; with one that is a byte too small it
    // returns 0.
    EXPECT_EQ(GetEnhMetaFileHeader(drawn, 0, nullptr), sizeof(ENHMETAHEADER));
    ENHMETAHEADER header{};
    EXPECT_EQ(GetEnhMetaFileHeader(drawn, sizeof header - 1, &header), 0u);
    ASSERT_EQ(GetEnhMetaFileHeader(drawn, sizeof header, &header), sizeof header);
    EXPECT_EQ(header.iType, EMR_HEADER);
    EXPECT_EQ(header.dSignature, ENHMETA_SIGNATURE);
    // Right and bottom included; the frame in hundredths of a millimetre at
    // 96 pixels an inch: 10 pixels are 264.6.
    EXPECT_EQ(header.rclBounds.left, 10);
    EXPECT_EQ(header.rclBounds.top, 20);
    EXPECT_EQ(header.rclBounds.right, 49);
    EXPECT_EQ(header.rclBounds.bottom, 59);
    EXPECT_EQ(header.rclFrame.left, 265);
    // The frame follows the inclusive bound: 49 * 2540 / 96 = 1296.5, stored as 1296.
    EXPECT_EQ(header.rclFrame.right, 1296);
    EXPECT_TRUE(DeleteEnhMetaFile(drawn));
    // The first deletion ends the handle, so a second one and a request for its header both fail.
    EXPECT_FALSE(DeleteEnhMetaFile(drawn));
    EXPECT_EQ(GetEnhMetaFileHeader(drawn, sizeof header, &header), 0u);

    // An empty recording on a printer's reference, with a frame of its own.
    tresk::testing::ScratchFolder scratch;
    const HDC printer = CreateDCW(nullptr, L"PDF", scratch.Path("unused.pdf"), nullptr);
    const RECT frame{0, 0, 21000, 29700};
    const HDC onPrinter = CreateEnhMetaFileW(printer, L"ignored.emf", &frame, L"description");
    // The recorder answers for its reference device, here the printer's 600 pixels an inch and not
    // the screen's 96.
    EXPECT_EQ(GetDeviceCaps(onPrinter, LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(onPrinter, TECHNOLOGY), DT_RASPRINTER);
    const HENHMETAFILE empty = CloseEnhMetaFile(onPrinter);
    ASSERT_EQ(GetEnhMetaFileHeader(empty, sizeof header, &header), sizeof header);
    // Bounds include their last pixel, so an empty recording is told by a right and bottom of -1.
    EXPECT_EQ(header.rclBounds.right, -1);
    EXPECT_EQ(header.rclBounds.bottom, -1);
    // A frame passed in is kept as given, even with nothing drawn: 21000 by 29700 hundredths are
    // 210 by 297 millimetres.
    EXPECT_EQ(header.rclFrame.right, 21000);
    EXPECT_EQ(header.rclFrame.bottom, 29700);
    EXPECT_EQ(header.szlDevice.cx, 4958);
    EXPECT_EQ(header.szlMillimeters.cx, 210);
    DeleteEnhMetaFile(empty);
    DeleteDC(printer);
    // The recording stays in memory even when a file name is given, so no file may appear.
    EXPECT_FALSE(std::filesystem::exists(scratch.Native("ignored.emf")));
}

TEST(MetaFile, PlayedIntoAPrinterItsTextsLandScaledInThePdf) {
    tresk::testing::ScratchFolder scratch;
    CDC printer;
    ASSERT_TRUE(printer.Attach(CreateDCW(nullptr, L"PDF", scratch.Path("played.pdf"), nullptr)));
    CMetaFileDC recorder;
    ASSERT_TRUE(recorder.CreateEnhanced(&printer, nullptr, nullptr, nullptr));
    // The recording's bounds are (0, 0)-(4000, 6000).
    recorder.SetPixel(0, 0, RGB(255, 255, 255));
    // White corner pixels cannot be seen on the page but stretch the bounds; without them the
    // bounds would shrink to the text and the scale would no longer be one half.
    recorder.SetPixel(4000, 6000, RGB(255, 255, 255));
    CFont font;
    // 100 pixels at 600 an inch are 12 points, which playback at half the size turns into 6.
    font.CreateFont(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    recorder.SelectObject(&font);
    recorder.TextOut(1000, 2000, L"Played");
    const HENHMETAFILE metafile = recorder.CloseEnhanced();
    ASSERT_GT(printer.StartDoc(L"Metafile"), 0);
    ASSERT_GT(printer.StartPage(), 0);
    // At half the size: the text at (500, 1000) pixels, 60 by 120 points.
    const RECT half{0, 0, 2000, 3000};
    EXPECT_TRUE(PlayEnhMetaFile(printer, metafile, &half));
    ASSERT_GT(printer.EndPage(), 0);
    ASSERT_GT(printer.EndDoc(), 0);
    printer.DeleteDC();
    DeleteEnhMetaFile(metafile);
    const auto word = tresk::testing::FindPdfWord(tresk::testing::PdfWords(scratch.Native("played.pdf").string()), "Played");
    EXPECT_EQ(word.page, 1);
    EXPECT_NEAR(word.xMin, 60, 0.5);
    EXPECT_NEAR(word.yMin, 120, 1.0);
    // The word box is as high as a line, about 1.15 times the 6 point font size.
    EXPECT_NEAR(word.yMax - word.yMin, 6 * 1.15, 1.0);
}

TEST(MetaFile, UnknownHandlesFail) {
    const HDC memory = CreateCompatibleDC(nullptr);
    // A memory context is not a recorder, so closing it as one gives no metafile.
    EXPECT_EQ(CloseEnhMetaFile(memory), nullptr);
    const RECT rect{0, 0, 10, 10};
    EXPECT_FALSE(PlayEnhMetaFile(memory, nullptr, &rect));
    const HENHMETAFILE metafile = CloseEnhMetaFile(CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr));
    // An empty recording still plays successfully, which shows that the failures around it come
    // from the missing metafile, the missing rectangle and the deleted context.
    EXPECT_TRUE(PlayEnhMetaFile(memory, metafile, &rect));
    EXPECT_FALSE(PlayEnhMetaFile(memory, metafile, nullptr));
    DeleteDC(memory);
    EXPECT_FALSE(PlayEnhMetaFile(memory, metafile, &rect));
    DeleteEnhMetaFile(metafile);
    CMetaFileDC unused;
    // Closing a recorder that was not created gives null.
    EXPECT_EQ(unused.CloseEnhanced(), nullptr);
}

}  // namespace
