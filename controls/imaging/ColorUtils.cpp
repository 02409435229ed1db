// The colour functions, in single precision as the controls' colours were
// always worked out.
#include <tresk/controls/imaging/ColorUtils.h>

#include <algorithm>
#include <cstdint>

#include <tresk/platform/ui/gdi/Image.h>

namespace {

// Converts colours between RGB and hue, luminance and saturation, and derives gradient, darkened
// and mixed colours from them. Both gradient functions call ToHLS first and treat hue 0, shared by
// greys and pure reds, as a case of its own that works on luminance; other hues are computed
// channel by channel. Results are cut to their low byte, so a value above 255 wraps round instead
// of stopping there. PreMultiplyImageColors stands apart and rewrites an image's pixels in place.
BYTE LowByte(int value) { return static_cast<BYTE>(value & 0xFF); }

}  // namespace

namespace ColorUtils {

// Hue is in degrees, the other two run from 0 to 1. The channels stay at 0 to 255, hence the 510.
// RGB(200, 100, 50) gives luminance 250 / 510 = 0.49, saturation 150 / 250 = 0.6 and hue (6 + 1 -
// 0.667) * 60 = 380, which wraps to 20.
tHLS ToHLS(COLORREF color) {
    const float r = GetRValue(color);
    const float g = GetGValue(color);
    const float b = GetBValue(color);
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float d = max - min;
    tHLS hls{0.0f, (max + min) / 510.0f, 0.0f};
    // Greys leave here with hue and saturation 0, before the divisions by d; black would also make
    // max + min zero.
    if (d == 0.0f) return hls;
    hls.saturation = hls.luminance <= 0.5f ? d / (max + min) : d / (510.0f - (max + min));
    const float rc = (max - r) / d;
    const float gc = (max - g) / d;
    const float bc = (max - b) / d;
    // On a tie the last matching channel decides.
    if (r == max) hls.hue = (6.0f + bc - gc) * 60.0f;
    if (g == max) hls.hue = (2.0f + rc - bc) * 60.0f;
    if (b == max) hls.hue = (4.0f + gc - rc) * 60.0f;
    // A full turn is hue 0, so that reds (whose green and blue are equal)
    // count as hue 0 as greys do.
    if (hls.hue >= 360.0f) hls.hue -= 360.0f;
    return hls;
}

// Works out one channel from its shifted hue: rising from m1 to m2 up to 60 degrees, level to 180,
// falling back to 240, then m1. A single turn is added or taken off, which is enough for a hue of
// 0 to 360 shifted by 120.
unsigned char ToRGB1(float m1, float m2, float hue) {
    if (hue > 360.0f) hue -= 360.0f;
    if (hue < 0.0f) hue += 360.0f;
    float value = m1;
    if (hue < 60.0f) {
        value = m1 + (m2 - m1) * hue / 60.0f;
    } else if (hue < 180.0f) {
        value = m2;
    } else if (hue < 240.0f) {
        value = m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    }
    return LowByte(static_cast<int>(value * 255.0f));
}

COLORREF ToRGB(const tHLS& hls) {
    const float l = hls.luminance;
    const float s = hls.saturation;
    if (s == 0.0f) {
        const BYTE grey = LowByte(static_cast<int>(l * 255.0f));
        return RGB(grey, grey, grey);
    }
    // m2 is the level of the strongest channel and m1 that of the weakest; their mean is the
    // luminance.
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    // Hue 30, luminance 0.5 and saturation 1 give m1 = 0 and m2 = 1. Red looks up 150 and gets
    // 255, green looks up 30 and gets 127, blue looks up 270 and gets 0.
    return RGB(ToRGB1(m1, m2, hls.hue + 120.0f), ToRGB1(m1, m2, hls.hue), ToRGB1(m1, m2, hls.hue - 120.0f));
}

COLORREF CalcGradientColor(COLORREF from, COLORREF to, float f) {
    const tHLS a = ToHLS(from);
    const tHLS b = ToHLS(to);
    // The result has saturation 0, so the steps between two such colours are grey, even between
    // reds.
    if (a.hue == 0.0f && b.hue == 0.0f) {
        return ToRGB(tHLS{0.0f, a.luminance + (b.luminance - a.luminance) * f, 0.0f});
    }
    // The difference is truncated towards zero: from 100 to 201 at f = 0.5 gives 150. An f from 0
    // to 1 keeps the result between the two channels.
    const auto step = [f](int x, int y) { return LowByte(x + static_cast<int>(static_cast<float>(y - x) * f)); };
    return RGB(step(GetRValue(from), GetRValue(to)), step(GetGValue(from), GetGValue(to)),
               step(GetBValue(from), GetBValue(to)));
}

COLORREF CalcGradientColor(COLORREF color, float f) {
    tHLS hls = ToHLS(color);
    if (hls.hue == 0.0f) {
        // A luminance beyond 1 would wrap round to a dark grey.
        hls.luminance = std::min(hls.luminance * f, 1.0f);
        // The saturation is kept, so a red stays red while its luminance changes.
        return ToRGB(hls);
    }
    int channels[3] = {static_cast<int>(GetRValue(color) * f), static_cast<int>(GetGValue(color) * f),
                       static_cast<int>(GetBValue(color) * f)};
    const int brightest = *std::max_element(channels, channels + 3);
    // Scales all three channels down together, which keeps their proportions. RGB(200, 100, 50) at
    // f = 1.5 gives 300, 150, 75 and ends as 255, 127, 63.
    if (f > 1.0f && brightest > 255) {
        const float scale = 255.0f / static_cast<float>(brightest);
        for (int& channel : channels) channel = static_cast<int>(static_cast<float>(channel) * scale);
    }
    return RGB(LowByte(channels[0]), LowByte(channels[1]), LowByte(channels[2]));
}

// Call it once per image: a second pass would darken the partly transparent pixels again.
void PreMultiplyImageColors(CImage& image) {
    // Below 32 bits a pixel has no fourth byte to hold alpha.
    if (image.GetBPP() < 32) return;
    auto* bits = static_cast<std::uint8_t*>(image.GetBits());
    if (!bits) return;
    const int pitch = image.GetPitch();
    for (int y = 0; y < image.GetHeight(); ++y) {
        std::uint8_t* pixel = bits + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < image.GetWidth(); ++x, pixel += 4) {
            const unsigned alpha = pixel[3];
            if (alpha == 255) continue;
            for (int channel = 0; channel < 3; ++channel) {
                // Adding 127 rounds to the nearest: 201 at alpha 128 becomes 101, where plain
                // division would give 100.
                pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
            }
        }
    }
}

}  // namespace ColorUtils

// An amount of 0 keeps the colour and 255 makes it black; 51 takes a channel of 200 to 200 * 204 /
// 255 = 160.
COLORREF DarkenColor(long amount, COLORREF color) {
    // MulDiv's rounding: to the nearest, halves away from zero.
    const auto scale = [amount](int channel) {
        const long long product = static_cast<long long>(channel) * (255 - amount);
        // Integer division truncates towards zero, so the rounding term takes the product's sign,
        // negative for amounts above 255.
        const long long rounded = product >= 0 ? (product + 127) / 255 : (product - 127) / 255;
        return LowByte(static_cast<int>(rounded));
    };
    return RGB(scale(GetRValue(color)), scale(GetGValue(color)), scale(GetBValue(color)));
}

// Weighs a with 7 and b with 3, so the order of the arguments matters: 200 and 100 give 170,
// swapped 130.
COLORREF midColor(COLORREF a, COLORREF b) {
    const auto mix = [](int x, int y) { return LowByte((7 * x + 3 * y) / 10); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}
