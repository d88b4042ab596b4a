// SPDX-License-Identifier: MIT
#include "blend.h"

#include "colourmix.h"
#include "composed.h"

#include <algorithm>

namespace prismal::compose {

namespace {

using formats::CssSpace;

constexpr std::array<BlendSpaceInfo, 5> kSpaces{{
    {CssSpace::Srgb, "srgb", "sRGB"},
    {CssSpace::SrgbLinear, "srgb-linear", "Linear sRGB"},
    {CssSpace::Oklab, "oklab", "OKLab"},
    {CssSpace::Oklch, "oklch", "OKLCH"},
    {CssSpace::Lab, "lab", "Lab"},
}};

} // namespace

const std::array<BlendSpaceInfo, 5> &blendSpaces()
{
    return kSpaces;
}

std::optional<CssSpace> blendSpaceNamed(std::string_view name)
{
    return rowNamed(kSpaces, name, &BlendSpaceInfo::space);
}

std::string blendSpaceNames()
{
    return namesOf(kSpaces);
}

std::vector<BlendStep> blend(Rgb a, Rgb b, std::size_t steps, CssSpace space)
{
    steps = std::clamp(steps, kMinBlendSteps, kMaxBlendSteps);
    const formats::SpaceColour first = formats::spaceColourOf(a);
    const formats::SpaceColour second = formats::spaceColourOf(b);
    std::vector<BlendStep> result;
    result.reserve(steps);
    for (std::size_t i = 0; i < steps; ++i) {
        const double p = 100.0 * static_cast<double>(i) / static_cast<double>(steps - 1);
        const formats::CssColour mixed = formats::resolved(
            formats::mix(space, formats::HueMethod::Shorter, first, 100.0 - p, second, p));
        result.push_back({mixed.rgb, p, mixed.mapped});
    }
    return result;
}

} // namespace prismal::compose
