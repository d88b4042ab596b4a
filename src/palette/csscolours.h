// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace prismal::palette {

// A plain list of CSS colours, one a line, each optionally after a name and a colon
// ("--link: #0645AD;" as a style sheet has it) and before a ';'. A colour is what the reader
// given reads (the program's CSS parser: every form it knows; a colour it had to bring into
// sRGB is marked converted), or without one #rgb, #rrggbb or rgb(R, G, B) (0 to 255, commas
// or spaces). Blank lines, /* … */ comment lines and the lines of a ":root {" block's frame are
// skipped, so that what writeCssProperties writes reads back. Anything else fails the file at
// its line. The palette is named after the file.
ReadResult readCssColours(std::string_view bytes, std::string_view fileName,
                          const CssColourReader &css = {});

// The palette as CSS custom properties in one :root rule, a property a line:
//   /* Name */
//   :root {
//       --butter-1: #FCE94F;
//   }
// Property names are the entry names made identifiers: ASCII letters lower-cased, every run of
// other ASCII characters one '-', non-ASCII letters kept; "colour-N" for a name that leaves
// nothing, and "-2", "-3" … where two would be the same. The comment cannot be closed early by
// the palette's name.
std::string writeCssProperties(const Palette &palette);

// The CSS custom property name (without the leading "--") for one entry name; empty when
// nothing of it is left.
std::string cssIdentifier(std::string_view name);

// A name for each entry, cleaned for the file written, "colour-N" (from 1) where nothing is
// left, and numbered by numbered(name, 2), (name, 3) ... where the name is taken already.
std::vector<std::string>
uniqueNames(const Palette &palette, const std::function<std::string(std::string_view)> &clean,
            const std::function<std::string(const std::string &, std::size_t)> &numbered);

} // namespace prismal::palette
