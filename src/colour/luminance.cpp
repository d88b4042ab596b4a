// SPDX-License-Identifier: MIT
#include "luminance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace prismal::colour {

double relativeLuminanceOfLinear(const Triple &linear)
{
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

double relativeLuminance(Rgb colour)
{
    return relativeLuminanceOfLinear(linearOfBytes(colour));
}

double contrastRatioOfLuminances(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double contrastRatio(Rgb a, Rgb b)
{
    return contrastRatioOfLuminances(relativeLuminance(a), relativeLuminance(b));
}

double deltaE2000(const Triple &lab1, const Triple &lab2)
{
    // Sharma, Wu and Dalal's statement of the formula, which their test data checks.
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    constexpr double kRadians = std::numbers::pi / 180.0;
    const auto pow7 = [](double v) { return std::pow(v, 7.0); };
    const double c1 = std::hypot(lab1[1], lab1[2]);
    const double c2 = std::hypot(lab2[1], lab2[2]);
    const double meanC = (c1 + c2) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(pow7(meanC) / (pow7(meanC) + pow7(25.0))));
    const double a1 = (1.0 + g) * lab1[1];
    const double a2 = (1.0 + g) * lab2[1];
    const double cp1 = std::hypot(a1, lab1[2]);
    const double cp2 = std::hypot(a2, lab2[2]);
    const auto hueOf = [&](double b, double a) {
        if (a == 0.0 && b == 0.0)
            return 0.0;
        const double h = std::atan2(b, a) * kDegrees;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double hp1 = hueOf(lab1[2], a1);
    const double hp2 = hueOf(lab2[2], a2);

    const double dL = lab2[0] - lab1[0];
    const double dC = cp2 - cp1;
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = hp2 - hp1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(dh / 2.0 * kRadians);

    const double meanL = (lab1[0] + lab2[0]) / 2.0;
    const double meanCp = (cp1 + cp2) / 2.0;
    double meanH = hp1 + hp2;
    if (cp1 * cp2 != 0.0) {
        if (std::abs(hp1 - hp2) <= 180.0)
            meanH /= 2.0;
        else
            meanH = hp1 + hp2 < 360.0 ? (meanH + 360.0) / 2.0 : (meanH - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos((meanH - 30.0) * kRadians) +
                     0.24 * std::cos(2.0 * meanH * kRadians) +
                     0.32 * std::cos((3.0 * meanH + 6.0) * kRadians) -
                     0.20 * std::cos((4.0 * meanH - 63.0) * kRadians);
    const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double rc = 2.0 * std::sqrt(pow7(meanCp) / (pow7(meanCp) + pow7(25.0)));
    const double lOffset = (meanL - 50.0) * (meanL - 50.0);
    const double sl = 1.0 + 0.015 * lOffset / std::sqrt(20.0 + lOffset);
    const double sc = 1.0 + 0.045 * meanCp;
    const double sh = 1.0 + 0.015 * meanCp * t;
    const double rt = -std::sin(2.0 * dTheta * kRadians) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

} // namespace prismal::colour
