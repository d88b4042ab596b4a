// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

namespace prismal::palette {

// The stand-ins for colours that files give in other models, as 8-bit sRGB, out-of-gamut
// components clamped. Both mark the entry converted.

// CIE Lab under D50 (L 0 to 100) to sRGB by CSS Color 4's formulas: Lab to XYZ (D50), the
// Bradford adaptation to D65, XYZ to linear sRGB, then sRGB's transfer curve.
PaletteEntry labD50ToSrgb(double lightness, double a, double b);

// CMYK (each 0 to 1) without a profile: each of R, G, B is 255 (1 - C|M|Y) (1 - K), the inverse
// of the program's own CMYK summary.
PaletteEntry cmykToSrgb(double cyan, double magenta, double yellow, double black);

} // namespace prismal::palette
