// SPDX-License-Identifier: MIT
// The colour spaces against published values: Ottosson's OKLab test pairs, CSS Color 4's own
// examples, and LittleCMS (transicc) for CIE Lab.
#include "colourspaces.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace prismal;
using namespace prismal::colour;

namespace {

void expectNear(const Triple &actual, const Triple &expected, double tolerance)
{
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

} // namespace

TEST(ColourSpaces, OklabOfXyzMatchesOttossonsTable)
{
    // From the OKLab definition's own table (three decimals): white, and the XYZ unit vectors.
    const struct
    {
        Triple xyz, oklab;
    } cases[] = {
        {{0.950, 1.000, 1.089}, {1.000, 0.000, 0.000}},
        {{1.000, 0.000, 0.000}, {0.450, 1.236, -0.019}},
        {{0.000, 1.000, 0.000}, {0.922, -0.671, 0.263}},
        {{0.000, 0.000, 1.000}, {0.153, -1.415, -0.449}},
    };
    for (const auto &c : cases) {
        expectNear(oklabOfXyzD65(c.xyz), c.oklab, 0.002);
        expectNear(xyzD65OfOklab(c.oklab), c.xyz, 0.01);
    }
}

TEST(ColourSpaces, SrgbColoursMatchPublishedValues)
{
    const Triple red = srgbOfBytes({255, 0, 0});
    // CSS Color 4: sRGB red is oklab(0.62796 0.22486 0.12585), oklch(0.62796 0.25768 29.2339).
    expectNear(oklabOfSrgb(red), {0.62796, 0.22486, 0.12585}, 0.00002);
    expectNear(polarOfRectangular(oklabOfSrgb(red)), {0.62796, 0.25768, 29.2339}, 0.0002);
    // transicc -i '*sRGB' -o '*Lab': red 54.2896 80.8144 69.8897, green (#008000)
    // 46.2782 -47.5547 48.5852. LittleCMS quantises its sRGB primaries, hence the tolerance.
    expectNear(labOfSrgb(red), {54.2896, 80.8144, 69.8897}, 0.02);
    expectNear(labOfSrgb(srgbOfBytes({0, 128, 0})), {46.2782, -47.5547, 48.5852}, 0.02);
    // White is L 100 (1 in OKLab) with no colour; black is 0.
    expectNear(labOfSrgb({1, 1, 1}), {100, 0, 0}, 1e-4);
    expectNear(oklabOfSrgb({1, 1, 1}), {1, 0, 0}, 1e-6);
    expectNear(labOfSrgb({0, 0, 0}), {0, 0, 0}, 1e-9);
    // The D65 white point in XYZ.
    expectNear(xyzD65OfLinearSrgb({1, 1, 1}), {0.3127 / 0.3290, 1.0, 0.3583 / 0.3290}, 1e-9);
}

TEST(ColourSpaces, CylindricalFormsOfOneColour)
{
    // 10,200,5 worked by hand: max 200, min 5, so the hue is 60 * (2 + (5 - 10) / 195),
    // lightness 205 / 510, saturation 195 / 205, whiteness 5 / 255, blackness 55 / 255,
    // HSV saturation 195 / 200 and value 200 / 255.
    const Triple c = srgbOfBytes({10, 200, 5});
    const double hue = 120.0 - 300.0 / 195.0;
    expectNear(hslOfSrgb(c), {hue, 100.0 * 195 / 205, 100.0 * 205 / 510}, 1e-9);
    expectNear(hwbOfSrgb(c), {hue, 100.0 * 5 / 255, 100.0 * 55 / 255}, 1e-9);
    expectNear(hsvOfSrgb(c), {hue, 100.0 * 195 / 200, 100.0 * 200 / 255}, 1e-9);
    expectNear(srgbOfHsl(hslOfSrgb(c)), c, 1e-12);
    expectNear(srgbOfHwb(hwbOfSrgb(c)), c, 1e-12);
    expectNear(srgbOfHsv(hsvOfSrgb(c)), c, 1e-12);
    // CSS Color 4's examples: hsl(120 100% 25%) is green (#008000), hwb with whiteness and
    // blackness summing past 100% is a grey of their ratio.
    expectNear(srgbOfHsl({120, 100, 25}), {0, 0.5, 0}, 1e-12);
    expectNear(srgbOfHwb({0, 60, 60}), {0.5, 0.5, 0.5}, 1e-12);
    // Hues of every sign and size land in [0, 360).
    EXPECT_DOUBLE_EQ(normalisedHue(-30), 330);
    EXPECT_DOUBLE_EQ(normalisedHue(720), 0);
    EXPECT_DOUBLE_EQ(normalisedHue(-1e-20), 0);
}

TEST(ColourSpaces, ChainsInvertEachOther)
{
    // Display P3 shares sRGB's white: its greys are sRGB's greys.
    const Triple grey = xyzD65OfLinearP3(linearOfSrgb({0.5, 0.5, 0.5}));
    expectNear(srgbOfLinear(linearSrgbOfXyzD65(grey)), {0.5, 0.5, 0.5}, 1e-6);
    for (const Rgb rgb : {Rgb{10, 200, 5}, Rgb{255, 255, 0}, Rgb{1, 2, 3}, Rgb{0, 0, 255}}) {
        const Triple c = srgbOfBytes(rgb);
        expectNear(srgbOfLab(labOfSrgb(c)), c, 1e-9);
        expectNear(srgbOfOklab(oklabOfSrgb(c)), c, 1e-9);
        expectNear(xyzD65OfXyzD50(xyzD50OfXyzD65(c)), c, 1e-9);
        EXPECT_EQ(bytesOfSrgb(c), rgb);
    }
    // Out of range and not a number: clipped, never undefined.
    EXPECT_EQ(bytesOfSrgb({-0.5, 1.5, std::nan("")}), (Rgb{0, 255, 0}));
    EXPECT_EQ(bytesOfSrgb({127.5 / 255, 0, 0}), (Rgb{128, 0, 0}));
}
