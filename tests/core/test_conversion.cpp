// SPDX-License-Identifier: MIT
// The CMYK percentages of whole components come from look-up tables and a shortcut for black;
// here every table entry is checked against the formulas it stands for.
#include "conversion.h"
#include "numbertext.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace prismal;

namespace {

// The CMYK texts by their rules alone, on the general number paths, nothing looked up: each
// intermediate 100 - v / 2.55 written with "000.00" and read back, black the smallest of them
// written with "000" and read back, each percentage its intermediate less black, rounded down,
// written with "000".
CmykTexts byTheRules(double red, double green, double blue)
{
    const auto intermediate = [](double v) {
        return *detail::textToNumberGeneral(
            detail::formatDigitsGeneral(100.0 - v / 2.55, "000.00"));
    };
    const double c = intermediate(red), m = intermediate(green), y = intermediate(blue);
    CmykTexts t;
    t.black = detail::formatDigitsGeneral(std::min({c, m, y}), "000");
    t.blackValue = *detail::textToNumberGeneral(t.black);
    t.cyanValue = std::floor(c - t.blackValue);
    t.magentaValue = std::floor(m - t.blackValue);
    t.yellowValue = std::floor(y - t.blackValue);
    t.cyan = detail::formatDigitsGeneral(t.cyanValue, "000");
    t.magenta = detail::formatDigitsGeneral(t.magentaValue, "000");
    t.yellow = detail::formatDigitsGeneral(t.yellowValue, "000");
    return t;
}

void expectSame(const CmykTexts &got, const CmykTexts &want)
{
    EXPECT_EQ(got.cyan, want.cyan);
    EXPECT_EQ(got.magenta, want.magenta);
    EXPECT_EQ(got.yellow, want.yellow);
    EXPECT_EQ(got.black, want.black);
    EXPECT_EQ(got.cyanValue, want.cyanValue);
    EXPECT_EQ(got.magentaValue, want.magentaValue);
    EXPECT_EQ(got.yellowValue, want.yellowValue);
    EXPECT_EQ(got.blackValue, want.blackValue);
}

TEST(CmykTable, EveryEntryIsWhatTheFormulasGive)
{
    // Each of the 256 components in each position, once the smallest intermediate (black's
    // shortcut) and once beside a smaller one; a half component takes the formulas' own path.
    for (int v = 0; v < 256; ++v) {
        const double d = v;
        const double triples[][3] = {{d, 0, 0},
                                     {0, d, 0},
                                     {0, 0, d},
                                     {d, 255, 255},
                                     {255, d, 255},
                                     {255, 255, d},
                                     {d, 255.0 - d, static_cast<double>((v * 37) % 256)},
                                     {d + 0.5, 0, 0}};
        for (const auto &[r, g, b] : triples) {
            SCOPED_TRACE(testing::Message() << r << "," << g << "," << b);
            expectSame(computeCmyk(r, g, b), byTheRules(r, g, b));
        }
    }
}

} // namespace
