// SPDX-License-Identifier: MIT
// Every syntax form of a CSS colour, its errors and where they are found, and gamut mapping.
#include "codeliteral.h"
#include "colourspaces.h"
#include "csscolour.h"
#include "namedcolours.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace prismal;
using namespace prismal::formats;
using namespace prismal::colour;

TEST(CssColour, ReadsEverySyntaxForm)
{
    const struct
    {
        const char *text;
        Rgb rgb;
        double alpha;
    } cases[] = {
        {"#fff", {255, 255, 255}, 1},
        {"#FFFa", {255, 255, 255}, 170.0 / 255},
        {"#0AC805", {10, 200, 5}, 1},
        {"#0ac80580", {10, 200, 5}, 128.0 / 255},
        {"rgb(10, 200, 5)", {10, 200, 5}, 1},
        {"RGBA(10,200,5,0.5)", {10, 200, 5}, 0.5},
        {"rgb(10 200 5 / 50%)", {10, 200, 5}, 0.5},
        {"rgba(10 200 5)", {10, 200, 5}, 1},
        {"rgb(3.9% 78.4% 2%)", {10, 200, 5}, 1},
        {"rgb(3.9%, 78.4%, 2%, 20%)", {10, 200, 5}, 0.2},
        {"rgb(300 -5 none / none)", {255, 0, 0}, 0},
        {"rgb(+1e1 2e2 .5e1)", {10, 200, 5}, 1},
        {"rgb(10 200 5 / 7)", {10, 200, 5}, 1},
        {"rgb(127.5 0 0)", {128, 0, 0}, 1},
        {"hsl(120 100% 25%)", {0, 128, 0}, 1},
        {"hsl(120deg, 100%, 25%)", {0, 128, 0}, 1},
        {"hsla(120, 100%, 25%, .25)", {0, 128, 0}, 0.25},
        {"hsl(0.3333turn 100 25)", {0, 128, 0}, 1},
        {"hsl(2.0944rad 100% 25%)", {0, 128, 0}, 1},
        {"hsl(133.3333grad 100% 25%)", {0, 128, 0}, 1},
        {"hsl(-240 100% 25%)", {0, 128, 0}, 1},
        {"hsl(none none 50%)", {128, 128, 128}, 1},
        {"hsl(120 150% 25%)", {0, 128, 0}, 1},
        {"hwb(0 0% 0%)", {255, 0, 0}, 1},
        {"hwb(120 60% 60%)", {128, 128, 128}, 1},
        {"hsv(120 100% 50%)", {0, 128, 0}, 1},
        {"hsb(0 0% 100%)", {255, 255, 255}, 1},
        {"lab(100 0 0)", {255, 255, 255}, 1},
        {"lab(0% 0 0)", {0, 0, 0}, 1},
        {"lch(100% 0 123)", {255, 255, 255}, 1},
        {"oklab(1 0 0)", {255, 255, 255}, 1},
        {"oklab(62.796% 0.22486 0.12585)", {255, 0, 0}, 1},
        {"oklab(62.796% 56.215% 31.4625%)", {255, 0, 0}, 1},
        {"oklch(0.62796 0.25768 29.2339 / 0.1)", {255, 0, 0}, 0.1},
        {"oklch(62.796% 64.42% 29.2339deg)", {255, 0, 0}, 1},
        {"RebeccaPurple", {102, 51, 153}, 1},
        {"grey", {128, 128, 128}, 1},
        {"transparent", {0, 0, 0}, 0},
        {" /*x*/ rgb( /*a*/ 10 /*b*/ 200 5 ) /* end */ ", {10, 200, 5}, 1},
        {"\t\nrgb(10\n200\f5)\r", {10, 200, 5}, 1},
        {"rgb(10%20%30%)", {26, 51, 77}, 1},
        {"color(srgb 1 0.5 0)", {255, 128, 0}, 1},
        {"color(srgb 100% 50% 0% / 0.5)", {255, 128, 0}, 0.5},
        {"color(srgb-linear 1 0 0)", {255, 0, 0}, 1},
        {"color(display-p3 1 1 1)", {255, 255, 255}, 1},
        {"color(xyz-d65 0.95046 1 1.08906)", {255, 255, 255}, 1},
        {"color(xyz 0 0 0)", {0, 0, 0}, 1},
        {"color(xyz-d50 0.96422 1 0.82521)", {255, 255, 255}, 1},
    };
    for (const auto &c : cases) {
        const CssParse p = parseCssColour(c.text);
        ASSERT_TRUE(p.colour) << c.text << ": " << p.reason();
        EXPECT_EQ(p.colour->rgb, c.rgb) << c.text;
        EXPECT_NEAR(p.colour->alpha, c.alpha, 1e-12) << c.text;
        EXPECT_FALSE(p.colour->mapped) << c.text;
    }
}

