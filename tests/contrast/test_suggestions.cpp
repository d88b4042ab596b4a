// SPDX-License-Identifier: MIT
// The exact-nearest promise: every suggestion truly passes, and a search of the whole 8-bit
// cube (deltaE OK) or a fine walk of the lightness ray finds nothing nearer that passes.
#include "colourspaces.h"
#include "contrast.h"
#include "gamutmap.h"
#include "suggestions.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace prismal;
using namespace prismal::contrast;

namespace {

PackedColour packed(Rgb c)
{
    return PackColour(c.red, c.green, c.blue);
}

constexpr std::array<double, 3> kThresholds{3.0, 4.5, 7.0};

struct Pair
{
    const char *name;
    Rgb text, background;
};

std::ostream &operator<<(std::ostream &out, const Pair &p)
{
    return out << p.name;
}

// The nearest passing colour for each threshold, by visiting every colour.
std::array<double, 3> bruteNearest(Rgb moving, Rgb fixed)
{
    std::array<std::array<double, 256>, 3> share{};
    for (int v = 0; v < 256; ++v) {
        const auto i = static_cast<std::size_t>(v);
        share[0][i] = relativeLuminance(PackColour(v, 0, 0));
        share[1][i] = relativeLuminance(PackColour(0, v, 0));
        share[2][i] = relativeLuminance(PackColour(0, 0, v));
    }
    const double fixedLuminance = relativeLuminance(packed(fixed));
    const colour::Triple target = colour::oklabOfBytes(moving);
    std::array<double, 3> best{};
    best.fill(std::numeric_limits<double>::infinity());
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                const double y = share[0][static_cast<std::size_t>(r)] +
                                 share[1][static_cast<std::size_t>(g)] +
                                 share[2][static_cast<std::size_t>(b)];
                const double ratio =
                    (std::max(y, fixedLuminance) + 0.05) / (std::min(y, fixedLuminance) + 0.05);
                if (ratio < kThresholds[0])
                    continue;
                const double d = colour::deltaEOk(colour::oklabOfBytes({r, g, b}), target);
                for (std::size_t t = 0; t < kThresholds.size(); ++t)
                    if (ratio >= kThresholds[t])
                        best[t] = std::min(best[t], d);
            }
        }
    }
    return best;
}

// The lightness change to the first passing colour of the ray, walked in fine steps both ways.
constexpr double kStep = 1e-4;

double walkedLightness(Rgb moving, Rgb fixed, double threshold)
{
    const colour::Triple lch = colour::polarOfRectangular(colour::oklabOfBytes(moving));
    const auto passes = [&](double lightness) {
        const colour::Triple at{lightness, lch[1], lch[2]};
        const Rgb c = colour::bytesOfSrgb(
            colour::mapIntoSrgb(colour::srgbOfOklab(colour::rectangularOfPolar(at))).srgb);
        return contrastRatio(packed(c), packed(fixed)) >= threshold;
    };
    for (double d = 0.0; d <= 1.0 + kStep; d += kStep) {
        if ((lch[0] + d <= 1.0 && passes(lch[0] + d)) || (lch[0] - d >= 0.0 && passes(lch[0] - d)))
            return d;
    }
    return std::numeric_limits<double>::infinity();
}

class NearestPassing : public testing::TestWithParam<Pair>
{
};

TEST_P(NearestPassing, NothingNearerPassesOnEitherSide)
{
    const Pair &pair = GetParam();
    for (const bool textMoves : {true, false}) {
        const Rgb moving = textMoves ? pair.text : pair.background;
        const Rgb fixed = textMoves ? pair.background : pair.text;
        SCOPED_TRACE(textMoves ? "the text changes" : "the background changes");
        const std::array<double, 3> brute = bruteNearest(moving, fixed);
        for (std::size_t t = 0; t < kThresholds.size(); ++t) {
            const double threshold = kThresholds[t];
            SCOPED_TRACE(testing::Message() << "threshold " << threshold);
            const std::optional<Found> nearest = nearestPassing(moving, fixed, threshold);
            const std::optional<Found> lightness = lightnessPassing(moving, fixed, threshold);
            if (std::isinf(brute[t])) {
                EXPECT_FALSE(nearest) << "offered where nothing passes";
                EXPECT_FALSE(lightness) << "offered where nothing passes";
                continue;
            }
            ASSERT_TRUE(nearest);
            EXPECT_GE(contrastRatio(packed(nearest->colour), packed(fixed)), threshold);
            EXPECT_DOUBLE_EQ(nearest->distance, brute[t]);
            EXPECT_DOUBLE_EQ(colour::deltaEOk(colour::oklabOfBytes(nearest->colour),
                                              colour::oklabOfBytes(moving)),
                             nearest->distance);

            ASSERT_TRUE(lightness);
            EXPECT_GE(contrastRatio(packed(lightness->colour), packed(fixed)), threshold);
            const double walked = walkedLightness(moving, fixed, threshold);
            EXPECT_LE(lightness->distance, walked + 1e-12);
            EXPECT_GT(lightness->distance, walked - kStep);
        }
    }
}

