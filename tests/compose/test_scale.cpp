// SPDX-License-Identifier: MIT
// The 50 to 950 scale over a sweep of the 8-bit cube: lightness strictly falling, chroma
// tapering away from the base, the hue kept and the base exactly on its nearest step.
#include "colourspaces.h"
#include "luminance.h"
#include "scale.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace prismal;
using namespace prismal::compose;

namespace {

constexpr std::array<double, kScaleSize> kTargets{0.975, 0.935, 0.88,  0.805, 0.715, 0.625,
                                                  0.54,  0.455, 0.375, 0.30,  0.215};

void checkScale(Rgb base)
{
    SCOPED_TRACE(std::to_string(base.red) + "," + std::to_string(base.green) + "," +
                 std::to_string(base.blue));
    const Triple lch = oklchOf(base);
    const Scale s = scale(base);
    ASSERT_LT(s.baseIndex, kScaleSize);
    EXPECT_EQ(s.steps[s.baseIndex].swatch.colour, base);
    EXPECT_TRUE(s.steps[s.baseIndex].swatch.isBase);
    for (std::size_t i = 0; i < kScaleSize; ++i) {
        EXPECT_LE(std::abs(kTargets[s.baseIndex] - lch[0]), std::abs(kTargets[i] - lch[0]));
        const ScaleStep &step = s.steps[i];
        EXPECT_EQ(step.name, kScaleSteps[i]);
        EXPECT_EQ(step.contrastOnWhite, colour::contrastRatio(step.swatch.colour, {255, 255, 255}));
        EXPECT_EQ(step.contrastOnBlack, colour::contrastRatio(step.swatch.colour, {0, 0, 0}));
        EXPECT_DOUBLE_EQ(step.swatch.oklch[2], lch[2]);
        EXPECT_LE(step.swatch.oklch[1], lch[1]);
        if (i == 0) {
            continue;
        }
        // Strictly falling, as asked and as shown.
        EXPECT_LT(step.swatch.oklch[0], s.steps[i - 1].swatch.oklch[0]);
        EXPECT_LT(colour::oklabOfBytes(step.swatch.colour)[0],
                  colour::oklabOfBytes(s.steps[i - 1].swatch.colour)[0]);
        // Chroma grows towards the base and falls after it.
        if (i <= s.baseIndex) {
            EXPECT_GE(step.swatch.oklch[1], s.steps[i - 1].swatch.oklch[1]);
        } else {
            EXPECT_LE(step.swatch.oklch[1], s.steps[i - 1].swatch.oklch[1]);
        }
    }
    EXPECT_EQ(s.grey, lch[1] < kGreyChroma);
}

} // namespace

TEST(Scale, PropertiesHoldAcrossTheCube)
{
    for (int r = 0; r < 256; r += 17) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 17) {
                checkScale({r, g, b});
            }
        }
    }
    // The ends of lightness and the spots between two steps.
    for (const Rgb base :
         std::array<Rgb, 4>{{{255, 255, 255}, {0, 0, 0}, {1, 0, 0}, {254, 255, 255}}}) {
        checkScale(base);
    }
}

TEST(Scale, TheBaseTakesTheStepNearestItsLightness)
{
    // Tailwind's blue-500 sits on 500 and its blue-900 on 900.
    EXPECT_EQ(kScaleSteps[scale({43, 127, 255}).baseIndex], 500);
    EXPECT_EQ(kScaleSteps[scale({255, 255, 255}).baseIndex], 50);
    EXPECT_EQ(kScaleSteps[scale({0, 0, 0}).baseIndex], 950);
    EXPECT_TRUE(scale({128, 128, 128}).grey);
}
