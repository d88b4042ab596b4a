// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace prismal::formats {

struct CssColour
{
    Rgb rgb;             // the 8-bit sRGB colour
    double alpha = 1.0;  // as written (0 to 1); the colour itself stays opaque
    bool mapped = false; // the text named a colour outside sRGB, brought in by gamut mapping
};

struct CssParse
{
    std::optional<CssColour> colour;
    std::size_t position = 0; // the character (from 1) where the text stopped being a colour
    std::string expected;     // what was expected there, e.g. "a number or a percentage"

    // One phrase for messages: "at character 9, expected a number or a percentage".
    std::string reason() const;
};

// The longest text read as a colour; a longer one is refused, whatever it holds.
inline constexpr std::size_t kMaxCssText = 64 * 1024;

// Reads a colour as CSS Color 4 writes it, in any case, with the white space and comments CSS
// allows around and between its parts: #rgb, #rgba, #rrggbb, #rrggbbaa; rgb() and rgba() in the
// comma and the space syntax; hsl(), hsla(), hwb(), lab(), lch(), oklab(), oklch() with none,
// percentages and angle units; the named colours and transparent; color() in srgb,
// srgb-linear, display-p3, a98-rgb, prophoto-rgb, rec2020, xyz, xyz-d65 and xyz-d50; calc(),
// min(), max() and clamp() in every component; and CSS Color 5's color-mix(), relative colours
// (rgb(from X r g b), ...) and contrast-color(), nested in any way. Also hsv() (or hsb()), which
// CSS lacks, in hsl()'s modern syntax, so that every text Prismal prints reads back.
// Any text gives an answer in time linear in its length: nesting deeper than 32 parentheses
// and texts over kMaxCssText bytes are refused.
CssParse parseCssColour(std::string_view text);

} // namespace prismal::formats
