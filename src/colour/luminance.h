// SPDX-License-Identifier: MIT
#pragma once

#include "colourspaces.h"
#include "packedcolour.h"

// How different two colours are: by luminance contrast, as the Web Content Accessibility
// Guidelines (2.2) judge text on a background, and by perceived difference (deltaE OK in
// OKLab, CIEDE2000 in CIE Lab).
namespace prismal::colour {

// The relative luminance of an 8-bit sRGB colour: 0 for black, 1 for white.
double relativeLuminance(Rgb colour);
// Of linear-light components (0 to 1 for colours a display shows).
double relativeLuminanceOfLinear(const Triple &linear);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter of the two: 1 to 21, the same either way round.
double contrastRatio(Rgb a, Rgb b);
double contrastRatioOfLuminances(double a, double b);

// CIEDE2000 between two CIE Lab colours, with the parametric factors all 1 (the usual form).
double deltaE2000(const Triple &lab1, const Triple &lab2);

} // namespace prismal::colour
