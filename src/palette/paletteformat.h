// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

#include <optional>
#include <string>
#include <string_view>

namespace prismal::palette {

// The file formats a palette goes out in.
enum class PaletteFormat
{
    Gpl,  // GIMP palette
    Ase,  // Adobe Swatch Exchange, RGB
    Css,  // CSS custom properties
    Json, // a JSON document
};

// "gpl", "ase", "css" or "json" (either case); nothing for another name.
std::optional<PaletteFormat> paletteFormatNamed(std::string_view name);

std::string writePalette(const Palette &palette, PaletteFormat format);

// Reads a palette in whichever format it is: by its contents ("ASEF", "GIMP Palette"), else by
// its name's extension (.ase, .gpl: that reader's message), else as a list of CSS colours.
// CMYK colours go through the conversion given (see CmykConversion).
ReadResult readPalette(std::string_view bytes, std::string_view fileName,
                       const CmykConversion &cmyk = {});

} // namespace prismal::palette
