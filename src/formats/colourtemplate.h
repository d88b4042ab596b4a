// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <string>
#include <string_view>

namespace prismal::formats {

// An output form of the user's own: a name for menus and the command line, and a text with
// placeholders that the colour fills in.
struct ColourTemplate
{
    std::string name;
    std::string text;
};

// Fills in the placeholders: {r} {g} {b} (0 to 255), {rf} {gf} {bf} (0 to 1, three decimals),
// {hex} and {hexlower} (six digits, no #), {h} {s} {l} (HSL: degrees and percentages, one
// decimal), {v} (HSV value), and any notation by its name ({oklch}, {css-hex}, {name}, ...).
// {{ and }} stand for braces. An unknown placeholder stays as it is written.
std::string expandTemplate(std::string_view text, Rgb colour);

// Why a template cannot be used, or "" when it can: its name must be lower-case letters,
// digits and hyphens, must not be one of the built-in formats, and its text must not be empty
// or name an unknown placeholder.
std::string templateProblem(const ColourTemplate &colourTemplate);

// The names of the built-in formats of the command line: the designed summaries "rgb", "hex"
// and "cmyk", every notation, and "all".
bool isBuiltInFormatName(std::string_view name);

} // namespace prismal::formats
