// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <optional>
#include <string>
#include <string_view>

// The "#RRGGBB" text of an 8-bit colour: how web pages, palettes, the history file and the
// command line all write one colour, and the one reader they share for it.
namespace prismal::colour {

// The value of one hexadecimal digit, either case; -1 for any other character.
int hexDigitValue(char c);

// "#RRGGBB" in upper case; each component is taken as 0 to 255 (a byte outside is clamped).
std::string hexText(Rgb colour);

// The colour of exactly "#" and six hexadecimal digits, either case; nothing for anything
// else (no blanks, no short form, no alpha).
std::optional<Rgb> rgbOfHexText(std::string_view text);

// Whether the text is exactly such a colour.
inline bool isHexText(std::string_view text)
{
    return rgbOfHexText(text).has_value();
}

} // namespace prismal::colour
