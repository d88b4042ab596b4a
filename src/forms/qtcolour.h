// SPDX-License-Identifier: MIT
#pragma once

#include "hextext.h"
#include "packedcolour.h"

#include <QColor>
#include <QString>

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

// "#RRGGBB", the colour model's hex text, for the toolkit's strings.
inline QString hexName(PackedColour packed)
{
    return QString::fromLatin1(colour::hexText(SplitColour(packed)));
}

} // namespace prismal
