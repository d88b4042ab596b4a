// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <array>
#include <cstddef>

// Five colours made into a page scheme: which becomes the background, the text and the three
// links.
namespace prismal::compose {

inline constexpr std::size_t kSchemeColours = 5;

struct SchemeFill
{
    // By the page scheme's attributes: Background, Text, Link, Active Link, Visited Link.
    std::array<Rgb, kSchemeColours> colours{};
    double leastRatio = 1.0;  // the weakest of text and the links against the background
    bool everyPairAA = false; // each of the four reaches AA (4.5:1) against the background
};

// Of every assignment of the five colours (all 120), one where every text and link pair
// reaches AA if any does; among those (or among all, when none does) the one whose weakest
// pair is strongest, then the greatest sum of ratios, then the first in the colours' order.
SchemeFill fillPageScheme(const std::array<Rgb, kSchemeColours> &colours);

} // namespace prismal::compose
