// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <QColor>

// Where a packed colour value meets the toolkit's own colour type.
namespace prismal {

inline QColor toQColor(PackedColour packed)
{
    const Rgb rgb = SplitColour(packed);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

inline PackedColour fromQColor(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return PackColour(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace prismal
