// Drawing an image whole or in part, plainly or with a transparent colour.
#include <tresk/controls/images/ImageDrawing.h>

namespace tresk::controls {
namespace {

// Picks how an image reaches the device context: a plain blit, or one that leaves out the pixels
// of a given colour. Both public drawing functions go through here and differ only in the source
// size they pass, which decides between scaling and cutting. ImagePixel instead reads the pixel
// memory directly.
void DrawSource(const CImage& image, HDC dc, int x, int y, int width, int height, int srcWidth, int srcHeight,
                COLORREF transparent) {
    if (transparent == kNoTransparentColor) {
        image.Draw(dc, x, y, width, height, 0, 0, srcWidth, srcHeight);
    } else {
        image.TransparentBlt(dc, x, y, width, height, 0, 0, srcWidth, srcHeight, transparent);
    }
}

}  // namespace

void DrawWholeImage(const CImage& image, HDC dc, int x, int y, int width, int height, COLORREF transparent) {
    DrawSource(image, dc, x, y, width, height, image.GetWidth(), image.GetHeight(), transparent);
}

// Source and destination sizes are equal, so nothing is scaled; width and height must not exceed
// the image's.
void DrawImagePart(const CImage& image, HDC dc, int x, int y, int width, int height, COLORREF transparent) {
    DrawSource(image, dc, x, y, width, height, width, height, transparent);
}

COLORREF ImagePixel(CImage& image, int x, int y) {
    if (image.IsNull() || x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return 0;
    const auto* bits = static_cast<const BYTE*>(image.GetBits());
    // The pitch is signed, so a bottom-up image steps backwards through memory; a pixel's bytes
    // lie in the order blue, green, red.
    const BYTE* pixel = bits + static_cast<ptrdiff_t>(y) * image.GetPitch() + static_cast<ptrdiff_t>(x) * 4;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

}  // namespace tresk::controls
