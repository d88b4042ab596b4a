// SPDX-License-Identifier: MIT
#pragma once

#include "colourspaces.h"

namespace prismal::colour {

struct GamutMapped
{
    Triple srgb;         // gamma-encoded, every component within 0 to 1
    bool mapped = false; // the colour lay outside sRGB and was brought in
};

// Brings a gamma-encoded sRGB colour of any range into sRGB as CSS Color 4 maps colours for
// display: white at OKLab lightness 1 or more, black at 0 or less, and otherwise lower OKLCH
// chroma at constant lightness and hue until clipping what remains is less than a
// just-noticeable difference (deltaE OK 0.02) away. The result is CSS's to the bit; only the
// note `mapped` spares a colour less than half an 8-bit step outside that maps to the same
// 8-bit colour as clipping.
GamutMapped mapIntoSrgb(const Triple &srgb);

// The same, with the colour's OKLab worked out from its own space (not through sRGB), so that
// the lightness ends are decided on the colour as written.
GamutMapped mapIntoSrgb(const Triple &srgb, const Triple &oklab);

} // namespace prismal::colour
