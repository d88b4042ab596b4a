// SPDX-License-Identifier: MIT
#pragma once

#include "cssspace.h"
#include "packedcolour.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Steps between two colours, each exactly what CSS Color 5's color-mix() gives for the same
// space and percentages: color-mix(in SPACE, A (100 − p)%, B p%), p going 0 to 100 evenly.
namespace prismal::compose {

inline constexpr std::size_t kMinBlendSteps = 2;
inline constexpr std::size_t kMaxBlendSteps = 64;

struct BlendSpaceInfo
{
    formats::CssSpace space;
    std::string_view name; // as color-mix() writes it: "srgb-linear"
    std::string_view caption;
};

// sRGB, linear sRGB, OKLab, OKLCH (shorter hue) and Lab.
const std::array<BlendSpaceInfo, 5> &blendSpaces();
std::optional<formats::CssSpace> blendSpaceNamed(std::string_view name);
// "srgb, srgb-linear, oklab, oklch or lab", for messages.
std::string blendSpaceNames();

struct BlendStep
{
    Rgb colour;
    double percentOfB = 0; // the second colour's share
    bool mapped = false;   // the mix lay outside sRGB (a mix in Lab or OKLCH can)
};

// steps within kMinBlendSteps and kMaxBlendSteps (clamped otherwise).
std::vector<BlendStep> blend(Rgb a, Rgb b, std::size_t steps, formats::CssSpace space);

} // namespace prismal::compose
