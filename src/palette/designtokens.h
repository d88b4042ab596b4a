// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

#include <string>
#include <string_view>

// The palette as the design-token files a team's build reads.
namespace prismal::palette {

// The Design Tokens Community Group format (2025.10) with its colour module: one group named
// after the palette holding one token a colour,
//   {"Brand": {"$description": "…", "Blue": {"$type": "color", "$value":
//     {"colorSpace": "srgb", "components": [0.2, 0.4, 0.8], "hex": "#3366cc"}}}}
// Names are made safe by that format's rules (no '{', '}' or '.', no leading '$') and unique.
std::string writeDesignTokens(const Palette &palette);

// A Tailwind CSS v4 theme: "@theme {\n  --color-brand-500: oklch(62.34% 0.2143 259.82);\n}".
std::string writeTailwindTheme(const Palette &palette);

// SCSS variables, "$brand-500: #3366CC;", one a line.
std::string writeScssVariables(const Palette &palette);

// A name made safe for a design token: controls and '{', '}', '.' as '-', a leading '$' dropped.
std::string tokenName(std::string_view name);

// "oklch(62.34% 0.2143 259.82)" of the entry, which reads back as the same 8-bit colour.
std::string oklchText(const PaletteEntry &entry);

} // namespace prismal::palette
