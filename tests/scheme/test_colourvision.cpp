// SPDX-License-Identifier: MIT
// The colour-vision simulation against values worked out separately from the papers' inputs
// (tests/scheme/derive_vision.py: the display's RGB-to-XYZ matrix, the cone fundamentals and
// the anchors' colour-matching values, not the program's constants).
#include "colourvision.h"

#include <gtest/gtest.h>

using namespace prismal;

namespace {

TEST(ColourVision, BlackAndWhiteStayFixed)
{
    for (const Vision vision : {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                Vision::Tritanopia, Vision::Greyscale}) {
        SCOPED_TRACE(static_cast<int>(vision));
        EXPECT_EQ(simulateVision(vision, kBlack), kBlack);
        EXPECT_EQ(simulateVision(vision, kWhite), kWhite);
        // Greys lie on the neutral axis, which every deficiency keeps.
        EXPECT_EQ(simulateVision(vision, PackColour(119, 119, 119)), PackColour(119, 119, 119));
    }
}

TEST(ColourVision, PureRedInLinearLight)
{
    struct Case
    {
        Vision vision;
        LinearRgb want;
    };
    const Case cases[] = {
        {Vision::Protanopia, {0.112383, 0.112383, 0.004006}},
        {Vision::Deuteranopia, {0.292750, 0.292750, -0.022337}},
        {Vision::Tritanopia, {1.013470, -0.013111, 0.080033}},
        {Vision::Greyscale, {0.2126, 0.2126, 0.2126}},
        {Vision::Normal, {1.0, 0.0, 0.0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.vision));
        const LinearRgb got = simulateLinear(c.vision, {1.0, 0.0, 0.0});
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], c.want[i], 2e-6) << "channel " << i;
    }
}

TEST(ColourVision, SimulatedColours)
{
    struct Case
    {
        Vision vision;
        Rgb in, want;
    };
    const Case cases[] = {
        {Vision::Protanopia, {255, 0, 0}, {94, 94, 13}},
        {Vision::Protanopia, {0, 255, 0}, {242, 242, 0}},
        {Vision::Protanopia, {0, 0, 255}, {0, 0, 255}},
        {Vision::Protanopia, {255, 255, 0}, {255, 255, 0}},
        {Vision::Protanopia, {51, 102, 153}, {98, 98, 153}},
        {Vision::Deuteranopia, {255, 0, 0}, {147, 147, 0}},
        {Vision::Deuteranopia, {0, 255, 0}, {219, 219, 41}},
        {Vision::Deuteranopia, {0, 128, 0}, {109, 109, 15}},
        {Vision::Deuteranopia, {51, 102, 153}, {91, 91, 153}},
        {Vision::Tritanopia, {255, 0, 0}, {255, 0, 80}},
        {Vision::Tritanopia, {0, 255, 0}, {122, 233, 255}},
        {Vision::Tritanopia, {0, 0, 255}, {0, 98, 138}},
        {Vision::Tritanopia, {51, 102, 153}, {35, 108, 129}},
        {Vision::Greyscale, {255, 0, 0}, {127, 127, 127}},
        {Vision::Greyscale, {0, 0, 255}, {76, 76, 76}},
        {Vision::Greyscale, {51, 102, 153}, {99, 99, 99}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.vision) << ": " << c.in.red << ','
                                        << c.in.green << ',' << c.in.blue);
        const Rgb got =
            SplitColour(simulateVision(c.vision, PackColour(c.in.red, c.in.green, c.in.blue)));
        // The papers' published coefficients carry six figures: one step of 255 either way.
        EXPECT_NEAR(got.red, c.want.red, 1);
        EXPECT_NEAR(got.green, c.want.green, 1);
        EXPECT_NEAR(got.blue, c.want.blue, 1);
    }
}

TEST(ColourVision, LinearRoundTrip)
{
    for (int v = 0; v < 256; ++v) {
        const PackedColour colour = PackColour(v, 255 - v, v / 2);
        EXPECT_EQ(encodeSrgb(linearise(colour)), colour) << v;
    }
    EXPECT_EQ(encodeSrgb({-0.5, 1.5, 0.0}), PackColour(0, 255, 0)) << "out of range is clamped";
}

} // namespace
