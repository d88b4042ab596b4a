// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

#include <string>
#include <string_view>

namespace prismal::palette {

// Adobe Swatch Exchange (.ase), as its published layout has it: "ASEF", version 1.0, a block
// count, then blocks of a 16-bit type and a 32-bit length, all big-endian. Colour blocks hold a
// UTF-16 name, a model ("RGB ", "CMYK", "LAB ", "Gray") with its float components and a kind
// (global, spot, normal); group blocks open and close named groups. The groups are flattened
// in file order; a file that holds one group and nothing outside it is named after the group,
// otherwise after the file. CMYK and Lab entries are converted and marked, CMYK through the
// conversion given (see CmykConversion). Every count and length is checked against the bytes
// that are really there.
ReadResult readSwatchExchange(std::string_view bytes, std::string_view fileName,
                              const CmykConversion &cmyk = {});

// The palette as one group named after it, its colours as swatches of the normal kind: RGB,
// or with a separation the CMYK it gives each colour (the press's inks, what print programs
// expect of a CMYK swatch).
std::string writeSwatchExchange(const Palette &palette, const CmykSeparation &cmyk = {});

} // namespace prismal::palette
