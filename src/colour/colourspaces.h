// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <array>

// The colour spaces of CSS Color 4 and the conversions between them, with the matrices and
// formulas that CSS uses, so that a colour we print reads back in a browser as the same colour.
// Double precision throughout; nothing here clamps, so an sRGB triple may lie outside 0 to 1
// (the extended range that out-of-gamut colours need).
namespace prismal::colour {

using Triple = std::array<double, 3>;

// 8-bit sRGB to gamma-encoded components 0 to 1, and back (clipped, rounded half up).
Triple srgbOfBytes(Rgb bytes);
Rgb bytesOfSrgb(const Triple &srgb);

// The sRGB transfer curve, extended to negative values by symmetry.
Triple linearOfSrgb(const Triple &srgb);
Triple srgbOfLinear(const Triple &linear);

// CIE XYZ relative to D65 (Y of white 1).
Triple xyzD65OfLinearSrgb(const Triple &linear);
Triple linearSrgbOfXyzD65(const Triple &xyz);
// Display P3 shares the sRGB transfer curve; these take its linear components.
Triple xyzD65OfLinearP3(const Triple &linear);

// Bradford chromatic adaptation between the D65 and D50 white points.
Triple xyzD50OfXyzD65(const Triple &xyz);
Triple xyzD65OfXyzD50(const Triple &xyz);

// CIE Lab (D50): L 0 to 100.
Triple labOfXyzD50(const Triple &xyz);
Triple xyzD50OfLab(const Triple &lab);

// OKLab: L 0 to 1.
Triple oklabOfXyzD65(const Triple &xyz);
Triple xyzD65OfOklab(const Triple &oklab);

// Rectangular (L, a, b) and polar (L, C, hue in degrees 0 to 360) forms of Lab and OKLab. An
// achromatic colour gets hue 0.
Triple polarOfRectangular(const Triple &lab);
Triple rectangularOfPolar(const Triple &lch);

// Hue in degrees, the other two in percent (0 to 100), against gamma-encoded sRGB.
Triple srgbOfHsl(const Triple &hsl);
Triple hslOfSrgb(const Triple &srgb);
Triple srgbOfHwb(const Triple &hwb);
Triple hwbOfSrgb(const Triple &srgb);
Triple srgbOfHsv(const Triple &hsv);
Triple hsvOfSrgb(const Triple &srgb);

// Linear components of an 8-bit colour (0 to 255 each), and its Lab and OKLab, from a table
// of the transfer curve: the same values as through srgbOfBytes, faster.
Triple linearOfBytes(Rgb bytes);
Triple oklabOfBytes(Rgb bytes);
Triple labOfBytes(Rgb bytes);

// The usual chains, gamma-encoded sRGB at one end.
Triple oklabOfSrgb(const Triple &srgb);
Triple srgbOfOklab(const Triple &oklab);
Triple labOfSrgb(const Triple &srgb);
Triple srgbOfLab(const Triple &lab);

// A hue in degrees brought into [0, 360).
double normalisedHue(double degrees);

// The distance of two OKLab colours (the root of the summed squares).
double deltaEOk(const Triple &oklab1, const Triple &oklab2);

// The other predefined RGB spaces of CSS Color 4, each with its own transfer curve (extended to
// negative values by symmetry) and its matrix to XYZ: Display P3 (D65, the sRGB curve),
// A98 RGB (D65), ProPhoto RGB (D50) and Rec. 2020 (D65).
Triple linearP3OfXyzD65(const Triple &xyz);
Triple linearOfA98(const Triple &encoded);
Triple a98OfLinear(const Triple &linear);
Triple xyzD65OfLinearA98(const Triple &linear);
Triple linearA98OfXyzD65(const Triple &xyz);
Triple linearOfProphoto(const Triple &encoded);
Triple prophotoOfLinear(const Triple &linear);
Triple xyzD50OfLinearProphoto(const Triple &linear);
Triple linearProphotoOfXyzD50(const Triple &xyz);
Triple linearOfRec2020(const Triple &encoded);
Triple rec2020OfLinear(const Triple &linear);
Triple xyzD65OfLinearRec2020(const Triple &linear);
Triple linearRec2020OfXyzD65(const Triple &xyz);

// 8-bit sRGB of gamma-encoded components, clipped and rounded half up, where a value that
// floating point puts less than kHalfTolerance of a step below a half counts as the half: the
// arithmetic of a text's conversion lands that close to a half only when the exact value is one.
inline constexpr double kHalfTolerance = 1e-9;
Rgb bytesOfSrgbHalfUp(const Triple &srgb);

// The two halves of oklabOfXyzD65, for searches that bound OKLab over a box of colours: the
// cone responses before the cube root (each rises with every sRGB channel), and OKLab from
// their cube roots (a linear map).
Triple lmsOfXyzD65(const Triple &xyz);
Triple oklabOfLmsRoots(const Triple &roots);

} // namespace prismal::colour
