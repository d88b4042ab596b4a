// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace prismal::palette {
class PaletteStore;
}

namespace prismal::cli {

// What a palette command leaves for the process: the bytes for standard output, the lines for
// standard error (each ending in '\n'), and the exit code once the output is written.
struct CommandOutput
{
    int exitCode = 0;
    std::string out;
    std::string messages;
};

// --palettes: the stored palettes' names, one a line; a file that does not parse is named on
// standard error and left out.
CommandOutput listPalettes(const palette::PaletteStore &store);

// --palette-import FILE: a GIMP palette, Adobe Swatch Exchange file or list of CSS colours,
// stored under the name it gives (numbered when taken, which standard error says). A file
// that cannot be read or is not a palette: exit code 2 and one line saying why.
CommandOutput importPalette(palette::PaletteStore &store, const QString &file);

// --palette-export NAME --format gpl|ase|css|json (gpl when no format is given). With a
// printer profile (--profile FILE|NAME, --intent) the .ase file carries each colour's CMYK for
// that press; another format cannot carry it and is refused.
CommandOutput exportPalette(const palette::PaletteStore &store, const QString &name,
                            const QString &format,
                            const std::optional<std::string> &profile = std::nullopt,
                            const std::optional<std::string> &intent = std::nullopt);

} // namespace prismal::cli
