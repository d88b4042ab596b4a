// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

#include <string>
#include <string_view>

namespace prismal::palette {

// A GIMP palette (.gpl, which Inkscape, Krita and Scribus read too), read as GIMP reads it:
// LF or CRLF lines, "Name:" and "Columns:" optional, numbers apart by spaces or tabs, entry
// names with spaces and UTF-8. The '#' lines before the first colour make the comment; those
// among the colours are skipped. A line that is not a colour fails the whole file.
ReadResult readGimpPalette(std::string_view bytes, std::string_view fileName);

// The palette as GIMP writes one:
//   GIMP Palette / Name: … / Columns: N / # / "%3d %3d %3d\tname" per entry, LF endings.
// Columns is written as 0 when the palette has none, a nameless entry as "Untitled", as GIMP
// does; a comment goes in '#' lines in place of the lone '#'. Line breaks and other control
// characters in names become spaces, so that no name can add a line of its own.
std::string writeGimpPalette(const Palette &palette);

} // namespace prismal::palette
