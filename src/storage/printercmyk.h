// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

namespace prismal::print {
class PrintConverter;
enum class Intent;
} // namespace prismal::print

namespace prismal::palette {

// What a CMYK colour in a palette file (an .ase swatch) means: the programs that write them
// mean press inks, so it is converted through this desktop's default printer profile (the
// first the Print Colour window lists), relative colorimetric, as LittleCMS converts it.
// Without any printer profile, the program's own CMYK formula, the value-entry dialog's. The
// profiles are looked for when the first CMYK colour needs them, once a run.
CmykConversion printerProfileCmyk();

// The inks this press is sent for each colour with this intent, for a palette file that
// carries CMYK (.ase). The converter must outlive what is returned.
CmykSeparation separationThrough(const print::PrintConverter &converter, print::Intent intent);

// What a palette file from anywhere is read with: CMYK through printerProfileCmyk(), CSS colour
// texts by the program's CSS parser, as Paste Colour and --convert read them.
ColourReaders importReaders();

} // namespace prismal::palette
