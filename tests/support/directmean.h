// SPDX-License-Identifier: MIT
// The mean colour of pixels computed here from the sRGB formulas, one pixel at a time, to check
// the program's averages against.
#pragma once

#include <QRect>
#include <QRgb>
#include <algorithm>
#include <cmath>
#include <functional>

namespace testsupport {

// The mean of the pixels of a rectangle, each read through pixelAt; in linear light, or of the
// 8-bit values; rounded to 8 bits half up.
inline QRgb directMean(const QRect &area, bool linearLight,
                       const std::function<QRgb(int, int)> &pixelAt)
{
    const auto linearOf = [](int byte) {
        const double v = byte / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const auto byteOf = [](double encoded) {
        return static_cast<int>(std::floor(std::clamp(encoded, 0.0, 1.0) * 255.0 + 0.5));
    };
    double sums[3] = {0, 0, 0};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb rgb = pixelAt(x, y);
            const int channels[3] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
            for (int c = 0; c < 3; ++c)
                sums[c] += linearLight ? linearOf(channels[c]) : channels[c];
        }
    const double n = double(area.width()) * area.height();
    int out[3];
    for (int c = 0; c < 3; ++c) {
        const double m = sums[c] / n;
        out[c] = !linearLight
                     ? static_cast<int>(std::floor(m + 0.5))
                     : byteOf(m <= 0.0031308 ? 12.92 * m : 1.055 * std::pow(m, 1 / 2.4) - 0.055);
    }
    return qRgb(out[0], out[1], out[2]);
}

} // namespace testsupport
