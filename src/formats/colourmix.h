// SPDX-License-Identifier: MIT
#pragma once

#include "cssspace.h"

#include <optional>
#include <string_view>

namespace prismal::formats {

// How a hue goes round the circle from the first colour to the second.
enum class HueMethod
{
    Shorter,
    Longer,
    Increasing,
    Decreasing,
};

// CSS Color 5's color-mix(): the colours converted into the space, a missing component taken
// from the other colour, premultiplied by alpha, the hue interpolated by the method, the
// percentages (0 to 100 each, not both 0) scaled to a sum of 100. A sum below 100 scales the
// result's alpha by it, as CSS does. For blends the percentages are pA = 100 − pB.
SpaceColour mix(CssSpace space, HueMethod hueMethod, const SpaceColour &colourA, double pA,
                const SpaceColour &colourB, double pB);

// The spaces and hue methods by their CSS names.
std::optional<CssSpace> mixingSpaceNamed(std::string_view name);
std::optional<HueMethod> hueMethodNamed(std::string_view name);

} // namespace prismal::formats