TEST(CssColour, KnowsEveryNameInkscapeShips)
{
    // Inkscape's SVG palette lists the CSS names (one spelling of the greys, no aqua or
    // fuchsia, which are cyan and magenta).
    std::ifstream palette("/usr/share/inkscape/palettes/svg.gpl");
    ASSERT_TRUE(palette) << "inkscape's svg.gpl is missing";
    std::string line;
    int seen = 0;
    while (std::getline(palette, line)) {
        std::istringstream fields(line);
        int r = 0, g = 0, b = 0;
        std::string name;
        if (!(fields >> r >> g >> b >> name))
            continue;
        const CssParse p = parseCssColour(name);
        ASSERT_TRUE(p.colour) << name;
        EXPECT_EQ(p.colour->rgb, (Rgb{r, g, b})) << name;
        const NearestName nearest = nearestName({r, g, b});
        EXPECT_TRUE(nearest.exact) << name;
        EXPECT_EQ(parseCssColour(nearest.name).colour->rgb, (Rgb{r, g, b})) << name;
        ++seen;
    }
    EXPECT_EQ(seen, 139);
    for (const char *alias : {"aqua", "fuchsia", "darkgrey", "darkslategrey", "dimgrey",
                              "lightgrey", "lightslategrey", "slategrey", "grey"})
        EXPECT_TRUE(parseCssColour(alias).colour) << alias;
}

TEST(CssColour, NearestNameIsTheClosestByDeltaEOk)
{
    const NearestName near = nearestName({250, 128, 115}); // salmon is 250,128,114
    EXPECT_EQ(near.name, "salmon");
    EXPECT_FALSE(near.exact);
    EXPECT_GT(near.deltaE, 0.0);
    EXPECT_LT(near.deltaE, 0.01);
    EXPECT_EQ(nearestName({0, 255, 255}).name, "aqua");
}

TEST(CssColour, SaysWhereAndWhatWasExpected)
{
    const struct
    {
        const char *text;
        std::size_t position;
        const char *expected; // a piece of it
    } cases[] = {
        {"", 1, "a colour"},
        {"   ", 4, "a colour"},
        {"zzz", 1, "a colour name"},
        {"#12345", 2, "3, 4, 6 or 8 hexadecimal digits"},
        {"#ggg", 2, "hexadecimal digits"},
        {"rgb(1 2)", 8, "for blue"},
        {"rgb(1 2 3", 10, "or )"},
        {"rgb(10, 20 30)", 12, "a comma before blue"},
        {"rgb(10, 20%, 30)", 9, "a number for green (in the comma syntax)"},
        {"hsl(10, 20, 30%)", 9, "a percentage for the saturation"},
        {"rgb(10, none, 30)", 9, "for green"},
        {"rgb(1 2 3, 4)", 10, "/ and the alpha"},
        {"rgb(1 2 3 / x)", 13, "for the alpha"},
        {"hsl(10% 20% 30%)", 5, "an angle"},
        {"oklch(50% 0.1 30px)", 17, "an angle (deg, rad, grad, turn)"},
        {"lab(50 20 30deg)", 11, "a number or a percentage"},
        {"color(rec2100 1 0 0)", 7, "a colour space"},
        {"colour(1 2 3)", 1, "a colour function"},
        {"rgb(1 2 3) x", 12, "the end of the colour"},
        {"rgb(1 2 3) /* x", 12, "the end of the comment"},
        {"rgb(1 2 3 4)", 11, "/ and the alpha"},
        {"\xc3\xa9rgb(1 2 3)", 1, "a colour function"},
        {"rgb(1 \xc3\xa9 3)", 7, "for green"},
        {"(1 2 3)", 1, "a colour"},
    };
    for (const auto &c : cases) {
        const CssParse p = parseCssColour(c.text);
        ASSERT_FALSE(p.colour) << c.text;
        EXPECT_EQ(p.position, c.position) << c.text << ": " << p.reason();
        EXPECT_NE(p.expected.find(c.expected), std::string::npos) << c.text << ": " << p.reason();
    }
    EXPECT_EQ(parseCssColour("rgb(1 2)").reason(),
              "at character 8, expected a number or a percentage or none for blue");
}

