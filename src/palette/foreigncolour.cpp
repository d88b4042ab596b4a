// SPDX-License-Identifier: MIT
#include "foreigncolour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace prismal::palette {

namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

Vector times(const Matrix &m, const Vector &v)
{
    Vector out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

std::uint8_t toByte(double unit)
{
    if (!(unit > 0.0)) // NaN included
        return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(unit, 1.0) * 255.0));
}

} // namespace

PaletteEntry labD50ToSrgb(double lightness, double a, double b)
{
    constexpr double kappa = 24389.0 / 27.0;
    constexpr double epsilon = 216.0 / 24389.0;
    // D50 as CSS Color 4 gives it, from its chromaticity.
    constexpr Vector d50{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
    constexpr Matrix bradfordD50ToD65{{
        {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
        {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
        {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
    }};
    constexpr Matrix xyzToLinearSrgb{{
        {12831.0 / 3959.0, -329.0 / 214.0, -1974.0 / 3959.0},
        {-851781.0 / 878810.0, 1648619.0 / 878810.0, 36519.0 / 878810.0},
        {705.0 / 12673.0, -2585.0 / 12673.0, 705.0 / 667.0},
    }};

    const double f1 = (lightness + 16.0) / 116.0;
    const double f0 = a / 500.0 + f1;
    const double f2 = f1 - b / 200.0;
    const auto inverse = [&](double f) {
        const double cube = f * f * f;
        return cube > epsilon ? cube : (116.0 * f - 16.0) / kappa;
    };
    const Vector xyz{inverse(f0) * d50[0],
                     (lightness > kappa * epsilon ? f1 * f1 * f1 : lightness / kappa) * d50[1],
                     inverse(f2) * d50[2]};
    const Vector linear = times(xyzToLinearSrgb, times(bradfordD50ToD65, xyz));
    std::array<std::uint8_t, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = std::abs(linear[i]);
        const double encoded = v > 0.0031308 ? 1.055 * std::pow(v, 1.0 / 2.4) - 0.055 : 12.92 * v;
        rgb[i] = toByte(std::copysign(encoded, linear[i]));
    }
    return PaletteEntry{rgb[0], rgb[1], rgb[2], {}, true};
}

PaletteEntry cmykToSrgb(double cyan, double magenta, double yellow, double black)
{
    const auto clamped = [](double v) { return v > 0.0 ? std::min(v, 1.0) : 0.0; };
    const double white = 1.0 - clamped(black);
    return PaletteEntry{toByte((1.0 - clamped(cyan)) * white),
                        toByte((1.0 - clamped(magenta)) * white),
                        toByte((1.0 - clamped(yellow)) * white),
                        {},
                        true};
}

} // namespace prismal::palette
