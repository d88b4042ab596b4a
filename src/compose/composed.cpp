// SPDX-License-Identifier: MIT
#include "composed.h"

#include "gamutmap.h"

namespace prismal::compose {

Triple oklchOf(Rgb colour)
{
    Triple lch = colour::polarOfRectangular(colour::oklabOfBytes(colour));
    if (lch[1] < kGreyChroma) {
        lch[2] = 0.0;
    }
    return lch;
}

Swatch swatchOfOklch(const Triple &oklch)
{
    const Triple oklab = colour::rectangularOfPolar(oklch);
    const colour::GamutMapped inside = colour::mapIntoSrgb(colour::srgbOfOklab(oklab), oklab);
    return {colour::bytesOfSrgb(inside.srgb), oklch, inside.mapped, false};
}

} // namespace prismal::compose
