// SPDX-License-Identifier: MIT
#include "colourvision.h"

#include "luminance.h"

#include <algorithm>
#include <cmath>

namespace prismal {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

constexpr LinearRgb apply(const Matrix &m, const LinearRgb &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

constexpr Matrix inverse(const Matrix &m)
{
    const double a = m[0][0], b = m[0][1], c = m[0][2];
    const double d = m[1][0], e = m[1][1], f = m[1][2];
    const double g = m[2][0], h = m[2][1], i = m[2][2];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    return {{{(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det},
             {(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det},
             {(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det}}};
}

constexpr LinearRgb cross(const LinearRgb &a, const LinearRgb &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Linear RGB to the cone responses L, M, S (Smith and Pokorny's fundamentals on the paper's
// display), as Vienot, Brettel and Mollon publish it.
constexpr Matrix kRgbToLms = {
    {{17.8824, 43.5161, 4.11935}, {3.45565, 27.1554, 3.86714}, {0.0299566, 0.184309, 1.46709}}};
constexpr Matrix kLmsToRgb = inverse(kRgbToLms);

// The lost cone's response, as the plane through the display's white and blue gives it.
constexpr double kProtanFromM = 2.02344, kProtanFromS = -2.52581; // L from M and S
constexpr double kDeutanFromL = 0.494207, kDeutanFromS = 1.24827; // M from L and S

// Tritanopes: the same fundamentals from CIE XYZ, applied to the CIE 1931 colour-matching
// values of the two monochromatic anchors.
constexpr Matrix kXyzToLms = {
    {{0.15514, 0.54312, -0.03286}, {-0.15514, 0.45684, 0.03286}, {0.0, 0.0, 0.01608}}};
constexpr LinearRgb kAnchor485 = apply(kXyzToLms, {0.057950, 0.169300, 0.616200});
constexpr LinearRgb kAnchor660 = apply(kXyzToLms, {0.164900, 0.061000, 0.000010});
constexpr LinearRgb kWhiteLms = apply(kRgbToLms, {1.0, 1.0, 1.0});
// The half-planes' normals: each plane holds black, white and its anchor.
constexpr LinearRgb kTritanNormal485 = cross(kWhiteLms, kAnchor485);
constexpr LinearRgb kTritanNormal660 = cross(kWhiteLms, kAnchor660);

} // namespace

LinearRgb linearise(PackedColour colour)
{
    return colour::linearOfBytes(SplitColour(colour));
}

PackedColour encodeSrgb(const LinearRgb &linear)
{
    LinearRgb clamped{};
    for (std::size_t i = 0; i < 3; ++i)
        clamped[i] = std::clamp(linear[i], 0.0, 1.0);
    return PackColour(colour::bytesOfSrgb(colour::srgbOfLinear(clamped)));
}

LinearRgb simulateLinear(Vision vision, const LinearRgb &linear)
{
    if (vision == Vision::Normal)
        return linear;
    if (vision == Vision::Greyscale) {
        const double y = colour::relativeLuminanceOfLinear(linear);
        return {y, y, y};
    }
    LinearRgb lms = apply(kRgbToLms, linear);
    auto &[l, m, s] = lms;
    switch (vision) {
    case Vision::Protanopia:
        l = kProtanFromM * m + kProtanFromS * s;
        break;
    case Vision::Deuteranopia:
        m = kDeutanFromL * l + kDeutanFromS * s;
        break;
    default: {
        // The neutral axis divides the two half-planes: a stimulus with more M for its L than
        // white has lies on the 485 nm side.
        const LinearRgb &n =
            m * kWhiteLms[0] - l * kWhiteLms[1] >= 0 ? kTritanNormal485 : kTritanNormal660;
        s = -(n[0] * l + n[1] * m) / n[2];
        break;
    }
    }
    return apply(kLmsToRgb, lms);
}

PackedColour simulateVision(Vision vision, PackedColour colour)
{
    if (vision == Vision::Normal)
        return colour;
    return encodeSrgb(simulateLinear(vision, linearise(colour)));
}

} // namespace prismal
