// SPDX-License-Identifier: MIT
// Harmonies as exact properties: the base first and itself, every other swatch a turn of the
// base's hue at its lightness and chroma (or a step of lightness at its hue), in sRGB.
#include "colourspaces.h"
#include "harmony.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace prismal;
using namespace prismal::compose;

namespace {

// The swatches each rule makes after the base: a turn of the hue, and whether the lightness
// is stepped as well.
struct Turn
{
    double hue;
    bool stepped;
};

struct Expected
{
    Rule rule;
    std::array<Turn, 4> turns;
};

const std::array<Expected, 6> kTurns{{
    {Rule::Complementary, {{{180, false}, {0, true}, {0, true}, {180, true}}}},
    {Rule::Analogous, {{{-60, false}, {-30, false}, {30, false}, {60, false}}}},
    {Rule::SplitComplementary, {{{150, false}, {-150, false}, {0, true}, {0, true}}}},
    {Rule::Triadic, {{{120, false}, {240, false}, {0, true}, {0, true}}}},
    {Rule::Tetradic, {{{90, false}, {180, false}, {270, false}, {0, true}}}},
    {Rule::Compound, {{{30, false}, {150, false}, {180, false}, {210, false}}}},
}};

const std::array<Rgb, 6> kBases{{
    {255, 0, 0},
    {30, 90, 200},
    {20, 80, 30},
    {250, 220, 230},
    {0, 255, 255},
    {128, 100, 4},
}};

double hueDistance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

} // namespace

TEST(Harmony, RotationsTurnTheHueAtTheBasesLightnessAndChroma)
{
    for (const Rgb base : kBases) {
        const Triple lch = oklchOf(base);
        for (const Expected &expected : kTurns) {
            SCOPED_TRACE(std::string(infoOf(expected.rule).name) + " of " +
                         std::to_string(base.red) + "," + std::to_string(base.green) + "," +
                         std::to_string(base.blue));
            const Harmony h = harmony(expected.rule, base);
            ASSERT_EQ(h.swatches.size(), kHarmonySize);
            EXPECT_FALSE(h.grey);
            EXPECT_TRUE(h.swatches[0].isBase);
            EXPECT_EQ(h.swatches[0].colour, base);
            for (std::size_t i = 0; i < 4; ++i) {
                const Swatch &s = h.swatches[i + 1];
                EXPECT_FALSE(s.isBase);
                EXPECT_DOUBLE_EQ(s.oklch[1], lch[1]);
                const Turn &turn = expected.turns[i];
                EXPECT_LT(hueDistance(s.oklch[2], lch[2] + turn.hue), 0.01);
                if (turn.stepped) {
                    // Near an end of lightness both partners go the way there is room.
                    const double step = std::abs(s.oklch[0] - lch[0]);
                    EXPECT_TRUE(std::abs(step - 0.15) < 1e-9 || std::abs(step - 0.30) < 1e-9)
                        << step;
                    EXPECT_GE(s.oklch[0], 0.0);
                    EXPECT_LE(s.oklch[0], 1.0 + 1e-9);
                } else {
                    EXPECT_DOUBLE_EQ(s.oklch[0], lch[0]);
                }
                // What is shown is the asked colour wherever sRGB holds it.
                if (!s.mapped) {
                    EXPECT_LT(colour::deltaEOk(colour::oklabOfBytes(s.colour),
                                               colour::rectangularOfPolar(s.oklch)),
                              0.01);
                }
            }
        }
    }
}

TEST(Harmony, ARuleOutsideSrgbIsMappedAndMarked)
{
    // Cyan's complement at cyan's chroma is a red far beyond sRGB.
    const Harmony h = harmony(Rule::Complementary, {0, 255, 255});
    EXPECT_TRUE(h.swatches[1].mapped);
    EXPECT_FALSE(h.swatches[0].mapped);
}

TEST(Harmony, MonochromaticAndShadesKeepTheHueAndStepTheLightness)
{
    for (const Rgb base : std::array<Rgb, 5>{
             {{255, 0, 0}, {250, 250, 255}, {5, 5, 20}, {255, 255, 255}, {0, 0, 0}}}) {
        const Triple lch = oklchOf(base);
        const Harmony mono = harmony(Rule::Monochromatic, base);
        std::vector<double> lightness;
        for (const Swatch &s : mono.swatches) {
            EXPECT_LT(hueDistance(s.oklch[2], lch[2]), 0.01);
            EXPECT_DOUBLE_EQ(s.oklch[1], lch[1]);
            EXPECT_GE(s.oklch[0], 0.0);
            EXPECT_LE(s.oklch[0], 1.0 + 1e-9);
            lightness.push_back(s.oklch[0]);
        }
        std::sort(lightness.begin(), lightness.end());
        for (std::size_t i = 1; i < lightness.size(); ++i) {
            EXPECT_NEAR(lightness[i] - lightness[i - 1], 0.12, 1e-9);
        }

        const Harmony shades = harmony(Rule::Shades, base);
        for (std::size_t i = 1; i < kHarmonySize; ++i) {
            EXPECT_LT(shades.swatches[i].oklch[0], shades.swatches[i - 1].oklch[0] + 1e-12);
            EXPECT_NEAR(shades.swatches[i].oklch[0], lch[0] * (1.0 - static_cast<double>(i) / 5.0),
                        1e-9);
        }
    }
}

TEST(Harmony, AGreysTurnsAreGreysOfItsLightness)
{
    const Harmony h = harmony(Rule::Triadic, {128, 128, 128});
    EXPECT_TRUE(h.grey);
    EXPECT_EQ(h.swatches[1].colour, (Rgb{128, 128, 128}));
    EXPECT_EQ(h.swatches[2].colour, (Rgb{128, 128, 128}));
    for (const Swatch &s : harmony(Rule::Monochromatic, {128, 128, 128}).swatches) {
        EXPECT_EQ(s.colour.red, s.colour.green);
        EXPECT_EQ(s.colour.green, s.colour.blue);
    }
    EXPECT_FALSE(harmony(Rule::Triadic, {128, 128, 129}).grey);
}

TEST(Harmony, RulesByName)
{
    for (const RuleInfo &info : rules()) {
        EXPECT_EQ(ruleNamed(info.name), info.rule);
        EXPECT_EQ(&infoOf(info.rule), &info);
    }
    EXPECT_FALSE(ruleNamed("Triadic"));
    EXPECT_FALSE(ruleNamed(""));
    EXPECT_EQ(ruleNames(), "complementary, analogous, split-complementary, triadic, tetradic, "
                           "compound, monochromatic or shades");
}
