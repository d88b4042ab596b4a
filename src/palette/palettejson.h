// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

#include <string>
#include <string_view>

namespace prismal::palette {

// The palette as one JSON document:
//   {"name": "…", "columns": 3 or null, "comment": "…",
//    "colours": [{"name": "…", "hex": "#RRGGBB", "rgb": [R, G, B]}, …]}
// one colour a line; a converted entry has "converted": true. Text that is not valid UTF-8
// is written as U+FFFD, so the document always parses.
std::string writePaletteJson(const Palette &palette);

// The text as a JSON string, quotes included, written as writePaletteJson writes its texts.
void appendString(std::string &out, std::string_view text);
std::string jsonString(std::string_view text);

} // namespace prismal::palette
