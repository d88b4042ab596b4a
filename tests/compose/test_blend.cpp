// SPDX-License-Identifier: MIT
// Blends are color-mix(): each step equals what the CSS parser gives for the same mix, and
// the worked examples of CSS Color 5 come out as that module works them.
#include "blend.h"
#include "codeliteral.h"
#include "hextext.h"

#include <gtest/gtest.h>

using namespace prismal;
using namespace prismal::compose;

namespace {

Rgb parsed(const std::string &text)
{
    const formats::CssParse p = formats::parseColourText(text);
    EXPECT_TRUE(p.colour) << text << ": " << p.reason();
    return p.colour ? p.colour->rgb : Rgb{};
}

std::string css(Rgb c)
{
    return "rgb(" + std::to_string(c.red) + " " + std::to_string(c.green) + " " +
           std::to_string(c.blue) + ")";
}

} // namespace

TEST(Blend, EveryStepIsColorMixInTheSameSpace)
{
    const std::array<std::pair<Rgb, Rgb>, 4> pairs{{
        {{255, 0, 0}, {0, 0, 255}},
        {{0, 0, 0}, {255, 255, 255}},
        {{250, 200, 20}, {10, 120, 90}},
        {{128, 128, 128}, {200, 30, 160}}, // a grey's hue is missing and taken from the other
    }};
    for (const BlendSpaceInfo &space : blendSpaces()) {
        for (const auto &[a, b] : pairs) {
            for (const std::size_t steps :
                 {std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{64}}) {
                const std::vector<BlendStep> blended = blend(a, b, steps, space.space);
                ASSERT_EQ(blended.size(), steps);
                for (std::size_t i = 0; i < steps; ++i) {
                    // The share exactly as CSS would be given it, not a rounded decimal.
                    const std::string text = "color-mix(in " + std::string(space.name) + ", " +
                                             css(a) + ", " + css(b) + " calc(100% * " +
                                             std::to_string(i) + " / " + std::to_string(steps - 1) +
                                             "))";
                    EXPECT_EQ(blended[i].colour, parsed(text)) << text;
                }
                EXPECT_EQ(blended.front().colour, a) << space.name;
                EXPECT_EQ(blended.back().colour, b) << space.name;
            }
        }
    }
}

TEST(Blend, TheSpecificationsWorkedExamples)
{
    struct Case
    {
        const char *space;
        Rgb a, b;
        std::size_t steps, index;
        Rgb expected;
    };
    // color-mix(in srgb, red 30%, blue) is rgb(77 0 179); the halves of black and white are
    // the greys each space puts in the middle.
    const std::array<Case, 5> cases{{
        {"srgb", {255, 0, 0}, {0, 0, 255}, 3, 1, {128, 0, 128}},
        {"srgb", {255, 0, 0}, {0, 0, 255}, 11, 7, {77, 0, 179}},
        {"srgb-linear", {0, 0, 0}, {255, 255, 255}, 3, 1, {188, 188, 188}},
        {"lab", {0, 0, 0}, {255, 255, 255}, 3, 1, {119, 119, 119}},
        {"oklab", {0, 0, 0}, {255, 255, 255}, 3, 1, {99, 99, 99}},
    }};
    for (const Case &c : cases) {
        const auto space = blendSpaceNamed(c.space);
        ASSERT_TRUE(space);
        EXPECT_EQ(blend(c.a, c.b, c.steps, *space)[c.index].colour, c.expected) << c.space;
    }
    // In OKLCH the shorter way round: red to blue goes through purple, not green.
    const Rgb middle = blend({255, 0, 0}, {0, 0, 255}, 3, formats::CssSpace::Oklch)[1].colour;
    EXPECT_GT(middle.red, middle.green);
    EXPECT_GT(middle.blue, middle.green);
}

TEST(Blend, StepsAreKeptWithinTheirBoundsAndSpacesByName)
{
    EXPECT_EQ(blend({0, 0, 0}, {255, 255, 255}, 0, formats::CssSpace::Srgb).size(), 2u);
    EXPECT_EQ(blend({0, 0, 0}, {255, 255, 255}, 1000, formats::CssSpace::Srgb).size(), 64u);
    EXPECT_FALSE(blendSpaceNamed("hsl"));
    EXPECT_EQ(blendSpaceNames(), "srgb, srgb-linear, oklab, oklch or lab");
}
