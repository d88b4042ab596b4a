// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace prismal::platform {

// Qt's logical DPI is 96 on every screen (HiDPI goes through the device pixel ratio), so 1440
// twips to the inch make 15 twips to a logical pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twips(int t)
{
    return t >= 0 ? (t + kTwipsPerPixel / 2) / kTwipsPerPixel
                  : -((-t + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);

// The screen's size in twips, clamped to the 16-bit range its users keep it in.
QSize screenSizeTwips(const QWidget *onScreenOf = nullptr);

} // namespace prismal::platform
