// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <QPoint>

class QString;

namespace prismal {

class PictureBox;

// The viewer spoken as its keys move the read point: each move says the colour there and the
// pixel ("#0AC805, x 120, y 40"), coalesced so that a screen reader keeps up with a held key.
void speakReadPointMoves(PictureBox *viewer);

// What a move says.
QString readPointSpeech(const PictureBox &viewer);
// The same words for a colour read at a pixel: "#0AC805, x 120, y 40".
QString readPointSpeech(PackedColour colour, QPoint pixel);

} // namespace prismal
