// The colour functions: HLS conversion, gradient and brightness steps,
// premultiplying image pixels, darkened and mixed colours.
#include <tresk/controls/imaging/ColorUtils.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <tresk/platform/ui/gdi/Image.h>

namespace {

// Pins down the colour arithmetic with worked numbers. Conversions, gradients and brightness
// changes are tables of plain structs run through parameterised tests, while the remaining
// functions are called directly. Hue is in degrees, luminance and saturation run from 0 to 1, and
// these floats are compared with a small tolerance. Most colour results are compared exactly, so a
// change from truncating to rounding would fail; the round trip through HLS allows one step per
// channel.
struct HlsCase {
    const char* name;
    COLORREF color;
    float hue;
    float luminance;
    float saturation;
};

class ToHlsTest : public testing::TestWithParam<HlsCase> {};

TEST_P(ToHlsTest, GivesHueLuminanceAndSaturation) {
    const HlsCase& c = GetParam();
    const ColorUtils::tHLS hls = ColorUtils::ToHLS(c.color);
    EXPECT_NEAR(hls.hue, c.hue, 1e-3);
    EXPECT_NEAR(hls.luminance, c.luminance, 1e-3);
    EXPECT_NEAR(hls.saturation, c.saturation, 1e-3);
}

// Luminance is (max + min) / 510. For PaleBlue that is (247 + 204) / 510, the saturation is 43 /
// (510 - 451) = 43/59, and the hue is 240 + 60 * (204 - 228) / 43 = 206.51. Each row's name
// becomes part of the test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Colors, ToHlsTest,
                         testing::Values(HlsCase{"White", RGB(255, 255, 255), 0, 1, 0},
                                         HlsCase{"Blue", RGB(0, 0, 255), 240, 0.5f, 1},
                                         HlsCase{"Green", RGB(0, 255, 0), 120, 0.5f, 1},
                                         // A red's full turn counts as hue 0, as greys have.
                                         HlsCase{"Red", RGB(255, 0, 0), 0, 0.5f, 1},
                                         HlsCase{"DarkCyan", RGB(0, 100, 100), 180, 100.0f / 510, 1},
                                         // Above half luminance the saturation's divisor changes.
                                         HlsCase{"PaleBlue", RGB(204, 228, 247), 206.5116f, 451.0f / 510,
                                                 43.0f / 59}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(ColorUtils, ToRgbGivesTheColorBackWithinATruncation) {
    for (const COLORREF color : {RGB(204, 228, 247), RGB(0, 84, 153), RGB(173, 173, 173), RGB(255, 0, 0),
                                 RGB(12, 200, 99), RGB(250, 250, 250)}) {
        const COLORREF back = ColorUtils::ToRGB(ColorUtils::ToHLS(color));
        // The byte values are promoted to int before the subtraction, so a difference of -1 stays
        // -1 and does not wrap.
        EXPECT_LE(std::abs(GetRValue(back) - GetRValue(color)), 1) << std::hex << color;
        EXPECT_LE(std::abs(GetGValue(back) - GetGValue(color)), 1) << std::hex << color;
        EXPECT_LE(std::abs(GetBValue(back) - GetBValue(color)), 1) << std::hex << color;
    }
    // Hue 30 is halfway up the ramp from 0 to 60: 0.2 + 0.6 * 30 / 60 = 0.5, which truncates to
    // 127.
    EXPECT_EQ(ColorUtils::ToRGB1(0.2f, 0.8f, 30), static_cast<unsigned char>(0.5f * 255));
    // 400 is 40 (0.6), -30 is 330 (the lower value).
    EXPECT_EQ(ColorUtils::ToRGB1(0.2f, 0.8f, 400), 153);
    EXPECT_EQ(ColorUtils::ToRGB1(0.2f, 0.8f, -30), 51);
    // Between 180 and 240 the value falls again: 0.2 + 0.6 * (240 - 200) / 60 = 0.6, which gives
    // 153.
    EXPECT_EQ(ColorUtils::ToRGB1(0.2f, 0.8f, 200), 153);
}

// One step from one colour to another, where f is the fraction of the way: 0 gives `from` and 1
// gives `to`.
struct GradientCase {
    const char* name;
    COLORREF from;
    COLORREF to;
    float f;
    COLORREF expected;
};

class GradientTest : public testing::TestWithParam<GradientCase> {};

TEST_P(GradientTest, StepsBetweenTwoColors) {
    const GradientCase& c = GetParam();
    EXPECT_EQ(ColorUtils::CalcGradientColor(c.from, c.to, c.f), c.expected);
}

// The path depends on the hues: two equal hues step the luminance, others step each channel. In
// DownwardTruncates blue changes by -64.5, cut to -64, so 215 becomes 151; rounding down would
// give 150.
INSTANTIATE_TEST_SUITE_P(
    Colors, GradientTest,
    testing::Values(
        // Both hues 0: a grey of the luminance halfway, 0.25 of 255.
        GradientCase{"RedToBlackIsGrey", RGB(255, 0, 0), RGB(0, 0, 0), 0.5f, RGB(63, 63, 63)},
        GradientCase{"BlueToWhiteByChannel", RGB(0, 0, 255), RGB(255, 255, 255), 0.5f, RGB(127, 127, 255)},
        GradientCase{"FractionZeroIsFrom", RGB(0, 84, 153), RGB(240, 240, 240), 0.0f, RGB(0, 84, 153)},
        GradientCase{"FractionOneIsTo", RGB(0, 84, 153), RGB(240, 240, 240), 1.0f, RGB(240, 240, 240)},
        // Differences are truncated toward zero, also when they are negative.
        GradientCase{"DownwardTruncates", RGB(0, 120, 215), RGB(0, 0, 0), 0.3f, RGB(0, 84, 151)}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

// Here f is a factor on one colour's brightness, not a fraction between two: above 1 brightens,
// below 1 darkens.
struct BrightnessCase {
    const char* name;
    COLORREF color;
    float f;
    COLORREF expected;
};

class BrightnessTest : public testing::TestWithParam<BrightnessCase> {};

TEST_P(BrightnessTest, ChangesBrightness) {
    const BrightnessCase& c = GetParam();
    EXPECT_EQ(ColorUtils::CalcGradientColor(c.color, c.f), c.expected);
}

// Within range each channel is multiplied and truncated: 153 * 1.5 = 229.5 gives 229. RedBrighter
// raises the luminance from 0.5 to 0.6 at full saturation, so the lower channels become 0.2 * 255
// = 51 while red stays at 255.
INSTANTIATE_TEST_SUITE_P(
    Colors, BrightnessTest,
    testing::Values(
        // 244, 273, 296 scaled by 255/296 keep their ratio; the brightest reaches about 255.
        BrightnessCase{"OverflowKeepsRatio", RGB(204, 228, 247), 1.2f, RGB(210, 235, 255)},
        BrightnessCase{"BrighterWithinRange", RGB(0, 84, 153), 1.5f, RGB(0, 126, 229)},
        BrightnessCase{"Darker", RGB(0, 120, 215), 0.5f, RGB(0, 60, 107)},
        // Greys and reds step their luminance: 100/255 halved is 50.
        BrightnessCase{"GreyDarker", RGB(100, 100, 100), 0.5f, RGB(50, 50, 50)},
        BrightnessCase{"RedBrighter", RGB(255, 0, 0), 1.2f, RGB(255, 51, 51)},
        // A luminance beyond 1 stays white instead of wrapping to dark grey.
        BrightnessCase{"LightGreyToWhite", RGB(240, 240, 240), 1.2f, RGB(255, 255, 255)}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(ColorUtils, DarkenAndMixChannels) {
    // Each channel is scaled by (255 - amount) / 255, so 30 turns 255 into 225. An amount of 0
    // keeps the colour and 255 gives black.
    EXPECT_EQ(DarkenColor(30, RGB(255, 255, 255)), RGB(225, 225, 225));
    // 88.2 rounds down, 0.88 and 1.76 round up.
    EXPECT_EQ(DarkenColor(30, RGB(100, 1, 2)), RGB(88, 1, 2));
    EXPECT_EQ(DarkenColor(0, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(DarkenColor(255, RGB(10, 20, 30)), RGB(0, 0, 0));
    // The first colour weighs 70 percent and the second 30, so the order of arguments matters: 0.7
    // * 10 + 0.3 * 200 = 67, and 178.5 is cut to 178.
    EXPECT_EQ(midColor(RGB(255, 255, 255), RGB(0, 0, 0)), RGB(178, 178, 178));
    EXPECT_EQ(midColor(RGB(10, 20, 30), RGB(200, 100, 0)), RGB(67, 44, 21));
    // The top byte of the input does not reach the result.
    EXPECT_EQ(midColor(0xFF000000 | RGB(10, 20, 30), RGB(10, 20, 30)), RGB(10, 20, 30));
}

std::uint8_t* Pixel(CImage& image, int x, int y) {
    // GetPitch is the signed distance between rows in bytes, so this also works for an image
    // stored bottom-up. The factor 4 suits 32-bit pixels; the 24-bit image below is only addressed
    // at (0, 0), where it has no effect.
    return static_cast<std::uint8_t*>(image.GetBits()) + y * image.GetPitch() + x * 4;
}

TEST(ColorUtils, PremultipliesOnlyTranslucentPixelsOfThirtyTwoBitImages) {
    CImage image;
    ASSERT_TRUE(image.Create(3, 1, 32, CImage::createAlphaChannel));
    // Bytes are in the order blue, green, red, alpha. The three pixels are translucent, opaque and
    // fully transparent: the second must stay as it is, the third must lose its colour.
    const std::uint8_t pixels[3][4] = {{200, 100, 50, 128}, {10, 20, 30, 255}, {255, 255, 255, 0}};
    for (int x = 0; x < 3; ++x) std::memcpy(Pixel(image, x, 0), pixels[x], 4);
    ColorUtils::PreMultiplyImageColors(image);
    // (colour * alpha + 127) / 255: 25727/255, 12927/255, 6527/255.
    const std::uint8_t expected[3][4] = {{100, 50, 25, 128}, {10, 20, 30, 255}, {0, 0, 0, 0}};
    for (int x = 0; x < 3; ++x) EXPECT_EQ(std::memcmp(Pixel(image, x, 0), expected[x], 4), 0) << "pixel " << x;

    CImage opaque;
    ASSERT_TRUE(opaque.Create(2, 1, 24));
    ASSERT_EQ(opaque.GetBPP(), 24);
    // The fourth byte is 128 here too, but a 24-bit image has no alpha, so the function must leave
    // the bytes alone.
    std::memcpy(Pixel(opaque, 0, 0), pixels[0], 4);
    ColorUtils::PreMultiplyImageColors(opaque);
    EXPECT_EQ(std::memcmp(Pixel(opaque, 0, 0), pixels[0], 4), 0);

    // An image that was never created has no bits to walk through, and the call must neither fail
    // nor create any.
    CImage none;
    ColorUtils::PreMultiplyImageColors(none);
    EXPECT_EQ(none.GetBits(), nullptr);
}

}  // namespace
