// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

namespace prismal::palette {

// The stand-ins for colours that files give in other models, as 8-bit sRGB, out-of-gamut
// components clamped. Both mark the entry converted.

// CIE Lab under D50 (L 0 to 100) to sRGB by the colour model's CSS Color 4 formulas, clipped.
PaletteEntry labD50ToSrgb(double lightness, double a, double b);

// CMYK (each 0 to 1, clamped) through the conversion given, or without one by the program's own
// CMYK formula, the value-entry dialog's: C 50% K 50% is 0,127,127 there and here.
PaletteEntry cmykToSrgb(double cyan, double magenta, double yellow, double black,
                        const CmykConversion &conversion = {});

} // namespace prismal::palette
