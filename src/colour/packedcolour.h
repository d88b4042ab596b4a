// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace prismal {

// The one 8-bit sRGB colour of the program, and its packed form.

// A whole colour as it travels to and from the windowing toolkit: red + 256 * green +
// 65536 * blue, red in the lowest byte (so #336699 is 10053171, hexadecimal 996633).
using PackedColour = std::int32_t;

// 8-bit sRGB, each component 0 to 255 (gamma-encoded, as web colours are written).
struct Rgb
{
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr PackedColour kBlack = 0;
inline constexpr PackedColour kWhite = 16777215;

// Components are 0 to 255; every caller guarantees it.
constexpr PackedColour PackColour(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    return red + 256 * green + 65536 * blue;
}

constexpr PackedColour PackColour(Rgb colour)
{
    return PackColour(colour.red, colour.green, colour.blue);
}

// The inverse of PackColour for 0 to 16777215; a top byte is dropped.
constexpr Rgb SplitColour(PackedColour value)
{
    return Rgb{value % 256, (value / 256) % 256, (value / 65536) % 256};
}

} // namespace prismal
