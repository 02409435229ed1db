// CImage and memory device contexts: image files of each format read and
// drawn onto a bitmap, bad files refused, the three ways of drawing (copy,
// alpha, transparent colour), bitmaps in memory device contexts, the cache of
// decoded files, and turned text.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/gdi/ImageFiles.h>

#include "support/Canvas.h"
#include "support/ParameterNames.h"
#include "support/Pictures.h"
#include "support/ScratchFolder.h"
#include "support/TestImages.h"

namespace {

using tresk::testing::Canvas;
using tresk::testing::IndexedImage;

// QRgb is 0xAARRGGBB. The alpha is full because QImage::pixel reports an opaque pixel with alpha
// 0xFF, and the exact comparisons below include it. RGB() keeps its bytes in the opposite order,
// so its values can't be compared with these.
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// 40 by 30 pixels in four quarters: red, green (top), blue, white (bottom).
int QuarterEntry(int x, int y) { return (y < 15 ? 0 : 2) + (x < 20 ? 0 : 1); }

// QuarterEntry's result is a place in this colour list: (25, 20) gives 2 + 1 = 3, white. Keep the
// two in step; the transparent colour test also counts on entry 2 being blue.
IndexedImage Quarters() { return IndexedImage{40, 30, {kRed, kGreen, kBlue, kWhite}, QuarterEntry}; }

// The same picture in true colour, for Qt's encoders. RGB32 has neither palette nor alpha channel,
// and the format cases expect both to be absent after loading.
QImage QuartersImage() {
    QImage image(40, 30, QImage::Format_RGB32);
    const IndexedImage quarters = Quarters();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) image.setPixel(x, y, quarters.colors[static_cast<std::size_t>(QuarterEntry(x, y))]);
    }
    return image;
}

