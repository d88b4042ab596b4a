// SPDX-License-Identifier: MIT
#include "printtext.h"

#include <gtest/gtest.h>
#include <limits>

using namespace prismal::print;

TEST(PrintText, InkPercentagesToOneDecimal)
{
    struct Case
    {
        Cmyk cmyk;
        const char *numbers;
        const char *css;
    };
    const Case cases[] = {
        {{72.1, 0.0, 98.3, 0.0}, "72.1,0.0,98.3,0.0", "cmyk(72.1% 0% 98.3% 0%)"},
        {{100.0, 100.0, 100.0, 100.0}, "100.0,100.0,100.0,100.0", "cmyk(100% 100% 100% 100%)"},
        // Rounding up to a whole number, and a negative zero.
        {{99.96, 0.04, -0.0, -0.04}, "100.0,0.0,0.0,0.0", "cmyk(100% 0% 0% 0%)"},
        {{12.25, 12.35, 0.05, 50.0}, "12.2,12.3,0.1,50.0", "cmyk(12.2% 12.3% 0.1% 50%)"},
        {{std::numeric_limits<double>::quiet_NaN(), 1, 2, 3},
         "0.0,1.0,2.0,3.0",
         "cmyk(0% 1% 2% 3%)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cmykNumbers(c.cmyk), c.numbers);
        EXPECT_EQ(cmykCss(c.cmyk), c.css);
    }
}

TEST(PrintText, TheCommandLinesLine)
{
    PrintResult result;
    result.cmyk = {72.14, 0.0, 98.26, 0.0};
    result.proof = {10, 171, 5};
    result.deltaE = 3.24;
    result.outOfGamut = true;
    EXPECT_EQ(iccLine(result, "Press \"A\""),
              "ICC CMYK: 72.1,0.0,98.3,0.0 (Press \"A\"; out of gamut, \u0394E 3.2)\n");
    result.deltaE = 0.04;
    result.outOfGamut = false;
    EXPECT_EQ(gamutText(result), "in gamut, \u0394E 0.0");
    result.outOfGamut = true;
    result.darkerThanPress = true;
    result.deltaE = 9.46;
    EXPECT_EQ(gamutText(result), "out of gamut, darker than the press can print, \u0394E 9.5");
    EXPECT_EQ(inkText(result.cmyk), "C 72.1 %  M 0.0 %  Y 98.3 %  K 0.0 %");
}

TEST(PrintText, IntentNames)
{
    for (const Intent intent : kIntents)
        EXPECT_EQ(intentNamed(intentName(intent)), intent);
    EXPECT_EQ(intentNamed("Perceptual"), Intent::Perceptual);
    EXPECT_EQ(intentNamed("relative-colorimetric"), std::nullopt);
    EXPECT_EQ(intentNamed(""), std::nullopt);
}
