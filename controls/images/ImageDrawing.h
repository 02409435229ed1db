// Drawing an image, whole or cut, stretched or at its size, with or without
// a transparent colour; the image window and the sprites share it.
// Internal to the library.
#pragma once

#include <tresk/platform/ui/gdi/Image.h>

namespace tresk::controls {

inline constexpr COLORREF kNoTransparentColor = 0xFFFFFFFF;

// The whole image stretched into (x, y, width, height), without the pixels
// of `transparent` unless it is kNoTransparentColor.
void DrawWholeImage(const CImage& image, HDC dc, int x, int y, int width, int height,
                    COLORREF transparent = kNoTransparentColor);
// The image's top-left part of width by height at its own size at (x, y).
void DrawImagePart(const CImage& image, HDC dc, int x, int y, int width, int height,
                   COLORREF transparent = kNoTransparentColor);
// The colour of the image's pixel (0 when outside or without an image).
COLORREF ImagePixel(CImage& image, int x, int y);

}  // namespace tresk::controls
