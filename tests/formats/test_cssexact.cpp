// SPDX-License-Identifier: MIT
// The 8-bit results that CSS Color 4 defines exactly: channels that are exactly halfway round up
// whatever floating point makes of them; gamut mapping's lightness ends and in-gamut test; the
// predefined spaces against their published values.
#include "colourspaces.h"
#include "csscolour.h"
#include "notation.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

using namespace prismal;
using namespace prismal::formats;
using namespace prismal::colour;

namespace {

// A fraction of 64-bit integers: the test's own exact arithmetic, apart from the parser's.
struct Fraction
{
    std::int64_t n = 0;
    std::int64_t d = 1;

    Fraction(std::int64_t num = 0, std::int64_t den = 1)
    {
        const std::int64_t g = std::gcd(num, den);
        n = (den < 0 ? -num : num) / g;
        d = (den < 0 ? -den : den) / g;
    }
};

Fraction operator+(Fraction a, Fraction b)
{
    return {a.n * b.d + b.n * a.d, a.d * b.d};
}
Fraction operator-(Fraction a, Fraction b)
{
    return {a.n * b.d - b.n * a.d, a.d * b.d};
}
Fraction operator*(Fraction a, Fraction b)
{
    return {a.n * b.n, a.d * b.d};
}
bool operator<(Fraction a, Fraction b)
{
    return a.n * b.d < b.n * a.d;
}
Fraction fmin(Fraction a, Fraction b)
{
    return b < a ? b : a;
}
Fraction fmax(Fraction a, Fraction b)
{
    return a < b ? b : a;
}

// hsl()'s channel n as CSS Color 4's sample code has it, for a hue in whole degrees.
Fraction hslChannel(int n, int hue, Fraction s, Fraction l)
{
    const Fraction k((n * 30 + hue) % 360, 30);
    const Fraction a = s * fmin(l, Fraction(1) - l);
    return l - a * fmax(Fraction(-1), fmin(fmin(k - Fraction(3), Fraction(9) - k), Fraction(1)));
}

struct Half
{
    std::string text;
    std::size_t channel;
    int byte;   // the exact value rounded half up
    Triple hue; // the three numbers as double arithmetic has them
};

// Every channel of hsl() and hwb() in the grid that is exactly a half of an 8-bit step.
std::vector<Half> exactHalves()
{
    std::vector<Half> out;
    const auto add = [&](const std::string &text, const std::array<Fraction, 3> &rgb,
                         const Triple &numbers) {
        for (std::size_t i = 0; i < 3; ++i) {
            const Fraction scaled = rgb[i] * Fraction(255);
            if (scaled.d == 2)
                out.push_back({text, i, static_cast<int>((scaled.n + 1) / 2), numbers});
        }
    };
    for (int hue = 0; hue < 360; hue += 30)
        for (int a = 0; a <= 1000; a += 10)
            for (int b = 0; b <= 1000; b += 10) {
                const std::string pa = std::to_string(a / 10) + "." + std::to_string(a % 10);
                const std::string pb = std::to_string(b / 10) + "." + std::to_string(b % 10);
                const std::string h = std::to_string(hue);
                const Fraction s(a, 1000), l(b, 1000);
                const Triple numbers{static_cast<double>(hue), a / 10.0, b / 10.0};
                add("hsl(" + h + " " + pa + "% " + pb + "%)",
                    {hslChannel(0, hue, s, l), hslChannel(8, hue, s, l), hslChannel(4, hue, s, l)},
                    numbers);
                const Fraction w(a, 1000), k(b, 1000);
                std::array<Fraction, 3> rgb;
                if (!(w + k < Fraction(1))) {
                    const Fraction grey(a, a + b);
                    rgb = {grey, grey, grey};
                } else {
                    for (std::size_t i = 0; i < 3; ++i)
                        rgb[i] = hslChannel(i == 0 ? 0 : (i == 1 ? 8 : 4), hue, Fraction(1),
                                            Fraction(1, 2)) *
                                     (Fraction(1) - w - k) +
                                 w;
                }
                add("hwb(" + h + " " + pa + "% " + pb + "%)", rgb, numbers);
            }
    return out;
}

int channelOf(Rgb c, std::size_t i)
{
    return i == 0 ? c.red : (i == 1 ? c.green : c.blue);
}

} // namespace

