// SPDX-License-Identifier: MIT
// Luminance contrast against WCAG's own figures, and CIEDE2000 against Sharma, Wu and Dalal's
// published test data.
#include "luminance.h"

#include <gtest/gtest.h>

using namespace prismal;
using namespace prismal::colour;

TEST(Luminance, ContrastOfKnownPairs)
{
    EXPECT_DOUBLE_EQ(relativeLuminance({0, 0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(relativeLuminance({255, 255, 255}), 1.0);
    EXPECT_DOUBLE_EQ(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio({119, 119, 119}, {119, 119, 119}), 1.0);
    // #767676 on white is the lightest grey that passes AA; #777777 is the first that fails.
    EXPECT_GE(contrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.5);
    EXPECT_LT(contrastRatio({0x77, 0x77, 0x77}, {255, 255, 255}), 4.5);
}

TEST(Luminance, DeltaE2000MatchesSharmasTestData)
{
    const struct
    {
        Triple lab1, lab2;
        double expected;
    } cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
        {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(deltaE2000(c.lab1, c.lab2), c.expected, 0.00005);
        EXPECT_NEAR(deltaE2000(c.lab2, c.lab1), c.expected, 0.00005) << "symmetric";
    }
    EXPECT_EQ(deltaE2000({40.0, 10.0, -3.0}, {40.0, 10.0, -3.0}), 0.0);
}