// Compares channel by channel and leaves alpha out. A tolerance of 0 asks for equal red, green and
// blue.
bool Near(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// One encoded file and what loading it must give. The name also becomes part of the test's name
// and of the kept picture's, so it may hold only letters, digits and underscores.
struct FormatCase {
    const char* name;
    std::string bytes;
    // JPEG's colours are near the originals only.
    int tolerance;
    // What IsIndexed must answer: true for the files that carry a palette, false for those made
    // from the true colour picture.
    bool indexed;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as a dump of the struct's bytes.
void PrintTo(const FormatCase& formatCase, std::ostream* out) { *out << formatCase.name; }

class ImageFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(ImageFormats, AreReadAndDrawnAsTheyLook) {
    tresk::testing::ScratchFolder folder;
    // The name has no extension, so the format has to be recognised from the bytes.
    folder.Write("picture", GetParam().bytes);
    CImage image;
    ASSERT_EQ(image.Load(folder.Path("picture")), S_OK);
    EXPECT_EQ(image.GetWidth(), 40);
    EXPECT_EQ(image.GetHeight(), 30);
    EXPECT_FALSE(image.HasAlphaChannel());
    EXPECT_EQ(image.IsIndexed(), GetParam().indexed);

    Canvas canvas(60, 50);
    // Drawn unscaled at (10, 10), the image covers x 10 to 49 and y 10 to 39. Each probe below is
    // an image pixel moved by 10: (45, 15) is image pixel (35, 5), in the green quarter.
    ASSERT_TRUE(image.Draw(canvas.DC(), POINT{10, 10}));
    const QImage picture = canvas.Picture();
    tresk::testing::KeepPicture(picture, std::string("image-format-") + GetParam().name);
    const int tolerance = GetParam().tolerance;
    EXPECT_TRUE(Near(picture.pixel(15, 15), kRed, tolerance));
    EXPECT_TRUE(Near(picture.pixel(45, 15), kGreen, tolerance));
    EXPECT_TRUE(Near(picture.pixel(15, 35), kBlue, tolerance));
    EXPECT_TRUE(Near(picture.pixel(45, 35), kWhite, tolerance));
    // Outside the image the canvas stays white; the image ends at 50 by 40.
    EXPECT_EQ(picture.pixel(9, 9), kWhite);
    EXPECT_EQ(picture.pixel(50, 39), kWhite);
    EXPECT_TRUE(Near(picture.pixel(49, 39), kWhite, tolerance));
    // The first pixel of the image's last row. Blue here shows that the row is drawn and that the
    // picture isn't upside down, which would put red in this place.
    EXPECT_TRUE(Near(picture.pixel(10, 39), kBlue, tolerance));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImageFormats,
    testing::Values(FormatCase{"PNG", tresk::testing::EncodedImage(QuartersImage(), "PNG"), 0, false},
                    FormatCase{"JPEG", tresk::testing::EncodedImage(QuartersImage(), "JPEG", 100), 24, false},
                    FormatCase{"BMP", tresk::testing::EncodedImage(QuartersImage(), "BMP"), 0, false},
                    FormatCase{"IndexedBMP", tresk::testing::IndexedBmp(Quarters(), false, false), 0, true},
                    FormatCase{"TopDownBMP", tresk::testing::IndexedBmp(Quarters(), true, false), 0, true},
                    FormatCase{"RunLengthBMP", tresk::testing::IndexedBmp(Quarters(), false, true), 0, true},
                    FormatCase{"GIF", tresk::testing::IndexedGif(Quarters()), 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

// Keeps the leading part of the file, its length rounded down: 105 bytes at 0.9 keep 94. The
// headers at the start survive, so the damage lies in the data that follows.
std::string Cut(const std::string& bytes, double kept) {
    return bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * kept));
}

// The BMP with one 32-bit field of its headers replaced.
std::string WithBmpField(std::string bmp, std::size_t offset, std::int32_t value) {
    // BMP fields are little-endian, so the lowest byte goes first: 124 becomes 7C 00 00 00. The
    // index isn't checked, so all four bytes must lie inside the string.
    for (int i = 0; i < 4; ++i) bmp[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bmp;
}

// Offsets from the start of the file. The info header follows the 14-byte file header and begins
// with its own size; the height is 8 bytes into it (14 + 8 = 22) and the compression 16 bytes (14
// + 16 = 30).
constexpr std::size_t kBmpInfoSize = 14;
constexpr std::size_t kBmpHeight = 22;
constexpr std::size_t kBmpCompression = 30;

// A file that must be refused. The bytes are a std::string because image data contains zero bytes,
// which would end a C string early.
struct BadCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const BadCase& badCase, std::ostream* out) { *out << badCase.name; }

class BadImageFiles : public testing::TestWithParam<BadCase> {};

// A good file is loaded first, so the failed load has a bitmap to drop. On an empty CImage the
// checks for no bitmap would pass even if Load left the old picture in place.
TEST_P(BadImageFiles, FailToLoadAndLeaveNoBitmap) {
    tresk::testing::ScratchFolder folder;
    folder.Write("good.png", tresk::testing::EncodedImage(QuartersImage(), "PNG"));
    folder.Write("bad", GetParam().bytes);
    CImage image;
    ASSERT_EQ(image.Load(folder.Path("good.png")), S_OK);
    EXPECT_EQ(image.Load(folder.Path("bad")), E_FAIL);
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 0);
    // The decoder is asked directly as well, so the refusal is shown to come from the bytes and
    // not from the file handling in Load.
    EXPECT_FALSE(tresk::ui::DecodeImage(GetParam().bytes));
}

// A GIF whose logical screen is larger than the pixel limit, around an image
// of one pixel.
std::string HugeScreenGif() {
    // The screen is 6000 × 6000 = 36 million pixels while the image inside has one, so a check of
    // the image's size alone would let this file through.
    return tresk::testing::IndexedGif(IndexedImage{1, 1, {kRed}, [](int, int) { return 0; }}, -1, 6000, 6000);
}

// The P1 text is a well-formed 2 by 2 portable bitmap, refused for its format and not for damage.
// INT32_MIN has no positive counterpart, so turning a top-down height round by negation would
// overflow. An info header of 124 bytes would end at 14 + 124 = 138, past the start of the pixels.
// The product of the huge PNG's sides doesn't fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Files, BadImageFiles,
    testing::Values(BadCase{"Empty", ""}, BadCase{"NotAnImage", "Hello, world\n"},
                    BadCase{"TextImageFormat", "P1\n2 2\n0 1\n1 0\n"},
                    BadCase{"TruncatedPNG", Cut(tresk::testing::EncodedImage(QuartersImage(), "PNG"), 0.7)},
                    BadCase{"TruncatedJPEG", Cut(tresk::testing::EncodedImage(QuartersImage(), "JPEG"), 0.9)},
                    BadCase{"TruncatedBMP", Cut(tresk::testing::EncodedImage(QuartersImage(), "BMP"), 0.9)},
                    BadCase{"TruncatedRunLengthBMP", Cut(tresk::testing::IndexedBmp(Quarters(), false, true), 0.9)},
                    BadCase{"TruncatedGIF", Cut(tresk::testing::IndexedGif(Quarters()), 0.9)},
                    BadCase{"BMPOfLowestHeight", WithBmpField(tresk::testing::IndexedBmp(Quarters(), false, false),
                                                              kBmpHeight, INT32_MIN)},
                    BadCase{"BMPOfNoHeight",
                            WithBmpField(tresk::testing::IndexedBmp(Quarters(), false, false), kBmpHeight, 0)},
                    BadCase{"BMPOfAnUnknownCompression",
                            WithBmpField(tresk::testing::IndexedBmp(Quarters(), false, false), kBmpCompression, 9)},
                    BadCase{"BMPWithAHeaderBeyondItsPixels",
                            WithBmpField(tresk::testing::IndexedBmp(Quarters(), false, false), kBmpInfoSize, 124)},
                    BadCase{"PNGAboveThePixelLimit", tresk::testing::PngWithoutPixels(6000, 6000)},
                    BadCase{"PNGOfHugeDimensions", tresk::testing::PngWithoutPixels(0x7FFFFFFF, 0x7FFFFFFF)},
                    BadCase{"GIFAboveThePixelLimit", HugeScreenGif()}),
    [](const auto& test) { return std::string(test.param.name); });

// Run-length codes may end the bitmap early and step over pixels with a
// delta; those pixels take colour 0 (red here), never stale memory. The
// codes give the bottom row blue and white, end it, step 5 right and 1 up,
// give 2 green, and end.
TEST(Image, PixelsRunLengthCodesLeaveOutAreColourZero) {
    // A valid run-length file supplies the headers and the palette; its pixel codes are replaced
    // below.
    const std::string full = tresk::testing::IndexedBmp(Quarters(), false, true);
    // File header, info header and four palette entries of 4 bytes: the pixel codes start at byte
    // 70.
    constexpr std::size_t kDataStart = 14 + 40 + 16;
    // In pairs: 20 of entry 2, 20 of entry 3, end of row, delta (5, 1), 2 of entry 1, end of
    // bitmap. The length is given because the codes contain zero bytes, at which the string would
    // otherwise end.
    const std::string codes("\x14\x02\x14\x03\0\0\0\x02\x05\x01\x02\x01\0\x01", 14);
    // Offset 2 holds the size of the whole file, now 70 + 14 = 84 bytes.
    std::string bmp = WithBmpField(full.substr(0, kDataStart) + codes, 2, static_cast<std::int32_t>(kDataStart + 14));
    // Offset 34 holds the size of the pixel data, the 14 bytes of codes. Both sizes must match the
    // new data, or the file could be refused for them and the codes not be reached.
    bmp = WithBmpField(bmp, 34, 14);
    // Decoded twice because the second round may be given memory that the first has used and
    // released, where pixels left unset would show old contents.
    for (int round = 0; round < 2; ++round) {
        const auto decoded = tresk::ui::DecodeImage(bmp);
        ASSERT_TRUE(decoded);
        const QImage& pixels = decoded->image;
        ASSERT_EQ(pixels.size(), QSize(40, 30));
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                QRgb expected = kRed;
                // BMP rows run from the bottom up, so the first coded row is y = 29. Ending it
                // leads to y = 28, and the delta from there to x = 5, y = 27, where the two green
                // pixels are.
                if (y == 29) expected = x < 20 ? kBlue : kWhite;
                if (y == 27 && (x == 5 || x == 6)) expected = kGreen;
                ASSERT_EQ(pixels.pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(Image, MissingFilesAndNullPathsFail) {
    tresk::testing::ScratchFolder folder;
    CImage image;
    EXPECT_EQ(image.Load(folder.Path("missing.png")), E_FAIL);
    EXPECT_EQ(image.Load(folder.Path()), E_FAIL);
    EXPECT_EQ(image.Load(nullptr), E_FAIL);
    EXPECT_TRUE(image.IsNull());
    Canvas canvas(4, 4);
    // With nothing loaded, Draw reports failure even though the device context is valid.
    EXPECT_FALSE(image.Draw(canvas.DC(), POINT{0, 0}));
}

TEST(Image, BlendsTransparentPixelsWithTheirAlpha) {
    QImage half(10, 10, QImage::Format_ARGB32);
    // Alpha 128 over the white canvas leaves 127/255 of the white: green and blue become 255 × 127
    // / 255 = 127, while red stays 255. The tolerance of 2 below allows for rounding in the blend.
    half.fill(QColor(255, 0, 0, 128));
    tresk::testing::ScratchFolder folder;
    folder.Write("half.png", tresk::testing::EncodedImage(half, "PNG"));
    CImage image;
    ASSERT_EQ(image.Load(folder.Path("half.png")), S_OK);
    EXPECT_TRUE(image.HasAlphaChannel());
    Canvas canvas(10, 10);
    ASSERT_TRUE(image.Draw(canvas.DC(), CRect(0, 0, 10, 10)));
    EXPECT_TRUE(Near(canvas.Picture().pixel(5, 5), qRgb(255, 127, 127), 2));
}

TEST(Image, LeavesOutTheTransparentColourOfAnIndexedImage) {
    tresk::testing::ScratchFolder folder;
    folder.Write("quarters.gif", tresk::testing::IndexedGif(Quarters()));
    CImage image;
    ASSERT_EQ(image.Load(folder.Path("quarters.gif")), S_OK);
    // The argument is a palette index, not a colour; 2 is blue in Quarters. The call returns the
    // earlier index, -1 when none was set.
    EXPECT_EQ(image.SetTransparentColor(2), -1);
    EXPECT_EQ(image.GetTransparentColor(), 2);

    Canvas canvas(40, 30);
    CRect black(0, 0, 40, 30);
    // On black, a left-out pixel differs from every colour of the image. On the canvas's own
    // white, the white quarter would look the same whether drawn or left out.
    canvas.DC().FillSolidRect(&black, RGB(0, 0, 0));
    ASSERT_TRUE(image.Draw(canvas.DC(), POINT{0, 0}));
    const QImage picture = canvas.Picture();
    tresk::testing::KeepPicture(picture, "image-transparent-blue");
    EXPECT_EQ(picture.pixel(5, 5), kRed);
    EXPECT_EQ(picture.pixel(5, 25), 0xFF000000);
    EXPECT_EQ(picture.pixel(35, 25), kWhite);

    // Destroy also clears the transparent index; otherwise the next picture loaded into this
    // object would lose one of its colours.
    image.Destroy();
    EXPECT_EQ(image.GetTransparentColor(), -1);
}

// The numbers given to Draw are the target's x, y, width and height, then the source's. The 20 by
// 15 quarter at (20, 0) fills 40 by 30 pixels at the canvas's corner, so (38, 28) is still inside
// and (41, 31) is outside.
TEST(Image, StretchesTheSourcePartIntoTheTarget) {
    tresk::testing::ScratchFolder folder;
    folder.Write("quarters.bmp", tresk::testing::IndexedBmp(Quarters(), false, false));
    CImage image;
    ASSERT_EQ(image.Load(folder.Path("quarters.bmp")), S_OK);
    Canvas canvas(80, 60);
    // The green quarter, doubled.
    ASSERT_TRUE(image.Draw(canvas.DC(), 0, 0, 40, 30, 20, 0, 20, 15));
    const QImage picture = canvas.Picture();
    EXPECT_EQ(picture.pixel(1, 1), kGreen);
    EXPECT_EQ(picture.pixel(38, 28), kGreen);
    EXPECT_EQ(picture.pixel(41, 31), kWhite);
    // A target without width and a null context are both refused.
    EXPECT_FALSE(image.Draw(canvas.DC(), 0, 0, 0, 30, 0, 0, 40, 30));
    EXPECT_FALSE(image.Draw(nullptr, POINT{0, 0}));
}

TEST(Image, MadeBitmapsAreBlackOrTransparent) {
    CImage opaque, alpha, wrong;
    ASSERT_TRUE(opaque.Create(3, 2, 24));
    ASSERT_TRUE(alpha.Create(3, 2, 32, CImage::createAlphaChannel));
    EXPECT_FALSE(opaque.HasAlphaChannel());
    EXPECT_TRUE(alpha.HasAlphaChannel());
    // A new 24-bit bitmap has no alpha of its own and reads back as opaque black, while the one
    // with an alpha channel starts fully transparent.
    EXPECT_EQ(tresk::ui::BitmapImage(opaque).pixel(1, 1), 0xFF000000);
    EXPECT_EQ(qAlpha(tresk::ui::BitmapImage(alpha).pixel(1, 1)), 0);
    // Create refuses an object that already holds a bitmap.
    EXPECT_FALSE(opaque.Create(3, 2, 24));
    // Refused in turn: 8 bits a pixel, an alpha channel at 24 bits, no width, and 2^30 pixels,
    // which at 4 bytes each need 2^32 bytes, more than a 32-bit size can hold. None of these may
    // leave a bitmap behind.
    EXPECT_FALSE(wrong.Create(3, 2, 8));
    EXPECT_FALSE(wrong.Create(3, 2, 24, CImage::createAlphaChannel));
    EXPECT_FALSE(wrong.Create(0, 2, 32));
    EXPECT_FALSE(wrong.Create(1 << 15, 1 << 15, 32));
    EXPECT_TRUE(wrong.IsNull());
}

TEST(MemoryDC, DrawsIntoTheBitmapOneContextHolds) {
    CImage image;
    ASSERT_TRUE(image.Create(8, 8, 24));
    const HDC first = ::CreateCompatibleDC(nullptr);
    const HDC second = ::CreateCompatibleDC(nullptr);
    // SelectObject returns the object it replaces, here the bitmap a new memory context starts
    // with. It is kept because selecting it again is how the image's bitmap is freed from the
    // context.
    const HGDIOBJ stock = ::SelectObject(first, static_cast<HBITMAP>(image));
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(::GetCurrentObject(first, OBJ_BITMAP), static_cast<HBITMAP>(image));
    // One bitmap, one context; nor can a selected bitmap be deleted.
    EXPECT_EQ(::SelectObject(second, static_cast<HBITMAP>(image)), nullptr);
    EXPECT_FALSE(::DeleteObject(static_cast<HBITMAP>(image)));
    const HDC screen = ::GetDC(nullptr);
    // A screen context takes no bitmap; that is for memory contexts.
    EXPECT_EQ(::SelectObject(screen, static_cast<HBITMAP>(image)), nullptr);
    EXPECT_EQ(::GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(::GetDeviceCaps(first, LOGPIXELSY), 96);
    ::ReleaseDC(nullptr, screen);

    CDC dc;
    dc.Attach(first);
    // Right and bottom are exclusive: the fill covers x 2 to 5 and y 2 to 3, so (5, 3) is its last
    // pixel and (6, 3) and (5, 4) lie just outside.
    CRect area(2, 2, 6, 4);
    dc.FillSolidRect(&area, RGB(0, 0, 255));
    // FillSolidRect works by setting the background colour and leaves it set, which callers
    // drawing opaque text afterwards will notice.
    EXPECT_EQ(::GetBkColor(first), RGB(0, 0, 255));
    // The handle is taken back before the CDC goes out of scope, as the context is still needed
    // below.
    dc.Detach();
    EXPECT_EQ(::SelectObject(first, stock), static_cast<HBITMAP>(image));
    const QImage picture = tresk::ui::BitmapImage(image);
    EXPECT_EQ(picture.pixel(2, 2), kBlue);
    EXPECT_EQ(picture.pixel(5, 3), kBlue);
    EXPECT_EQ(picture.pixel(6, 3), 0xFF000000);
    EXPECT_EQ(picture.pixel(5, 4), 0xFF000000);
    // The stock bitmap keeps nothing drawn; once free, the bitmap may go to
    // another context.
    CDC other;
    // The second context still holds its stock bitmap, so this red must go nowhere. If it were
    // kept or reached the image, the check for black after the next selection would fail.
    other.Attach(second);
    CRect all(0, 0, 8, 8);
    other.FillSolidRect(&all, RGB(255, 0, 0));
    other.Detach();
    EXPECT_NE(::SelectObject(second, static_cast<HBITMAP>(image)), nullptr);
    EXPECT_EQ(tresk::ui::BitmapImage(image).pixel(0, 0), 0xFF000000);
    ::DeleteDC(second);
    ::DeleteDC(first);
    // A deleted context's handle is no longer known, and a query on it answers 0.
    EXPECT_EQ(::GetDeviceCaps(first, LOGPIXELSX), 0);
}

// One flat colour at a fixed size. Saved as BMP, two of these have equally long files whatever
// their colours, which the test of the same tick needs.
QImage Filled(QRgb color) {
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

TEST(Image, ReadsAChangedFileAnew) {
    tresk::testing::ScratchFolder folder;
    const auto path = folder.Native("logo.png");
    // The file's times are set by hand, so the two versions differ by exactly 5 seconds however
    // coarse the file system's clock is.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    folder.Write("logo.png", tresk::testing::EncodedImage(Filled(kRed), "PNG"));
    std::filesystem::last_write_time(path, longAgo);
    CImage first, again, changed;
    ASSERT_EQ(first.Load(folder.Path("logo.png")), S_OK);
    ASSERT_EQ(again.Load(folder.Path("logo.png")), S_OK);
    EXPECT_EQ(tresk::ui::BitmapImage(again).pixel(1, 1), kRed);

    // Drawing into one image leaves the other, read from the same file, alone.
    {
        CDC dc;
        // The context draws straight into the image's bitmap. It belongs to the image, so it is
        // detached from the CDC before ReleaseDC gives it back.
        dc.Attach(again.GetDC());
        CRect all(0, 0, 6, 6);
        dc.FillSolidRect(&all, RGB(0, 0, 255));
        dc.Detach();
        again.ReleaseDC();
    }
    EXPECT_EQ(tresk::ui::BitmapImage(again).pixel(1, 1), kBlue);
    // Loaded after the drawing: red shows that the blue went into that image's own pixels and not
    // into anything later loads of the file are served from.
    CImage third;
    ASSERT_EQ(third.Load(folder.Path("logo.png")), S_OK);
    EXPECT_EQ(tresk::ui::BitmapImage(third).pixel(1, 1), kRed);
    EXPECT_EQ(tresk::ui::BitmapImage(first).pixel(1, 1), kRed);

    folder.Write("logo.png", tresk::testing::EncodedImage(Filled(kGreen), "PNG"));
    std::filesystem::last_write_time(path, longAgo + std::chrono::seconds(5));
    ASSERT_EQ(changed.Load(folder.Path("logo.png")), S_OK);
    EXPECT_EQ(tresk::ui::BitmapImage(changed).pixel(1, 1), kGreen);
}

TEST(Image, ReadsAFileRewrittenWithinTheSameTickAnew) {
    // The two files have the same size, and the second gets the first's time
    // back, as a second write within one tick of the file system's clock.
    tresk::testing::ScratchFolder folder;
    const auto path = folder.Native("logo.bmp");
    folder.Write("logo.bmp", tresk::testing::EncodedImage(Filled(kRed), "BMP"));
    // Both signs of a change are taken away: BMP isn't compressed, so the sizes agree, and the
    // time noted here is put back after the second write. Just the contents tell the files apart.
    const auto written = std::filesystem::last_write_time(path);
    CImage first, second;
    ASSERT_EQ(first.Load(folder.Path("logo.bmp")), S_OK);
    folder.Write("logo.bmp", tresk::testing::EncodedImage(Filled(kGreen), "BMP"));
    std::filesystem::last_write_time(path, written);
    ASSERT_EQ(second.Load(folder.Path("logo.bmp")), S_OK);
    EXPECT_EQ(tresk::ui::BitmapImage(second).pixel(1, 1), kGreen);
}

TEST(MemoryDC, TurnsTextByTheFontsEscapement) {
    Canvas canvas(120, 120);
    CFont down;
    // Escapement is in tenths of a degree, counterclockwise when positive, so -900 is a quarter
    // turn clockwise. The negative height asks for characters 20 pixels high.
    ASSERT_TRUE(down.CreateFont(-20, 0, -900, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    canvas.DC().SelectObject(&down);
    canvas.DC().SetBkMode(TRANSPARENT);
    canvas.DC().SetTextColor(RGB(0, 0, 0));
    ASSERT_TRUE(canvas.DC().TextOut(60, 10, CString(L"HHHH")));
    // The stock font replaces the test's own, which is destroyed before the canvas and must not be
    // selected in a context by then.
    canvas.DC().SelectStockObject(SYSTEM_FONT);
    const QImage picture = canvas.Picture();
    tresk::testing::KeepPicture(picture, "text-turned-down");
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // A null QRect united with another gives that other, so the box starts at the first
            // dark pixel and grows. The limit of 128 leaves out the pale edges of smoothed text.
            if (qGray(picture.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
        }
    }
    // Turned clockwise about (60, 10): the text runs down, left of x = 60.
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_LE(ink.right(), 60);
    EXPECT_GE(ink.top(), 10);

    // Any escapement is an angle, the extremes included.
    for (const int escapement : {INT_MIN, INT_MAX, 36000}) {
        // INT_MIN can't be negated in an int, and 36000 is ten full turns. The font lives for one
        // round, so the stock font must be selected again before the round ends.
        CFont turned;
        ASSERT_TRUE(turned.CreateFont(-12, 0, escapement, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
        canvas.DC().SelectObject(&turned);
        EXPECT_TRUE(canvas.DC().TextOut(60, 60, CString(L"x")));
        canvas.DC().SelectStockObject(SYSTEM_FONT);
    }
}

}  // namespace
