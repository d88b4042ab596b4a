// SPDX-License-Identifier: MIT
#include "paletteformat.h"

#include "csscolours.h"
#include "gimppalette.h"
#include "palettejson.h"
#include "swatchexchange.h"

namespace prismal::palette {

namespace {

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

std::optional<PaletteFormat> paletteFormatNamed(std::string_view name)
{
    const std::string n = lowered(name);
    if (n == "gpl")
        return PaletteFormat::Gpl;
    if (n == "ase")
        return PaletteFormat::Ase;
    if (n == "css")
        return PaletteFormat::Css;
    if (n == "json")
        return PaletteFormat::Json;
    return std::nullopt;
}

std::string writePalette(const Palette &palette, PaletteFormat format)
{
    switch (format) {
    case PaletteFormat::Gpl:
        return writeGimpPalette(palette);
    case PaletteFormat::Ase:
        return writeSwatchExchange(palette);
    case PaletteFormat::Css:
        return writeCssProperties(palette);
    case PaletteFormat::Json:
        return writePaletteJson(palette);
    }
    return {};
}

ReadResult readPalette(std::string_view bytes, std::string_view fileName,
                       const CmykConversion &cmyk)
{
    const std::string name = lowered(fileName);
    std::string_view start = bytes;
    if (start.starts_with("\xEF\xBB\xBF"))
        start.remove_prefix(3);
    if (bytes.starts_with("ASEF") || (name.ends_with(".ase") && !start.starts_with("GIMP")))
        return readSwatchExchange(bytes, fileName, cmyk);
    if (start.starts_with("GIMP Palette") || name.ends_with(".gpl"))
        return readGimpPalette(bytes, fileName);
    return readCssColours(bytes, fileName);
}

} // namespace prismal::palette
