// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace prismal::formats {

struct NamedColour
{
    std::string_view name; // lower case
    std::uint32_t rgb;     // 0xRRGGBB
};

// The 148 named colours of CSS ("transparent" is not among them: it has no opaque colour).
inline constexpr std::size_t kNamedColourCount = 148;
const std::array<NamedColour, kNamedColourCount> &namedColours();

// The colour of a name given in lower case; nothing for a name CSS does not know.
std::optional<Rgb> colourNamed(std::string_view lowerCaseName);

struct NearestName
{
    std::string_view name;
    double deltaE = 0.0; // deltaE OK from the colour
    bool exact = false;  // the name means exactly this colour
};

// The named colour closest to the colour by deltaE OK; of two names for one colour (aqua and
// cyan, gray and grey) the first in alphabetical order.
NearestName nearestName(Rgb colour);

} // namespace prismal::formats
