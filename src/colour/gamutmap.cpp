// SPDX-License-Identifier: MIT
#include "gamutmap.h"

#include <algorithm>
#include <cmath>

namespace prismal::colour {

namespace {

constexpr double kJnd = 0.02;
constexpr double kEpsilon = 0.0001;
constexpr double kHalfStep = 0.5 / 255.0;

bool within(const Triple &srgb, double tolerance)
{
    return std::all_of(srgb.begin(), srgb.end(),
                       [tolerance](double v) { return v >= -tolerance && v <= 1.0 + tolerance; });
}

Triple clipped(const Triple &srgb)
{
    Triple out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = srgb[i] > 0.0 ? std::min(srgb[i], 1.0) : 0.0;
    return out;
}

// CSS Color 4's gamut mapping to sRGB, step by step: the lightness ends first, then the exact
// in-gamut test, then lower OKLCH chroma until clipping what remains is less than a
// just-noticeable difference away. The origin comes in both forms, each converted straight
// from the text's own space, so that rounding in one does not decide the other.
GamutMapped cssGamutMap(const Triple &srgb, const Triple &oklab)
{
    if (oklab[0] >= 1.0)
        return {{1.0, 1.0, 1.0}, !within(srgb, 0.0)};
    if (oklab[0] <= 0.0)
        return {{0.0, 0.0, 0.0}, !within(srgb, 0.0)};
    if (within(srgb, 0.0))
        return {srgb, false};

    Triple current = polarOfRectangular(oklab);
    const auto srgbOfPolar = [](const Triple &lch) { return srgbOfOklab(rectangularOfPolar(lch)); };
    const auto distance = [](const Triple &clip, const Triple &lch) {
        return deltaEOk(oklabOfSrgb(clip), rectangularOfPolar(lch));
    };

    Triple clip = clipped(srgb);
    if (distance(clip, current) < kJnd)
        return {clip, true};

    double min = 0.0;
    double max = current[1];
    bool minInGamut = true;
    // Each round halves the chroma interval, so this ends after about twenty rounds.
    while (max - min > kEpsilon) {
        const double chroma = (min + max) / 2.0;
        current[1] = chroma;
        const Triple candidate = srgbOfPolar(current);
        if (minInGamut && within(candidate, 0.0)) {
            min = chroma;
            continue;
        }
        clip = clipped(candidate);
        const double e = distance(clip, current);
        if (e < kJnd) {
            if (kJnd - e < kEpsilon)
                return {clip, true};
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    return {clip, true};
}

} // namespace

GamutMapped mapIntoSrgb(const Triple &srgb)
{
    return mapIntoSrgb(srgb, oklabOfSrgb(srgb));
}

GamutMapped mapIntoSrgb(const Triple &srgb, const Triple &oklab)
{
    if (!std::all_of(srgb.begin(), srgb.end(), [](double v) { return std::isfinite(v); }) ||
        !std::all_of(oklab.begin(), oklab.end(), [](double v) { return std::isfinite(v); }))
        return {clipped({0.0, 0.0, 0.0}), true};
    const GamutMapped css = cssGamutMap(srgb, oklab);
    // A colour less than half an 8-bit step outside is not worth a note, unless the mapping
    // made it another 8-bit colour than clipping would.
    const bool visible =
        !within(srgb, kHalfStep) || bytesOfSrgb(css.srgb) != bytesOfSrgb(clipped(srgb));
    return {css.srgb, css.mapped && visible};
}

} // namespace prismal::colour
