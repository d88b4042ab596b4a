// SPDX-License-Identifier: MIT
// libFuzzer target over every palette reader: GIMP palettes, Adobe Swatch Exchange, the list
// of CSS colours, design-token files, and the choice among them. The first byte picks the
// reader.
// Besides crashes and sanitizer reports it checks what a reader promises: a palette or a
// message naming the file, never both; no more colours than allowed; names that are UTF-8;
// and that what the writers make of a palette reads back as the same colours.
#include "csscolours.h"
#include "gimppalette.h"
#include "paletteformat.h"
#include "swatchexchange.h"
#include "tokensreader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace prismal::palette;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool sameColours(const Palette &a, const Palette &b)
{
    if (a.entries.size() != b.entries.size())
        return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        const PaletteEntry &x = a.entries[i];
        const PaletteEntry &y = b.entries[i];
        if (x.red != y.red || x.green != y.green || x.blue != y.blue)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);
    constexpr std::string_view file = "fuzz.bin";
    ReadResult r;
    switch (data[0] % 5) {
    case 0:
        r = readGimpPalette(input, file);
        break;
    case 1:
        r = readSwatchExchange(input, file);
        break;
    case 2:
        r = readCssColours(input, file);
        break;
    case 4:
        r = readDesignTokens(input, file);
        break;
    default:
        r = readPalette(input, file);
        break;
    }
    require(r.palette.has_value() == r.error.empty());
    if (!r.palette) {
        require(r.error.starts_with("fuzz.bin: line ") || r.error.starts_with("fuzz.bin: offset "));
        return 0;
    }
    const Palette &p = *r.palette;
    require(p.entries.size() <= kMaxEntries);
    require(isValidUtf8(p.name) && isValidUtf8(p.comment));
    for (const PaletteEntry &e : p.entries)
        require(isValidUtf8(e.name));

    for (const PaletteFormat format :
         {PaletteFormat::Gpl, PaletteFormat::Ase, PaletteFormat::Css, PaletteFormat::Tokens}) {
        const ReadResult back = readPalette(writePalette(p, format), "back");
        // An empty palette has no CSS list to read back; everything else does.
        if (format == PaletteFormat::Css && p.entries.empty())
            continue;
        require(back.palette.has_value());
        require(sameColours(p, *back.palette));
    }
    (void)writePalette(p, PaletteFormat::Json);
    (void)writePalette(p, PaletteFormat::Tailwind);
    (void)writePalette(p, PaletteFormat::Scss);
    return 0;
}
