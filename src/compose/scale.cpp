// SPDX-License-Identifier: MIT
#include "scale.h"

#include "luminance.h"

#include <algorithm>
#include <cmath>

namespace prismal::compose {

namespace {

// The steps' OKLCH lightness before the base takes its own: close to the lightness of the
// framework scales that share the names, so that a 500 here sits where a designer expects.
constexpr std::array<double, kScaleSize> kLightness{0.975, 0.935, 0.88,  0.805, 0.715, 0.625,
                                                    0.54,  0.455, 0.375, 0.30,  0.215};
// How fast chroma falls away from the base's lightness: below 1, so that the middle steps
// keep most of their colour while the ends go pale and dark.
constexpr double kTaper = 0.8;

double taper(double lightness, double baseLightness)
{
    // The share of the way from the base to the end the step lies on, kept.
    const double room = lightness > baseLightness ? 1.0 - baseLightness : baseLightness;
    if (room <= 0.0) {
        return 0.0;
    }
    const double left = lightness > baseLightness ? 1.0 - lightness : lightness;
    return std::pow(std::clamp(left / room, 0.0, 1.0), kTaper);
}

} // namespace

Scale scale(Rgb base)
{
    const Triple lch = oklchOf(base);
    Scale result;
    result.grey = lch[1] < kGreyChroma;
    for (std::size_t i = 1; i < kScaleSize; ++i) {
        if (std::abs(kLightness[i] - lch[0]) < std::abs(kLightness[result.baseIndex] - lch[0])) {
            result.baseIndex = i;
        }
    }
    const Rgb white{255, 255, 255};
    const Rgb black{0, 0, 0};
    for (std::size_t i = 0; i < kScaleSize; ++i) {
        ScaleStep &step = result.steps[i];
        step.name = kScaleSteps[i];
        if (i == result.baseIndex) {
            step.swatch = {base, lch, false, true};
        } else {
            // The base lies nearer its step's lightness than either neighbour's, so it
            // falls strictly between them and the order stays strict.
            const double lightness = kLightness[i];
            step.swatch = swatchOfOklch({lightness, lch[1] * taper(lightness, lch[0]), lch[2]});
        }
        step.contrastOnWhite = colour::contrastRatio(step.swatch.colour, white);
        step.contrastOnBlack = colour::contrastRatio(step.swatch.colour, black);
    }
    return result;
}

} // namespace prismal::compose
