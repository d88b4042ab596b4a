// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace prismal::extract {

// How many colours an extraction may be asked for, and how many it gives unless told.
inline constexpr int kFewestColours = 2;
inline constexpr int kMostColours = 64;
inline constexpr int kDefaultColours = 8;

// One colour of an image's palette and the part of the image it stands for: the pixels nearest
// to it, as a fraction of the pixels counted (the opaque ones).
struct Swatch
{
    Rgb colour;
    double share = 0.0;
};

struct Extraction
{
    // Most of the image first; an image of no opaque pixel has none.
    std::vector<Swatch> swatches;
    std::size_t counted = 0;     // the opaque pixels the palette stands for
    std::size_t transparent = 0; // pixels left out: more than half transparent
};

// The colours that represent an image, at most `colours` of them (kFewestColours to
// kMostColours): the centres of a k-means clustering in OKLab, where distance is what the eye
// sees as difference. The start is chosen from the image alone (no randomness), so one image
// always gives one palette. Colours closer than kMergeDistance are merged into one. An image of
// no more distinct colours than asked for gives exactly those.
//
// Pixels are 32-bit 0xAARRGGBB values (an image's ARGB32 rows, not premultiplied).
Extraction extractPalette(std::span<const std::uint32_t> pixels, int colours);

// Colours closer than this in OKLab (ΔE OK) count as one: half of what an eye can just tell
// apart, so that no colour a person would see is merged away.
inline constexpr double kMergeDistance = 0.01;

// Why `colours` is not a number of colours that can be asked for; empty when it is.
std::string coloursProblem(int colours);

} // namespace prismal::extract
