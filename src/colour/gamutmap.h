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
// display: lower OKLCH chroma at constant lightness and hue until clipping what remains is
// less than a just-noticeable difference (deltaE OK 0.02) away. A colour that overshoots by
// less than half an 8-bit step is only clipped: no 8-bit colour would change.
GamutMapped mapIntoSrgb(const Triple &srgb);

} // namespace prismal::colour
