// SPDX-License-Identifier: MIT
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace prismal::forms {

// Position and size are rounded separately, so adjoining edges can differ by a pixel: left 22 and
// width 22 give 1 + 1 = 2, while twips(44) is 3.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QSize twipsSize(int width, int height)
{
    return QSize(twips(width), twips(height));
}

QSize screenSizeTwips(const QWidget *onScreenOf)
{
    const QScreen *screen = onScreenOf ? onScreenOf->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize pixels = screen->size();
    // Multiplying in long long avoids int overflow before the clamp; 2184 pixels give 32760, and
    // from 2185 up the result stays 32767.
    const auto clamp16 = [](long long t) { return static_cast<int>(std::clamp(t, 0LL, 32767LL)); };
    return QSize(clamp16(static_cast<long long>(pixels.width()) * kTwipsPerPixel),
                 clamp16(static_cast<long long>(pixels.height()) * kTwipsPerPixel));
}

} // namespace prismal::forms