// Greys, colours, a pair that fails narrowly, one that cannot reach AAA either way, equal
// colours, and the cube's corners.
INSTANTIATE_TEST_SUITE_P(
    Pairs, NearestPassing,
    testing::Values(Pair{"GreyOnWhite", {0x77, 0x77, 0x77}, {255, 255, 255}},
                    Pair{"EqualMidGreys", {0x80, 0x80, 0x80}, {0x80, 0x80, 0x80}},
                    Pair{"RedOnBlue", {255, 0, 0}, {0, 0, 255}},
                    Pair{"BlueOnLighterBlue", {0x33, 0x66, 0xCC}, {0x66, 0x99, 0xFF}},
                    Pair{"OrangeOnWhite", {0xFF, 0x88, 0x00}, {255, 255, 255}},
                    Pair{"NearBlackOnBlack", {0x20, 0x20, 0x20}, {0, 0, 0}},
                    Pair{"GreenOnPurple", {0x2E, 0x8B, 0x57}, {0x80, 0x40, 0x90}},
                    Pair{"WhiteOnWhite", {255, 255, 255}, {255, 255, 255}}),
    [](const testing::TestParamInfo<Pair> &pair) { return std::string(pair.param.name); });

TEST(Suggestions, EveryFailingLevelBothSidesBothMethods)
{
    // #777777 on white fails AA and AAA normal text and AAA large text.
    const std::vector<Suggestion> all = suggest({0x77, 0x77, 0x77}, {255, 255, 255});
    ASSERT_EQ(all.size(), 3u * 2u * 2u);
    EXPECT_EQ(all[0].level, Level::AA);
    EXPECT_EQ(all[0].change, Side::Text);
    EXPECT_EQ(all[0].method, Method::Lightness);
    EXPECT_EQ(all[0].colour, (Rgb{0x76, 0x76, 0x76}));
    EXPECT_EQ(all[1].method, Method::Nearest);
    EXPECT_EQ(all[1].colour, (Rgb{0x77, 0x76, 0x76})) << "nearer by deltaE OK than #767676";
    EXPECT_EQ(all[2].change, Side::Background);
    EXPECT_EQ(all[2].colour, (Rgb{6, 6, 6}))
        << "white cannot get lighter: only a near black passes";
    for (const Suggestion &s : all) {
        if (s.level == Level::AAA && s.change == Side::Background)
            EXPECT_FALSE(s.colour) << "black reaches only 4.68:1 against #777777";
        else
            EXPECT_TRUE(s.colour && reaches(s.ratio, s.level));
    }
    EXPECT_EQ(all[4].level, Level::AAA);
    EXPECT_EQ(all[8].level, Level::AAALarge);

    EXPECT_TRUE(suggest({0, 0, 0}, {255, 255, 255}).empty()) << "21:1 passes everything";
    const std::vector<Suggestion> one = suggest({0x80, 0x80, 0x80}, {0x80, 0x80, 0x80}, Level::AAA);
    ASSERT_EQ(one.size(), 4u);
    for (const Suggestion &s : one)
        EXPECT_FALSE(s.colour) << "mid grey reaches 7:1 against neither black nor white";
}

TEST(Suggestions, TheLuminanceTableIsTheEngines)
{
    // The search and the brute force above sum each channel's share of the luminance: that
    // must be relativeLuminance() itself, to the last bit.
    std::mt19937 random(29);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 20000; ++i) {
        const int r = byte(random), g = byte(random), b = byte(random);
        EXPECT_EQ(relativeLuminance(PackColour(r, 0, 0)) + relativeLuminance(PackColour(0, g, 0)) +
                      relativeLuminance(PackColour(0, 0, b)),
                  relativeLuminance(PackColour(r, g, b)));
    }
}

} // namespace
