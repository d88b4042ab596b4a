// SPDX-License-Identifier: MIT
#include "foreigncolour.h"

#include "colourspaces.h"
#include "conversion.h"

#include <algorithm>

namespace prismal::palette {

PaletteEntry labD50ToSrgb(double lightness, double a, double b)
{
    return PaletteEntry::of(colour::bytesOfSrgb(colour::srgbOfLab({lightness, a, b})), {}, true);
}

PaletteEntry cmykToSrgb(double cyan, double magenta, double yellow, double black,
                        const CmykConversion &conversion)
{
    const auto clamped = [](double v) { return v > 0.0 ? std::min(v, 1.0) : 0.0; };
    const double c = clamped(cyan), m = clamped(magenta), y = clamped(yellow), k = clamped(black);
    const Rgb rgb = conversion ? conversion(c, m, y, k)
                               : designedCmykToSrgb(c * 100.0, m * 100.0, y * 100.0, k * 100.0);
    return PaletteEntry::of(rgb, {}, true);
}

} // namespace prismal::palette
