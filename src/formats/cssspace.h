// SPDX-License-Identifier: MIT
#pragma once

#include "colourspaces.h"
#include "csscolour.h"
#include "exactrational.h"

#include <array>
#include <optional>
#include <string_view>

namespace prismal::formats {

using colour::Triple;

// The spaces a CSS colour is written, mixed and derived in. Rgb is rgb()'s own form of sRGB
// (0 to 255); Srgb is color(srgb), 0 to 1. Hsl, Hwb and Hsv hold the hue in degrees and the
// other two from 0 to 100, as their functions write them.
enum class CssSpace
{
    Rgb,
    Srgb,
    SrgbLinear,
    DisplayP3,
    A98Rgb,
    ProphotoRgb,
    Rec2020,
    XyzD50,
    XyzD65,
    Lab,
    Lch,
    Oklab,
    Oklch,
    Hsl,
    Hwb,
    Hsv,
};

// A colour as a CSS text gives it, before it is brought into 8-bit sRGB: in its own space,
// with the components that were none (missing) marked, so that mixing can fill them in.
struct SpaceColour
{
    CssSpace space = CssSpace::Srgb;
    Triple c{};
    std::array<bool, 3> missing{};
    double alpha = 1.0;
    bool alphaMissing = false;
    // The components exactly as written (rgb(), hsl() and hwb() of plain decimals), so that a
    // channel that is exactly a half rounds up however floating point lands.
    std::optional<std::array<Rational, 3>> exact;
};

// An 8-bit colour as color(srgb) of it, to mix or convert.
SpaceColour spaceColourOf(Rgb colour);

// The index of the hue among the components, if the space has one.
std::optional<std::size_t> hueIndex(CssSpace space);

// The colour in another space, through CIE XYZ (D65) where the two differ; a hue that has no
// meaning there (a grey's) is marked missing, and so is a component whose analogous one (the
// same kind: red, lightness, hue, ...) was missing in the colour's own space.
SpaceColour inSpace(const SpaceColour &colour, CssSpace target);

// The 8-bit colour a browser shows for it: exact where the text's arithmetic allows, gamut
// mapped as CSS Color 4 maps colours into sRGB otherwise.
CssColour resolved(const SpaceColour &colour);

// The colour's gamma-encoded sRGB (any range) and its OKLab, each straight from its space.
Triple srgbOfSpace(const SpaceColour &colour);
Triple oklabOfSpace(const SpaceColour &colour);

// The 8-bit channels exactly: floor(value × 255 + ½) of the exact value, or nothing where the
// fractions would outgrow 128 bits. Hue in degrees, the others in percent (rgb: 0 to 255).
std::optional<Rgb> exactRgb(const std::array<Rational, 3> &rgb);
std::optional<Rgb> exactHsl(const std::array<Rational, 3> &hsl);
std::optional<Rgb> exactHwb(const std::array<Rational, 3> &hwb);

} // namespace prismal::formats
