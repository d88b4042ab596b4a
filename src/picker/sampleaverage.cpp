// SPDX-License-Identifier: MIT
#include "sampleaverage.h"

#include "colourspaces.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace prismal {

namespace {

// The light of each 8-bit value, once: an average of a 31 x 31 square on every pointer move
// would otherwise decode the curve 2883 times.
const std::array<double, 256> &linearOfByte()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (int i = 0; i < 256; ++i)
            values[static_cast<std::size_t>(i)] = colour::linearOfSrgb({i / 255.0, 0.0, 0.0})[0];
        return values;
    }();
    return table;
}

} // namespace

int steppedSampleSide(int side, int steps)
{
    const auto *at = std::upper_bound(kSampleSides.begin(), kSampleSides.end(), side);
    const long index = std::max(0L, static_cast<long>(at - kSampleSides.begin()) - 1) + steps;
    const long last = static_cast<long>(kSampleSides.size()) - 1;
    return kSampleSides[static_cast<std::size_t>(std::clamp(index, 0L, last))];
}

QRect sampleSquare(QPoint centre, int side, const QRect &bounds)
{
    const int reach = std::max(0, side - 1) / 2;
    return QRect(centre - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1))
        .intersected(bounds);
}

QRgb averageOf(const QImage &pixels, SampleMean mean)
{
    const QImage image =
        pixels.format() == QImage::Format_RGB32 || pixels.format() == QImage::Format_ARGB32
            ? pixels
            : pixels.convertToFormat(QImage::Format_RGB32);
    const std::int64_t count = std::int64_t(image.width()) * image.height();
    if (count == 0)
        return qRgb(0, 0, 0);
    const auto &light = linearOfByte();
    // Sums of bytes are exact in 64 bits; sums of light in double lose nothing that matters
    // before the one rounding at the end (a monitor has far fewer than 2^40 pixels).
    std::array<std::int64_t, 3> bytes{};
    std::array<double, 3> linear{};
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int channel[3] = {qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
            for (std::size_t c = 0; c < 3; ++c) {
                if (mean == SampleMean::SrgbValues)
                    bytes[c] += channel[c];
                else
                    linear[c] += light[static_cast<std::size_t>(channel[c])];
            }
        }
    }
    Rgb rgb;
    if (mean == SampleMean::SrgbValues) {
        // Rounded half up in whole numbers: sum / count + 1/2, floored.
        const auto rounded = [count](std::int64_t sum) {
            return static_cast<std::int32_t>((2 * sum + count) / (2 * count));
        };
        rgb = {rounded(bytes[0]), rounded(bytes[1]), rounded(bytes[2])};
    } else {
        const auto n = static_cast<double>(count);
        rgb = colour::bytesOfSrgb(
            colour::srgbOfLinear({linear[0] / n, linear[1] / n, linear[2] / n}));
    }
    return qRgb(rgb.red, rgb.green, rgb.blue);
}

QString sampleMeanName(SampleMean mean)
{
    return mean == SampleMean::SrgbValues ? QStringLiteral("sRGB values")
                                          : QStringLiteral("linear light");
}

} // namespace prismal
