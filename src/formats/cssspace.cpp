// SPDX-License-Identifier: MIT
#include "cssspace.h"

#include "gamutmap.h"

#include <algorithm>
#include <cmath>

namespace prismal::formats {

using namespace prismal::colour; // the colour spaces and CSS gamut mapping

namespace {

Triple xyzD65Of(CssSpace space, const Triple &c)
{
    switch (space) {
    case CssSpace::Rgb:
    case CssSpace::Srgb:
    case CssSpace::Hsl:
    case CssSpace::Hwb:
    case CssSpace::Hsv:
        return xyzD65OfLinearSrgb(linearOfSrgb(srgbOfSpace({space, c, {}, 1.0, false, {}})));
    case CssSpace::SrgbLinear:
        return xyzD65OfLinearSrgb(c);
    case CssSpace::DisplayP3:
        return xyzD65OfLinearP3(linearOfSrgb(c));
    case CssSpace::A98Rgb:
        return xyzD65OfLinearA98(linearOfA98(c));
    case CssSpace::ProphotoRgb:
        return xyzD65OfXyzD50(xyzD50OfLinearProphoto(linearOfProphoto(c)));
    case CssSpace::Rec2020:
        return xyzD65OfLinearRec2020(linearOfRec2020(c));
    case CssSpace::XyzD50:
        return xyzD65OfXyzD50(c);
    case CssSpace::XyzD65:
        return c;
    case CssSpace::Lab:
        return xyzD65OfXyzD50(xyzD50OfLab(c));
    case CssSpace::Lch:
        return xyzD65OfXyzD50(xyzD50OfLab(rectangularOfPolar(c)));
    case CssSpace::Oklab:
        return xyzD65OfOklab(c);
    case CssSpace::Oklch:
        return xyzD65OfOklab(rectangularOfPolar(c));
    }
    return {};
}

bool srgbFamily(CssSpace space)
{
    return space == CssSpace::Rgb || space == CssSpace::Srgb || space == CssSpace::Hsl ||
           space == CssSpace::Hwb || space == CssSpace::Hsv;
}

// One of the forms of sRGB, from gamma-encoded sRGB.
Triple spaceOfSrgb(CssSpace space, const Triple &srgb)
{
    switch (space) {
    case CssSpace::Rgb:
        return {srgb[0] * 255.0, srgb[1] * 255.0, srgb[2] * 255.0};
    case CssSpace::Hsl:
        return hslOfSrgb(srgb);
    case CssSpace::Hwb:
        return hwbOfSrgb(srgb);
    case CssSpace::Hsv:
        return hsvOfSrgb(srgb);
    default:
        return srgb;
    }
}

Triple spaceOfXyzD65(CssSpace space, const Triple &xyz)
{
    switch (space) {
    case CssSpace::Rgb:
    case CssSpace::Srgb:
    case CssSpace::Hsl:
    case CssSpace::Hwb:
    case CssSpace::Hsv:
        return spaceOfSrgb(space, srgbOfLinear(linearSrgbOfXyzD65(xyz)));
    case CssSpace::SrgbLinear:
        return linearSrgbOfXyzD65(xyz);
    case CssSpace::DisplayP3:
        return srgbOfLinear(linearP3OfXyzD65(xyz));
    case CssSpace::A98Rgb:
        return a98OfLinear(linearA98OfXyzD65(xyz));
    case CssSpace::ProphotoRgb:
        return prophotoOfLinear(linearProphotoOfXyzD50(xyzD50OfXyzD65(xyz)));
    case CssSpace::Rec2020:
        return rec2020OfLinear(linearRec2020OfXyzD65(xyz));
    case CssSpace::XyzD50:
        return xyzD50OfXyzD65(xyz);
    case CssSpace::XyzD65:
        return xyz;
    case CssSpace::Lab:
        return labOfXyzD50(xyzD50OfXyzD65(xyz));
    case CssSpace::Lch:
        return polarOfRectangular(labOfXyzD50(xyzD50OfXyzD65(xyz)));
    case CssSpace::Oklab:
        return oklabOfXyzD65(xyz);
    case CssSpace::Oklch:
        return polarOfRectangular(oklabOfXyzD65(xyz));
    }
    return {};
}

// Whether a colour just converted into a polar space is a grey, whose hue is then only noise.
bool achromatic(CssSpace space, const Triple &c)
{
    switch (space) {
    case CssSpace::Lch:
        return c[1] < 1e-4;
    case CssSpace::Oklch:
        return c[1] < 1e-6;
    case CssSpace::Hsl:
        return c[1] < 1e-6 || c[2] < 1e-6 || c[2] > 100.0 - 1e-6;
    case CssSpace::Hwb:
        return c[1] + c[2] > 100.0 - 1e-6;
    case CssSpace::Hsv:
        return c[1] < 1e-6 || c[2] < 1e-6;
    default:
        return false;
    }
}

// The kinds of component CSS Color 4 calls analogous: a component missing in one space is
// missing in the other's component of the same kind when the colour is converted.
enum class Analogous
{
    None,
    Red,
    Green,
    Blue,
    Lightness,
    Colourfulness,
    Hue,
    OpposingA,
    OpposingB,
};

std::array<Analogous, 3> analogousOf(CssSpace space)
{
    using A = Analogous;
    switch (space) {
    case CssSpace::Lab:
    case CssSpace::Oklab:
        return {A::Lightness, A::OpposingA, A::OpposingB};
    case CssSpace::Lch:
    case CssSpace::Oklch:
        return {A::Lightness, A::Colourfulness, A::Hue};
    case CssSpace::Hsl:
        return {A::Hue, A::Colourfulness, A::Lightness};
    case CssSpace::Hwb:
        return {A::Hue, A::None, A::None};
    case CssSpace::Hsv:
        return {A::Hue, A::Colourfulness, A::None};
    default: // the RGB spaces and XYZ: x is among the reds, y the greens, z the blues
        return {A::Red, A::Green, A::Blue};
    }
}

// Exact arithmetic that carries a failure (an overflow) through a whole formula.
struct Q
{
    std::optional<Rational> v;