TEST(CssExact, ChannelsExactlyHalfwayRoundUp)
{
    const std::vector<Half> halves = exactHalves();
    ASSERT_GT(halves.size(), 1000u);
    int doubleWouldMiss = 0;
    for (const Half &h : halves) {
        const CssParse p = parseCssColour(h.text);
        ASSERT_TRUE(p.colour) << h.text;
        EXPECT_EQ(channelOf(p.colour->rgb, h.channel), h.byte)
            << h.text << " channel " << h.channel;
        // How many of them plain double arithmetic gets wrong: the fault this guards against.
        const Rgb naive = bytesOfSrgb(h.text[1] == 's' ? srgbOfHsl(h.hue) : srgbOfHwb(h.hue));
        doubleWouldMiss += channelOf(naive, h.channel) != h.byte ? 1 : 0;
    }
    EXPECT_GT(doubleWouldMiss, 10);
    EXPECT_EQ(channelOf(parseCssColour("hwb(120 30% 50%)").colour->rgb, 1), 128);
    EXPECT_EQ(parseCssColour("hwb(120 30% 50%)").colour->rgb, (Rgb{77, 128, 77}));
    EXPECT_EQ(parseCssColour("rgb(127.5 0.5 254.5)").colour->rgb, (Rgb{128, 1, 255}));
    EXPECT_EQ(parseCssColour("rgb(50% 0.2% 99.8%)").colour->rgb, (Rgb{128, 1, 254}));
    // Just below a half stays below, however many digits it takes to say so.
    EXPECT_EQ(parseCssColour("rgb(127.49999999999999999 0 0)").colour->rgb, (Rgb{127, 0, 0}));
    EXPECT_EQ(parseCssColour("rgb(127.5 0 0)").colour->rgb, (Rgb{128, 0, 0}));
}

TEST(CssExact, GamutMappingFollowsCssColour4)
{
    const struct
    {
        const char *text;
        Rgb rgb;
    } cases[] = {
        // Lightness 100% or more is white, 0 or less black, whatever the chroma.
        {"oklch(1 230 0)", {255, 255, 255}},
        {"oklch(100% 0.4 300)", {255, 255, 255}},
        {"oklab(1 0.3 -0.3)", {255, 255, 255}},
        {"oklch(0 0.4 30)", {0, 0, 0}},
        {"oklch(0% 5 120)", {0, 0, 0}},
        {"lch(100 150 30)", {255, 255, 255}},
        {"lch(0 150 30)", {0, 0, 0}},
        // Near black, no allowance in the in-gamut test.
        {"oklch(3.44% 0.0608 221.98)", {0, 0, 1}},
    };
    for (const auto &c : cases) {
        const CssParse p = parseCssColour(c.text);
        ASSERT_TRUE(p.colour) << c.text;
        EXPECT_EQ(p.colour->rgb, c.rgb) << c.text;
    }
    // A colour inside sRGB is only converted, and no note is made of it.
    const CssParse inside = parseCssColour("oklch(50% 0.05 200)");
    EXPECT_FALSE(inside.colour->mapped);
    EXPECT_TRUE(parseCssColour("oklch(3.44% 0.0608 221.98)").colour->mapped);
}

TEST(CssExact, PredefinedSpacesMatchPublishedValues)
{
    // sRGB's red in each space (CSS Color 4's conversions, as colour libraries publish them),
    // and white, which every one of the spaces keeps white.
    const struct
    {
        Notation notation;
        Triple red;
    } cases[] = {
        {Notation::ColorSrgbLinear, {1, 0, 0}},
        {Notation::DisplayP3, {0.91749, 0.20029, 0.13856}},
        {Notation::A98Rgb, {0.85859, 0, 0}},
        {Notation::ProphotoRgb, {0.70225, 0.27572, 0.10355}},
        {Notation::Rec2020, {0.79198, 0.23098, 0.07376}},
        {Notation::XyzD65, {0.41239, 0.21264, 0.01933}},
        {Notation::XyzD50, {0.43607, 0.22249, 0.01392}},
    };
    for (const auto &c : cases) {
        const std::string text = formatAs(c.notation, {255, 0, 0});
        const std::string name(infoOf(c.notation).name);
        ASSERT_EQ(text.rfind("color(" + name + " ", 0), 0u) << text;
        double v[3] = {};
        ASSERT_EQ(std::sscanf(text.c_str() + 7 + name.size(), "%lf %lf %lf", &v[0], &v[1], &v[2]),
                  3)
            << text;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(v[i], c.red[i], 2e-5) << text;
        if (!name.starts_with("xyz")) {
            EXPECT_EQ(parseCssColour("color(" + name + " 1 1 1)").colour->rgb, (Rgb{255, 255, 255}))
                << name;
        }
    }
    for (const char *text : {"color(a98-rgb 1 1 1)", "color(prophoto-rgb 1 1 1)",
                             "color(rec2020 1 1 1)", "color(display-p3 0 0 0)"}) {
        const CssParse p = parseCssColour(text);
        ASSERT_TRUE(p.colour) << text;
        EXPECT_FALSE(p.colour->mapped) << text;
    }
    // Wider than sRGB: their primaries lie outside it.
    for (const char *text : {"color(a98-rgb 0 1 0)", "color(prophoto-rgb 0 1 0)",
                             "color(rec2020 0 1 0)", "color(display-p3 0 1 0)"})
        EXPECT_TRUE(parseCssColour(text).colour->mapped) << text;
}
