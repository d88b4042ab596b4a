// SPDX-License-Identifier: MIT
// CSS Color 5: color-mix() in every space with its hue methods, percentages and alpha; relative
// colours; contrast-color(); nested in each other.
#include "colourmix.h"
#include "colourspaces.h"
#include "csscolour.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace prismal;
using namespace prismal::formats;
using namespace prismal::colour;

namespace {

struct Case
{
    const char *text;
    Rgb rgb;
    double alpha;
};

void expectColours(std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        const CssParse p = parseCssColour(c.text);
        ASSERT_TRUE(p.colour) << c.text << ": " << p.reason();
        EXPECT_EQ(p.colour->rgb, c.rgb) << c.text;
        EXPECT_NEAR(p.colour->alpha, c.alpha, 1e-9) << c.text;
    }
}

} // namespace

TEST(ColourMix, MixesAsCssColour5Says)
{
    expectColours({
        {"color-mix(in srgb, red, blue)", {128, 0, 128}, 1},
        {"color-mix(in srgb, red 30%, blue)", {77, 0, 179}, 1},
        {"color-mix(in srgb, red, 30% blue)", {179, 0, 77}, 1},
        {"color-mix(in srgb, 70% red, blue 30%)", {179, 0, 77}, 1},
        // Percentages that do not add up to 100%: scaled to it; below it, alpha too.
        {"color-mix(in srgb, red 60%, blue 60%)", {128, 0, 128}, 1},
        {"color-mix(in srgb, red 20%, blue 20%)", {128, 0, 128}, 0.4},
        {"color-mix(in srgb, red 0%, blue)", {0, 0, 255}, 1},
        {"color-mix(in srgb, red calc(10% * 3), blue)", {77, 0, 179}, 1},
        // Premultiplied alpha.
        {"color-mix(in srgb, rgb(255 0 0 / 0.5), blue)", {85, 0, 170}, 0.75},
        {"color-mix(in srgb, transparent, blue)", {0, 0, 255}, 0.5},
        // A missing component is taken from the other colour.
        {"color-mix(in srgb, color(srgb none 0 0), color(srgb 1 0 0))", {255, 0, 0}, 1},
        {"color-mix(in srgb-linear, black, white)", {188, 188, 188}, 1},
        {"color-mix(in xyz, black, white)", {188, 188, 188}, 1},
        {"color-mix(in lab, black, white)", {119, 119, 119}, 1},
        {"color-mix(in oklab, black, white)", {99, 99, 99}, 1},
        // White has no hue: the mix keeps red's.
        {"color-mix(in oklch, white, black)", {99, 99, 99}, 1},
        {"color-mix(in hsl, white, red)", {223, 159, 159}, 1}, // hsl(0 50% 75%)
    });
}

TEST(ColourMix, MissingComponentsCarryToTheirAnalogousOnes)
{
    const auto rgbOf = [](const std::string &text) { return parseCssColour(text).colour->rgb; };
    // lch()'s missing chroma is oklch()'s, and a grey's hue has no meaning: both come from the
    // other colour.
    const double greyL = oklabOfXyzD65(xyzD65OfXyzD50(xyzD50OfLab({50, 0, 0})))[0];
    EXPECT_EQ(rgbOf("color-mix(in oklch, lch(50% none 30), oklch(60% 0.1 30))"),
              rgbOf("oklch(" + std::to_string((greyL + 0.6) / 2) + " 0.1 30)"));
    // hsl()'s missing hue is oklch()'s: red's lightness and chroma, the other's hue.
    EXPECT_EQ(rgbOf("color-mix(in oklch, hsl(none 100% 50%), oklch(0.6 0.2 250))"),
              rgbOf("oklch(" + std::to_string((0.62796 + 0.6) / 2) + " " +
                    std::to_string((0.25768 + 0.2) / 2) + " 250)"));
    // Between RGB spaces, red to red.
    EXPECT_EQ(rgbOf("color-mix(in display-p3, color(srgb none 0 0), color(display-p3 1 0 0))"),
              rgbOf("color(display-p3 1 0 0)"));
}

TEST(ColourMix, HueMethodsGoRoundTheCircleTheirWay)
{
    expectColours({
        {"color-mix(in hsl, hsl(10 100% 50%), hsl(350 100% 50%))", {255, 0, 0}, 1},
        {"color-mix(in hsl shorter hue, hsl(10 100% 50%), hsl(350 100% 50%))", {255, 0, 0}, 1},
        {"color-mix(in hsl longer hue, hsl(10 100% 50%), hsl(350 100% 50%))", {0, 255, 255}, 1},
        {"color-mix(in hsl increasing hue, hsl(10 100% 50%), hsl(350 100% 50%))", {0, 255, 255}, 1},
        {"color-mix(in hsl decreasing hue, hsl(10 100% 50%), hsl(350 100% 50%))", {255, 0, 0}, 1},
        {"color-mix(in hwb, hwb(0 0% 0%), hwb(120 0% 0%))", {255, 255, 0}, 1},
        {"color-mix(in hwb longer hue, hwb(0 0% 0%), hwb(120 0% 0%))", {0, 0, 255}, 1},
    });
}