    Q(std::int64_t n) : v(Rational::of(n)) {}
    Q(std::optional<Rational> r) : v(r) {}
    Q(const Rational &r) : v(r) {}
};

Q operator+(const Q &a, const Q &b)
{
    return a.v && b.v ? Q(*a.v + *b.v) : Q(std::nullopt);
}
Q operator-(const Q &a, const Q &b)
{
    return a.v && b.v ? Q(*a.v - *b.v) : Q(std::nullopt);
}
Q operator*(const Q &a, const Q &b)
{
    return a.v && b.v ? Q(*a.v * *b.v) : Q(std::nullopt);
}
Q operator/(const Q &a, const Q &b)
{
    return a.v && b.v ? Q(*a.v / *b.v) : Q(std::nullopt);
}
Q minOf(const Q &a, const Q &b)
{
    return a.v && b.v ? Q(*b.v < *a.v ? *b.v : *a.v) : Q(std::nullopt);
}
Q maxOf(const Q &a, const Q &b)
{
    return a.v && b.v ? Q(*a.v < *b.v ? *b.v : *a.v) : Q(std::nullopt);
}
Q clampOf(const Q &v, std::int64_t low, std::int64_t high)
{
    return minOf(maxOf(v, Q(low)), Q(high));
}
// The remainder of a by m (m above 0), in [0, m).
Q modOf(const Q &a, std::int64_t m)
{
    const Q quotient = a / Q(m);
    if (!quotient.v)
        return Q(std::nullopt);
    const auto whole = Rational{floorOf(*quotient.v), 1};
    return a - Q(whole) * Q(m);
}

std::optional<std::int32_t> byteOf(const Q &unit)
{
    const Q scaled = clampOf(unit, 0, 1) * Q(255) + Q(ratio(1, 2));
    if (!scaled.v)
        return std::nullopt;
    return static_cast<std::int32_t>(floorOf(*scaled.v));
}

std::optional<Rgb> bytesOf(const Q &r, const Q &g, const Q &b)
{
    const auto red = byteOf(r);
    const auto green = byteOf(g);
    const auto blue = byteOf(b);
    if (!red || !green || !blue)
        return std::nullopt;
    return Rgb{*red, *green, *blue};
}

// CSS's hsl() channel n (0, 8 or 4) for a hue in degrees, saturation and lightness 0 to 1.
Q hslChannel(std::int64_t n, const Q &hue, const Q &sat, const Q &light)
{
    const Q k = modOf(Q(n) + hue / Q(30), 12);
    const Q a = sat * minOf(light, Q(1) - light);
    return light - a * maxOf(Q(-1), minOf(minOf(k - Q(3), Q(9) - k), Q(1)));
}

} // namespace

SpaceColour spaceColourOf(Rgb colour)
{
    SpaceColour out;
    out.space = CssSpace::Srgb;
    out.c = srgbOfBytes(colour);
    return out;
}

std::optional<std::size_t> hueIndex(CssSpace space)
{
    switch (space) {
    case CssSpace::Hsl:
    case CssSpace::Hwb:
    case CssSpace::Hsv:
        return 0;
    case CssSpace::Lch:
    case CssSpace::Oklch:
        return 2;
    default:
        return std::nullopt;
    }
}

Triple srgbOfSpace(const SpaceColour &colour)
{
    const Triple &c = colour.c;
    switch (colour.space) {
    case CssSpace::Rgb:
        return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0};
    case CssSpace::Srgb:
        return c;
    case CssSpace::Hsl:
        return srgbOfHsl(c);
    case CssSpace::Hwb:
        return srgbOfHwb(c);
    case CssSpace::Hsv:
        return srgbOfHsv(c);
    default:
        return srgbOfLinear(linearSrgbOfXyzD65(xyzD65Of(colour.space, c)));
    }
}