TEST(CssColour, BringsColoursOutsideSrgbIntoIt)
{
    // Far outside: each keeps its OKLCH lightness and hue within what the mapping allows
    // (a just-noticeable difference), loses chroma, and says it was mapped.
    for (const char *text : {"color(display-p3 1 0 0)", "oklch(70% 0.4 140)", "lch(50 150 30)",
                             "oklab(50% -0.4 -0.4)", "color(srgb-linear 2 -1 0)"}) {
        const CssParse p = parseCssColour(text);
        ASSERT_TRUE(p.colour) << text;
        EXPECT_TRUE(p.colour->mapped) << text;
    }
    const CssParse green = parseCssColour("oklch(70% 0.4 140)");
    const Triple lch = polarOfRectangular(oklabOfSrgb(srgbOfBytes(green.colour->rgb)));
    EXPECT_NEAR(lch[0], 0.70, 0.02);
    EXPECT_NEAR(lch[2], 140.0, 3.0);
    EXPECT_LT(lch[1], 0.4);
    // The same three worked by a separate script (tests/formats/derive_gamut.py). P3's red
    // maps to a red a little less saturated than clipping's pure red would be.
    EXPECT_EQ(parseCssColour("color(display-p3 1 0 0)").colour->rgb, (Rgb{255, 11, 12}));
    EXPECT_EQ(green.colour->rgb, (Rgb{21, 192, 0}));
    EXPECT_EQ(parseCssColour("lch(50 150 30)").colour->rgb, (Rgb{248, 0, 71}));
    // Past white and black: white and black.
    EXPECT_EQ(parseCssColour("oklch(100% 0.3 20)").colour->rgb, (Rgb{255, 255, 255}));
    EXPECT_EQ(parseCssColour("color(xyz 2 2 2)").colour->rgb, (Rgb{255, 255, 255}));
    EXPECT_EQ(parseCssColour("lch(0 100 20)").colour->rgb, (Rgb{0, 0, 0}));
    // Numbers beyond a double: clamped, still an answer.
    EXPECT_EQ(parseCssColour("rgb(1e999 -1e999 1e-999)").colour->rgb, (Rgb{255, 0, 0}));
    const std::string zeros = "rgb(0." + std::string(400, '0') + "1 0 0)";
    EXPECT_EQ(parseCssColour(zeros).colour->rgb, (Rgb{0, 0, 0}));
    EXPECT_TRUE(parseCssColour("lab(50 1e999 0)").colour);
}

TEST(CssColour, CodeLiteralsReadBackToo)
{
    const struct
    {
        const char *text;
        Rgb rgb;
        double alpha;
    } cases[] = {
        {"QColor(0x0AC805)", {10, 200, 5}, 1},
        {" QColor ( 0x0ac805 ) ", {10, 200, 5}, 1},
        {"Color(0x800AC805)", {10, 200, 5}, 128.0 / 255},
        {"UIColor(red: 0.039, green: 0.784, blue: 0.020, alpha: 1)", {10, 200, 5}, 1},
        {"UIColor(red:1,green:0,blue:0,alpha:0.5)", {255, 0, 0}, 0.5},
        {"Color(red: 0.039, green: 0.784, blue: 0.020)", {10, 200, 5}, 1},
        {"Color(red: 2, green: -1, blue: 0.5)", {255, 0, 128}, 1},
        {"color(srgb 1 0 0)", {255, 0, 0}, 1}, // CSS first
    };
    for (const auto &c : cases) {
        const CssParse p = parseColourText(c.text);
        ASSERT_TRUE(p.colour) << c.text << ": " << p.reason();
        EXPECT_EQ(p.colour->rgb, c.rgb) << c.text;
        EXPECT_NEAR(p.colour->alpha, c.alpha, 1e-12) << c.text;
    }
    for (const char *text : {"QColor(0x0AC80)", "QColor(0x0AC805) x", "Color(0x0AC805)",
                             "UIColor(red: 0.1, green: 0.2)", "Color(green: 0, red: 0, blue: 0)",
                             "UIColor(red: 0.1, green: 0.2, blue: 0.3, alpha: x)", "QColor(",
                             "Color(red: 1e999, green: 0, blue: 0)"}) {
        const CssParse p = parseColourText(text);
        EXPECT_FALSE(p.colour) << text;
        EXPECT_FALSE(p.expected.empty()) << text; // CSS's own reason
    }
}

// A percentage means the reference range of its place: 100% of lab()'s a and b is 125, of
// lch()'s chroma 150, of oklab()'s a and b 0.4.
TEST(CssColour, PercentagesOfLabAndLchTakeTheirOwnReferenceRanges)
{
    const auto rgbOf = [](const char *text) {
        const CssParse p = parseCssColour(text);
        EXPECT_TRUE(p.colour) << text << ": " << p.reason();
        return p.colour ? p.colour->rgb : Rgb{-1, -1, -1};
    };
    EXPECT_EQ(rgbOf("lab(50% 10% -10%)"), rgbOf("lab(50 12.5 -12.5)"));
    EXPECT_NE(rgbOf("lab(50% 10% -10%)"), rgbOf("lab(50 10 -10)"));
    EXPECT_EQ(rgbOf("lch(50% 10% 40)"), rgbOf("lch(50 15 40)"));
    EXPECT_NE(rgbOf("lch(50% 10% 40)"), rgbOf("lch(50 10 40)"));
}
