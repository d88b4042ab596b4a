// SPDX-License-Identifier: MIT
#include "paletteformat.h"

#include "csscolours.h"
#include "designtokens.h"
#include "gimppalette.h"
#include "palettejson.h"
#include "swatchexchange.h"
#include "tokensreader.h"

#include <array>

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

constexpr std::array<PaletteFormatInfo, 7> kPaletteFormats{{
    {PaletteFormat::Gpl, "gpl", "GIMP palette", "gpl", "*.gpl"},
    {PaletteFormat::Ase, "ase", "Adobe Swatch Exchange", "ase", "*.ase"},
    // A list of CSS colours is read from any text; these are the names it usually has.
    {PaletteFormat::Css, "css", "CSS custom properties", "css", "*.css *.txt"},
    {PaletteFormat::Json, "json", "JSON", "json", ""},
    {PaletteFormat::Tokens, "tokens", "Design tokens", "tokens.json", "*.tokens.json"},
    {PaletteFormat::Tailwind, "tailwind", "Tailwind theme", "css", ""},
    {PaletteFormat::Scss, "scss", "SCSS variables", "scss", ""},
}};

} // namespace

std::span<const PaletteFormatInfo> paletteFormats()
{
    return kPaletteFormats;
}

const PaletteFormatInfo &paletteFormatInfo(PaletteFormat format)
{
    for (const PaletteFormatInfo &info : kPaletteFormats)
        if (info.format == format)
            return info;
    return kPaletteFormats.front();
}

std::optional<PaletteFormat> paletteFormatNamed(std::string_view name)
{
    const std::string n = lowered(name);
    for (const PaletteFormatInfo &info : kPaletteFormats)
        if (info.name == n)
            return info.format;
    return std::nullopt;
}

std::string paletteFormatNames()
{
    std::string out;
    for (std::size_t i = 0; i < kPaletteFormats.size(); ++i) {
        if (i > 0)
            out += i + 1 == kPaletteFormats.size() ? " or " : ", ";
        out += kPaletteFormats[i].name;
    }
    return out;
}

std::string writePalette(const Palette &palette, PaletteFormat format, const CmykSeparation &cmyk)
{
    switch (format) {
    case PaletteFormat::Gpl:
        return writeGimpPalette(palette);
    case PaletteFormat::Ase:
        return writeSwatchExchange(palette, cmyk);
    case PaletteFormat::Css:
        return writeCssProperties(palette);
    case PaletteFormat::Json:
        return writePaletteJson(palette);
    case PaletteFormat::Tokens:
        return writeDesignTokens(palette);
    case PaletteFormat::Tailwind:
        return writeTailwindTheme(palette);
    case PaletteFormat::Scss:
        return writeScssVariables(palette);
    }
    return {};
}

ReadResult readPalette(std::string_view bytes, std::string_view fileName,
                       const ColourReaders &readers)
{
    const std::string name = lowered(fileName);
    std::string_view start = bytes;
    if (start.starts_with("\xEF\xBB\xBF"))
        start.remove_prefix(3);
    if (bytes.starts_with("ASEF") || (name.ends_with(".ase") && !start.starts_with("GIMP")))
        return readSwatchExchange(bytes, fileName, readers.cmyk);
    if (start.starts_with("GIMP Palette") || name.ends_with(".gpl"))
        return readGimpPalette(bytes, fileName);
    // No list of colours starts with '{': a JSON document, read as design tokens.
    if (detail::trimmed(start).starts_with("{") || name.ends_with(".tokens.json"))
        return readDesignTokens(bytes, fileName);
    return readCssColours(bytes, fileName, readers.css);
}

} // namespace prismal::palette