Triple oklabOfSpace(const SpaceColour &colour)
{
    switch (colour.space) {
    case CssSpace::Oklab:
        return colour.c;
    case CssSpace::Oklch:
        return rectangularOfPolar(colour.c);
    default:
        return oklabOfXyzD65(xyzD65Of(colour.space, colour.c));
    }
}

SpaceColour inSpace(const SpaceColour &colour, CssSpace target)
{
    if (colour.space == target)
        return colour;
    SpaceColour out;
    out.space = target;
    // Between forms of sRGB straight, so that a grey stays exactly grey (with no saturation).
    if (srgbFamily(colour.space) && srgbFamily(target))
        out.c = spaceOfSrgb(target, srgbOfSpace(colour));
    else
        out.c = spaceOfXyzD65(target, xyzD65Of(colour.space, colour.c));
    out.alpha = colour.alpha;
    out.alphaMissing = colour.alphaMissing;
    if (const auto hue = hueIndex(target); hue && achromatic(target, out.c)) {
        out.missing[*hue] = true;
        out.c[*hue] = 0.0;
    }
    const auto from = analogousOf(colour.space);
    const auto to = analogousOf(target);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            if (colour.missing[i] && from[i] != Analogous::None && from[i] == to[j])
                out.missing[j] = true;
    return out;
}

CssColour resolved(const SpaceColour &colour)
{
    const double alpha = std::isnan(colour.alpha) ? 1.0 : std::clamp(colour.alpha, 0.0, 1.0);
    if (colour.exact) {
        const auto &e = *colour.exact;
        std::optional<Rgb> bytes;
        if (colour.space == CssSpace::Rgb)
            bytes = exactRgb(e);
        else if (colour.space == CssSpace::Hsl)
            bytes = exactHsl(e);
        else if (colour.space == CssSpace::Hwb)
            bytes = exactHwb(e);
        if (bytes)
            return {*bytes, alpha, false};
    }
    const GamutMapped inGamut = mapIntoSrgb(srgbOfSpace(colour), oklabOfSpace(colour));
    return {bytesOfSrgbHalfUp(inGamut.srgb), alpha, inGamut.mapped};
}

std::optional<Rgb> exactRgb(const std::array<Rational, 3> &rgb)
{
    return bytesOf(Q(rgb[0]) / Q(255), Q(rgb[1]) / Q(255), Q(rgb[2]) / Q(255));
}

std::optional<Rgb> exactHsl(const std::array<Rational, 3> &hsl)
{
    const Q hue = modOf(Q(hsl[0]), 360);
    const Q sat = clampOf(Q(hsl[1]), 0, 100) / Q(100);
    const Q light = clampOf(Q(hsl[2]), 0, 100) / Q(100);
    return bytesOf(hslChannel(0, hue, sat, light), hslChannel(8, hue, sat, light),
                   hslChannel(4, hue, sat, light));
}

std::optional<Rgb> exactHwb(const std::array<Rational, 3> &hwb)
{
    const Q white = clampOf(Q(hwb[1]), 0, 100) / Q(100);
    const Q black = clampOf(Q(hwb[2]), 0, 100) / Q(100);
    const Q sum = white + black;
    if (!sum.v)
        return std::nullopt;
    if (!(*sum.v < Rational::of(1))) {
        const Q grey = white / sum;
        return bytesOf(grey, grey, grey);
    }
    const Q hue = modOf(Q(hwb[0]), 360);
    const Q half = Q(ratio(1, 2));
    const auto channel = [&](std::int64_t n) {
        return hslChannel(n, hue, Q(1), half) * (Q(1) - white - black) + white;
    };
    return bytesOf(channel(0), channel(8), channel(4));
}

} // namespace prismal::formats
