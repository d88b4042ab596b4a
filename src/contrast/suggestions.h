// SPDX-License-Identifier: MIT
#pragma once

#include "contrastlevels.h"

#include <optional>
#include <vector>

// The nearest colours that make a pair pass a level, found exactly on the 8-bit sRGB grid.
namespace prismal::contrast {

enum class Side
{
    Text,
    Background
};

enum class Method
{
    Lightness, // the colour's OKLCH hue and chroma kept, its lightness changed (gamut mapped)
    Nearest    // the nearest of all 8-bit sRGB colours by deltaE OK
};

// The colour that, put in place of `moving` against `fixed`, reaches `threshold` by the
// unrounded ratio, and whose distance is least: no 8-bit colour nearer by the same measure
// passes. None when even black or white does not reach it.
struct Found
{
    Rgb colour;
    double distance = 0.0; // deltaE OK, or the change of OKLCH lightness
};

// Every 8-bit colour is a candidate: the nearest by deltaE OK.
std::optional<Found> nearestPassing(Rgb moving, Rgb fixed, double threshold);

// The candidates are the 8-bit colours of the lightness ray through `moving` (its OKLCH hue
// and chroma, lightness 0 to 1, each point gamut mapped as CSS does and rounded): the one
// whose lightness is nearest.
std::optional<Found> lightnessPassing(Rgb moving, Rgb fixed, double threshold);

struct Suggestion
{
    Level level;
    Side change;
    Method method;
    std::optional<Rgb> colour; // none: the level cannot be reached by changing that colour
    double ratio = 0.0;        // of the pair with the suggestion in place
};

// For every level the pair fails (or only `only`), each side, each method, in that order.
// A pair that passes gets none.
std::vector<Suggestion> suggest(Rgb text, Rgb background, std::optional<Level> only = std::nullopt);

} // namespace prismal::contrast
