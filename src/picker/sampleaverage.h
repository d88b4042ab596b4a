// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <array>

namespace prismal {

// How the pixels of a sampled area are averaged. LinearLight: the mean of the light each pixel
// gives (the colour the area has when seen blurred, or from far away); SrgbValues: the mean of
// the stored 8-bit values, which is what many other pickers give, darker on fine contrasts.
enum class SampleMean
{
    LinearLight,
    SrgbValues,
};

// The sides, in device pixels, of the squares a pick can average; 1 is the single pixel.
inline constexpr std::array<int, 7> kSampleSides{1, 3, 5, 7, 9, 15, 31};

// The side steps away from side in kSampleSides, kept at its ends; a side that is not one of
// them is first taken to the nearest one below it.
int steppedSampleSide(int side, int steps);

// The square of the given side centred on a pixel, cut to the bounds it may read.
QRect sampleSquare(QPoint centre, int side, const QRect &bounds);

// The mean colour of every pixel of an image (alpha ignored), rounded once to 8 bits at the
// end; black for an empty image.
QRgb averageOf(const QImage &pixels, SampleMean mean);

// How a mean is named to the user: "linear light", "sRGB values".
QString sampleMeanName(SampleMean mean);

} // namespace prismal
