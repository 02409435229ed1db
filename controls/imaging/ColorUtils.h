// The colour functions the owner-drawn controls share: conversion between
// RGB and hue, luminance and saturation, gradient and brightness steps,
// premultiplying 32-bit images, and the darkened and mixed colours of the
// lists' shading. Colours are COLORREFs (red in the low byte); their top
// byte is ignored and comes back 0.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CImage;

namespace ColorUtils {

struct tHLS {
    float hue;         // degrees, 0 to 360 (0 for a grey)
    float luminance;   // 0 to 1
    float saturation;  // 0 to 1
};

TRESK_API tHLS ToHLS(COLORREF color);
TRESK_API COLORREF ToRGB(const tHLS& hls);
// One channel of ToRGB for a hue, from the two intermediate values.
TRESK_API unsigned char ToRGB1(float m1, float m2, float hue);
// The colour at fraction `f` of the way from `from` to `to`; between two
// colours of hue 0 (greys and reds) a grey of the blended luminance.
TRESK_API COLORREF CalcGradientColor(COLORREF from, COLORREF to, float f);
// The colour brighter (f > 1) or darker (f < 1), keeping the ratio of its
// channels.
TRESK_API COLORREF CalcGradientColor(COLORREF color, float f);
// Multiplies the colours of a 32-bit image's translucent pixels by their
// alpha; images of fewer bits are left alone.
TRESK_API void PreMultiplyImageColors(CImage& image);

}  // namespace ColorUtils

// Each channel scaled by (255 - amount) / 255, rounded.
TRESK_API COLORREF DarkenColor(long amount, COLORREF color);
// 70 % of `a` and 30 % of `b`.
TRESK_API COLORREF midColor(COLORREF a, COLORREF b);
