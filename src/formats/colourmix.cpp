// SPDX-License-Identifier: MIT
#include "colourmix.h"

#include <array>

namespace prismal::formats {

using namespace prismal::colour; // the colour spaces and CSS gamut mapping

namespace {

struct NamedSpace
{
    std::string_view name;
    CssSpace space;
};

constexpr std::array<NamedSpace, 15> kMixingSpaces{{
    {"srgb", CssSpace::Srgb},
    {"srgb-linear", CssSpace::SrgbLinear},
    {"display-p3", CssSpace::DisplayP3},
    {"a98-rgb", CssSpace::A98Rgb},
    {"prophoto-rgb", CssSpace::ProphotoRgb},
    {"rec2020", CssSpace::Rec2020},
    {"lab", CssSpace::Lab},
    {"oklab", CssSpace::Oklab},
    {"xyz", CssSpace::XyzD65},
    {"xyz-d50", CssSpace::XyzD50},
    {"xyz-d65", CssSpace::XyzD65},
    {"hsl", CssSpace::Hsl},
    {"hwb", CssSpace::Hwb},
    {"lch", CssSpace::Lch},
    {"oklch", CssSpace::Oklch},
}};

// The two hues made ready for straight interpolation by the method (both in [0, 360) first).
void fixUpHues(HueMethod method, double &h1, double &h2)
{
    h1 = normalisedHue(h1);
    h2 = normalisedHue(h2);
    const double d = h2 - h1;
    switch (method) {
    case HueMethod::Shorter:
        if (d > 180.0)
            h1 += 360.0;
        else if (d < -180.0)
            h2 += 360.0;
        break;
    case HueMethod::Longer:
        if (d > 0.0 && d < 180.0)
            h1 += 360.0;
        else if (d > -180.0 && d <= 0.0)
            h2 += 360.0;
        break;
    case HueMethod::Increasing:
        if (d < 0.0)
            h2 += 360.0;
        break;
    case HueMethod::Decreasing:
        if (d > 0.0)
            h1 += 360.0;
        break;
    }
}

} // namespace

SpaceColour mix(CssSpace space, HueMethod hueMethod, const SpaceColour &colourA, double pA,
                const SpaceColour &colourB, double pB)
{
    const double sum = pA + pB;
    const double wB = sum > 0.0 ? pB / sum : 0.5;
    const double wA = 1.0 - wB;
    SpaceColour a = inSpace(colourA, space);
    SpaceColour b = inSpace(colourB, space);

    // What one colour lacks, the other gives.
    for (std::size_t i = 0; i < 3; ++i) {
        if (a.missing[i] && !b.missing[i])
            a.c[i] = b.c[i];
        else if (b.missing[i] && !a.missing[i])
            b.c[i] = a.c[i];
    }
    if (a.alphaMissing && !b.alphaMissing)
        a.alpha = b.alpha;
    else if (b.alphaMissing && !a.alphaMissing)
        b.alpha = a.alpha;

    SpaceColour out;
    out.space = space;
    out.alpha = a.alpha * wA + b.alpha * wB;
    out.alphaMissing = a.alphaMissing && b.alphaMissing;
    const auto hue = hueIndex(space);
    for (std::size_t i = 0; i < 3; ++i) {
        out.missing[i] = a.missing[i] && b.missing[i];
        if (hue && i == *hue) {
            double h1 = a.c[i];
            double h2 = b.c[i];
            fixUpHues(hueMethod, h1, h2);
            out.c[i] = normalisedHue(h1 * wA + h2 * wB);
            continue;
        }
        // Premultiplied, so that a transparent colour gives no colour of its own.
        const double premultiplied = a.c[i] * a.alpha * wA + b.c[i] * b.alpha * wB;
        out.c[i] = out.alpha != 0.0 ? premultiplied / out.alpha : a.c[i] * wA + b.c[i] * wB;
    }
    if (sum < 100.0)
        out.alpha *= sum / 100.0;
    return out;
}

std::optional<CssSpace> mixingSpaceNamed(std::string_view name)
{
    for (const NamedSpace &s : kMixingSpaces)
        if (s.name == name)
            return s.space;
    return std::nullopt;
}

std::optional<HueMethod> hueMethodNamed(std::string_view name)
{
    if (name == "shorter")
        return HueMethod::Shorter;
    if (name == "longer")
        return HueMethod::Longer;
    if (name == "increasing")
        return HueMethod::Increasing;
    if (name == "decreasing")
        return HueMethod::Decreasing;
    return std::nullopt;
}

} // namespace prismal::formats
