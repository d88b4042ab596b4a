// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace prismal::palette {

// The file formats a palette goes out in. Also update kPaletteFormats (paletteformat.cpp) and
// writePalette().
enum class PaletteFormat
{
    Gpl,      // GIMP palette
    Ase,      // Adobe Swatch Exchange, RGB
    Css,      // CSS custom properties
    Json,     // a JSON document
    Tokens,   // design tokens, the W3C community group's format
    Tailwind, // a Tailwind CSS v4 theme
    Scss,     // SCSS variables
};

// What the file dialogs, the command line and its help say of a format: one row a format, in
// the order they list them (the first is the default).
struct PaletteFormatInfo
{
    PaletteFormat format;
    std::string_view name;      // the command line's --format name: "gpl"
    std::string_view caption;   // the export dialog's filter: "GIMP palette"
    std::string_view extension; // of the file written: "gpl"
    // The file-name patterns an import reads it by ("*.gpl"); empty when none is read back.
    std::string_view importPatterns;
};
std::span<const PaletteFormatInfo> paletteFormats();
const PaletteFormatInfo &paletteFormatInfo(PaletteFormat format);

// A format's name (either case); nothing for another name.
std::optional<PaletteFormat> paletteFormatNamed(std::string_view name);

// "gpl, ase, css, json, tokens, tailwind or scss": the names, for a help text or a message.
std::string paletteFormatNames();

// With a separation, the formats that carry CMYK (.ase) carry it; the others ignore it.
std::string writePalette(const Palette &palette, PaletteFormat format,
                         const CmykSeparation &cmyk = {});

// Reads a palette in whichever format it is: by its contents ("ASEF", "GIMP Palette"), else by
// its name's extension (.ase, .gpl: that reader's message), else as a list of CSS colours.
// CMYK colours and CSS colour texts go through the readers given (see ColourReaders).
ReadResult readPalette(std::string_view bytes, std::string_view fileName,
                       const ColourReaders &readers = {});

} // namespace prismal::palette