TEST(ColourMix, InterpolatesEverySpaceComponentByComponent)
{
    // The mix in each space is the two colours' components there, weighted (no alpha, no
    // hue to fix up): checked against the space's own conversion of the two.
    const SpaceColour peru = spaceColourOf({205, 133, 63});
    const SpaceColour gold = spaceColourOf({238, 232, 170});
    for (const char *name :
         {"srgb", "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020", "lab", "oklab",
          "xyz", "xyz-d50", "xyz-d65", "lch", "oklch", "hsl", "hwb"}) {
        const CssSpace space = *mixingSpaceNamed(name);
        const SpaceColour a = inSpace(peru, space);
        const SpaceColour b = inSpace(gold, space);
        const SpaceColour m = mix(space, HueMethod::Shorter, peru, 40, gold, 60);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(m.c[i], 0.4 * a.c[i] + 0.6 * b.c[i], 1e-9) << name << " " << i;
        const std::string text = std::string("color-mix(in ") + name + ", peru 40%, palegoldenrod)";
        EXPECT_EQ(parseCssColour(text).colour->rgb, resolved(m).rgb) << text;
    }
}

TEST(ColourMix, RelativeColoursTakeTheirOriginsChannels)
{
    expectColours({
        {"rgb(from red r g b)", {255, 0, 0}, 1},
        {"rgb(from #0000ff b g r)", {255, 0, 0}, 1},
        {"rgb(from red calc(r / 2) g b / 0.5)", {128, 0, 0}, 0.5},
        {"rgb(from rgb(0 0 0 / 0.4) r g b / calc(alpha * 2))", {0, 0, 0}, 0.8},
        {"rgb(from rgb(1 2 3 / 0.4) r g b)", {1, 2, 3}, 0.4},
        {"hsl(from red calc(h + 120) s l)", {0, 255, 0}, 1},
        {"hwb(from #808080 h w b)", {128, 128, 128}, 1},
        {"lab(from white l 0 0)", {255, 255, 255}, 1},
        {"lch(from black 100 c h)", {255, 255, 255}, 1},
        {"oklab(from #0AC805 l a b)", {10, 200, 5}, 1},
        {"oklch(from #0AC805 l c h)", {10, 200, 5}, 1},
        {"oklch(from #0AC805 l 0 h)", {165, 165, 165}, 1},
        {"color(from red srgb r g b)", {255, 0, 0}, 1},
        {"color(from red display-p3 r g b)", {255, 0, 0}, 1},
        {"color(from red xyz x y z)", {255, 0, 0}, 1},
        {"color(from red srgb calc(r - 1) g calc(b + 0.5))", {0, 0, 128}, 1},
        {"rgb(from hsl(from red calc(h + 240) s l) r g b)", {0, 0, 255}, 1},
        {"rgb(from color-mix(in srgb, red, blue) calc(r * 2) g b)", {255, 0, 128}, 1},
        {"color-mix(in oklab, rgb(from red r g 255), oklch(from blue l c calc(h + 0)))",
         {144, 56, 255},
         1},
        {"contrast-color(navy)", {255, 255, 255}, 1},
        {"contrast-color(yellow)", {0, 0, 0}, 1},
        {"contrast-color(color-mix(in srgb, white, black))", {0, 0, 0}, 1},
    });
}

TEST(ColourMix, SaysWhatWentWrongAndWhere)
{
    const struct
    {
        const char *text;
        std::size_t position;
        const char *expected; // a piece of it
    } cases[] = {
        {"color-mix(srgb, red, blue)", 11, "in and a colour space"},
        {"color-mix(in cmyk, red, blue)", 14, "a colour space: srgb"},
        {"color-mix(in srgb longer hue, red, blue)", 19, "only hsl, hwb, lch and oklch"},
        {"color-mix(in oklch sideways hue, red, blue)", 20, "a hue method"},
        {"color-mix(in oklch longer, red, blue)", 26, "hue after the hue method"},
        {"color-mix(in srgb red, blue)", 19, "a comma (only hsl, hwb, lch and oklch"},
        {"color-mix(in srgb, red blue)", 24, "a comma before the second colour"},
        {"color-mix(in srgb, red, blue", 29, "a percentage or )"},
        {"color-mix(in srgb, red 0%, blue 0%)", 27, "not both 0%"},
        {"color-mix(in srgb, red 120%, blue)", 24, "from 0% to 100%"},
        {"color-mix(in srgb, red -5%, blue)", 24, "from 0% to 100%"},
        {"color-mix(in srgb, red 50, blue)", 24, "a percentage"},
        {"rgb(from red r g)", 17, "for blue"},
        {"rgb(from red r g x)", 18, "for blue"},
        {"rgb(from red, r, g, b)", 13, "for red"},
        {"oklch(from red l c h", 21, "/ and the alpha, or )"},
        {"color(from red rec2100 r g b)", 16, "a colour space"},
        {"rgb(from r g b)", 10, "a colour"},
        {"contrast-color(red blue)", 20, ")"},
    };
    for (const auto &c : cases) {
        const CssParse p = parseCssColour(c.text);
        ASSERT_FALSE(p.colour) << c.text;
        EXPECT_EQ(p.position, c.position) << c.text << ": " << p.reason();
        EXPECT_NE(p.expected.find(c.expected), std::string::npos) << c.text << ": " << p.reason();
    }
}
