// SPDX-License-Identifier: MIT
#pragma once

#include "colourspaces.h"
#include "packedcolour.h"

#include <array>

// How a colour looks to a person with a colour-vision deficiency, for the scheme's preview.
// Toolkit-free.
namespace prismal {

enum class Vision
{
    Normal,
    Protanopia,   // no long-wavelength cones
    Deuteranopia, // no medium-wavelength cones
    Tritanopia,   // no short-wavelength cones
    Greyscale     // luminance only
};

// Every view with the name menus give it, in the order they list them.
struct VisionChoice
{
    Vision vision;
    const char *name;
};
inline constexpr VisionChoice kVisionChoices[] = {{Vision::Normal, "Normal vision"},
                                                  {Vision::Protanopia, "Protanopia"},
                                                  {Vision::Deuteranopia, "Deuteranopia"},
                                                  {Vision::Tritanopia, "Tritanopia"},
                                                  {Vision::Greyscale, "Greyscale"}};

// Linear-light RGB, 0 to 1 for colours a display can show.
using LinearRgb = colour::Triple;

// sRGB 0-255 to linear light and back (rounded to the nearest, clamped to 0-255).
LinearRgb linearise(PackedColour colour);
PackedColour encodeSrgb(const LinearRgb &linear);

// The simulated image in linear light, before it is brought back into the display's range.
// Protanopia and deuteranopia: Vienot, Brettel and Mollon (1999), one reduction plane through
// the display's black, white, blue and yellow. Tritanopia: Brettel, Vienot and Mollon (1997),
// two half-planes through the neutral axis and the 485 nm and 660 nm lights. Greyscale: the
// colour's relative luminance on all three channels.
LinearRgb simulateLinear(Vision vision, const LinearRgb &linear);

// The colour as that vision sees it, back on the display. Black and white stay as they are.
PackedColour simulateVision(Vision vision, PackedColour colour);

} // namespace prismal
