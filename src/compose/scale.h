// SPDX-License-Identifier: MIT
#pragma once

#include "composed.h"

#include <array>
#include <cstddef>

// The tint and shade scale that web frameworks name 50, 100, 200 ... 900, 950: eleven steps
// of one hue in OKLCH, from near white to near black.
namespace prismal::compose {

inline constexpr std::size_t kScaleSize = 11;
inline constexpr std::array<int, kScaleSize> kScaleSteps{50,  100, 200, 300, 400, 500,
                                                         600, 700, 800, 900, 950};

struct ScaleStep
{
    int name = 0; // 50 ... 950
    Swatch swatch;
    double contrastOnWhite = 1.0; // as text on white, and on black
    double contrastOnBlack = 1.0;
};

struct Scale
{
    std::array<ScaleStep, kScaleSize> steps{};
    std::size_t baseIndex = 0; // the step that is the base colour itself
    bool grey = false;         // no hue: the steps are greys
};

// Lightness strictly falls step by step; chroma tapers from the base's towards both ends;
// the hue is the base's. The base is exactly the step nearest its lightness.
Scale scale(Rgb base);

} // namespace prismal::compose
