// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

namespace prismal::palette {

// What a CMYK colour in a palette file (an .ase swatch) means: the programs that write them
// mean press inks, so it is converted through this desktop's default printer profile (the
// first the Print Colour window lists), relative colorimetric, as LittleCMS converts it.
// Without any printer profile, the program's own CMYK formula, the value-entry dialog's. The
// profiles are looked for when the first CMYK colour needs them, once a run.
CmykConversion printerProfileCmyk();

// What a palette file from anywhere is read with: CMYK through printerProfileCmyk(), CSS colour
// texts by the program's CSS parser, as Paste Colour and --convert read them.
ColourReaders importReaders();

} // namespace prismal::palette
