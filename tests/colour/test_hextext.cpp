// SPDX-License-Identifier: MIT
// The one "#RRGGBB" writer and reader every library uses.
#include "hextext.h"

#include <gtest/gtest.h>

using namespace prismal;
using namespace prismal::colour;

TEST(HexText, WritesUpperCaseAndReadsEitherCaseBack)
{
    EXPECT_EQ(hexText({51, 102, 153}), "#336699");
    EXPECT_EQ(hexText({0, 0, 0}), "#000000");
    EXPECT_EQ(hexText({255, 171, 10}), "#FFAB0A");
    EXPECT_EQ(hexText({-4, 300, 255}), "#00FFFF"); // clamped, never a stray digit
    for (int v = 0; v < 256; ++v) {
        const Rgb colour{v, 255 - v, (v * 7) % 256};
        EXPECT_EQ(rgbOfHexText(hexText(colour)), colour);
    }
    EXPECT_EQ(rgbOfHexText("#ffab0a"), (Rgb{255, 171, 10}));
}

TEST(HexText, RefusesEverythingButHashAndSixDigits)
{
    for (const char *text : {"", "#", "336699", "#369", "#3366990", "#33669G", " #336699",
                             "#336699 ", "#3366 99", "#33669", "#+36699", "##33669"})
        EXPECT_FALSE(rgbOfHexText(text).has_value()) << text;
}
