// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace prismal::forms {

// Qt's logical DPI is 96 on every screen (HiDPI goes through the device pixel ratio), so 1440
// twips to the inch make 15 twips to a logical pixel.
inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels, rounded to the nearest pixel (halves cannot occur: 15 is odd).
// Quotient and remainder keep it exact over the whole int range, INT_MIN included.
constexpr int twips(int t)
{
    const int whole = t / kTwipsPerPixel;
    const int rest = t % kTwipsPerPixel;
    if (rest > kTwipsPerPixel / 2)
        return whole + 1;
    if (rest < -(kTwipsPerPixel / 2))
        return whole - 1;
    return whole;
}

QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);

// The screen's size in twips, clamped to the 16-bit range its users keep it in. The primary
// screen when no widget is given; an empty size when there is no screen at all.
QSize screenSizeTwips(const QWidget *onScreenOf = nullptr);

} // namespace prismal::forms
