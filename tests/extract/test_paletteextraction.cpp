// SPDX-License-Identifier: MIT
// The palette of an image: synthetic images whose clusters are known, the promise that one
// image gives one palette, and the edges (few colours, transparency, near-duplicates).
#include "paletteextraction.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace prismal;
using namespace prismal::extract;

namespace {

constexpr std::uint32_t argb(int r, int g, int b, int a = 255)
{
    return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) |
           std::uint32_t(b);
}

// A deterministic stand-in for noise.
struct Noise
{
    std::uint32_t state = 12345;
    int next(int spread)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(2 * spread + 1)) -
               spread;
    }
};

struct Group
{
    Rgb centre;
    int pixels;
};

// Each group's pixels spread evenly around its centre: c - d, c, c + d on every channel, so
// that their mean is the centre itself.
std::vector<std::uint32_t> imageOf(const std::vector<Group> &groups, int d)
{
    std::vector<std::uint32_t> pixels;
    for (const Group &group : groups)
        for (int i = 0; i < group.pixels; ++i) {
            const int step = (i % 3 - 1) * d;
            pixels.push_back(
                argb(group.centre.red + step, group.centre.green - step, group.centre.blue + step));
        }
    return pixels;
}

TEST(PaletteExtraction, ClustersOfKnownCentresGiveThoseCentresWithTheirShares)
{
    const std::vector<Group> groups{{{200, 40, 40}, 3000},
                                    {{30, 90, 200}, 4000},
                                    {{240, 230, 120}, 2000},
                                    {{20, 20, 24}, 1000}};
    const Extraction got = extractPalette(imageOf(groups, 3), 4);
    ASSERT_EQ(got.swatches.size(), 4u);
    EXPECT_EQ(got.counted, 10000u);
    // Ordered by how much of the image they cover.
    const std::vector<std::pair<Rgb, double>> want{
        {{30, 90, 200}, 0.4}, {{200, 40, 40}, 0.3}, {{240, 230, 120}, 0.2}, {{20, 20, 24}, 0.1}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.swatches[i].colour, want[i].first);
        EXPECT_DOUBLE_EQ(got.swatches[i].share, want[i].second);
    }
}

TEST(PaletteExtraction, OneImageAlwaysGivesOnePaletteWhateverOrderItsPixelsComeIn)
{
    Noise noise;
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < 40000; ++i) {
        const int band = (i / 97) % 5;
        pixels.push_back(argb(std::clamp(40 * band + noise.next(30), 0, 255),
                              std::clamp(200 - 30 * band + noise.next(30), 0, 255),
                              std::clamp(90 + noise.next(60), 0, 255)));
    }
    for (const int colours : {2, 8, 64}) {
        SCOPED_TRACE(colours);
        const Extraction first = extractPalette(pixels, colours);
        ASSERT_FALSE(first.swatches.empty());
        EXPECT_LE(first.swatches.size(), static_cast<std::size_t>(colours));
        std::vector<std::uint32_t> reversed(pixels.rbegin(), pixels.rend());
        for (const auto &again :
             {extractPalette(pixels, colours), extractPalette(reversed, colours)}) {
            ASSERT_EQ(again.swatches.size(), first.swatches.size());
            for (std::size_t i = 0; i < first.swatches.size(); ++i) {
                EXPECT_EQ(again.swatches[i].colour, first.swatches[i].colour) << i;
                EXPECT_DOUBLE_EQ(again.swatches[i].share, first.swatches[i].share) << i;
            }
        }
        double total = 0;
        for (const Swatch &swatch : first.swatches)
            total += swatch.share;
        EXPECT_NEAR(total, 1.0, 1e-9);
    }
}

TEST(PaletteExtraction, FewerColoursThanAskedGiveThoseAndTransparentPixelsAreLeftOut)
{
    std::vector<std::uint32_t> pixels(600, argb(10, 200, 5));
    pixels.insert(pixels.end(), 300, argb(11, 200, 5)); // a near-duplicate, but a colour of its own
    pixels.insert(pixels.end(), 100, argb(255, 255, 255));
    pixels.insert(pixels.end(), 250, argb(255, 0, 0, 0));  // fully transparent
    pixels.insert(pixels.end(), 50, argb(0, 0, 255, 100)); // mostly transparent
    pixels.insert(pixels.end(), 1000, argb(1, 2, 3, 200)); // mostly opaque: counted
    const Extraction got = extractPalette(pixels, 8);
    EXPECT_EQ(got.transparent, 300u);
    EXPECT_EQ(got.counted, 2000u);
    ASSERT_EQ(got.swatches.size(), 4u);
    EXPECT_EQ(got.swatches[0].colour, (Rgb{1, 2, 3}));
    EXPECT_EQ(got.swatches[1].colour, (Rgb{10, 200, 5}));
    EXPECT_EQ(got.swatches[2].colour, (Rgb{11, 200, 5}));
    EXPECT_EQ(got.swatches[3].colour, (Rgb{255, 255, 255}));
    EXPECT_DOUBLE_EQ(got.swatches[3].share, 0.05);

    const Extraction none = extractPalette(std::vector<std::uint32_t>(10, argb(9, 9, 9, 0)), 8);
    EXPECT_TRUE(none.swatches.empty());
    EXPECT_EQ(none.transparent, 10u);
    EXPECT_TRUE(extractPalette({}, 8).swatches.empty());
}

TEST(PaletteExtraction, NearDuplicateClustersAreMergedAndTheCountIsChecked)
{
    // Two tight groups a hair apart, and one far: three clusters asked for, two colours seen.
    const std::vector<Group> groups{
        {{128, 128, 128}, 500}, {{130, 130, 130}, 500}, {{250, 10, 10}, 500}};
    const Extraction got = extractPalette(imageOf(groups, 1), 3);
    ASSERT_EQ(got.swatches.size(), 2u);
    EXPECT_DOUBLE_EQ(got.swatches[0].share, 2.0 / 3.0);
    EXPECT_EQ(got.swatches[1].colour, (Rgb{250, 10, 10}));

    EXPECT_EQ(coloursProblem(1), "the number of colours must be from 2 to 64");
    EXPECT_EQ(coloursProblem(65), "the number of colours must be from 2 to 64");
    EXPECT_EQ(coloursProblem(2), "");
    EXPECT_EQ(coloursProblem(64), "");
}

} // namespace
