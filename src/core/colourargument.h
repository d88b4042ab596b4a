// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"
#include "packedcolour.h"

#include <optional>
#include <string>
#include <string_view>

// A colour typed on the command line, converted exactly as the value-entry dialog converts the
// same colour in a freshly started main window, and the main window's three summaries of it.
namespace prismal {

// The designed notation named "rgb", "hex" or "cmyk" (any case); nothing for another name.
std::optional<Notation> designedNotationNamed(std::string_view name);

struct ColourSummaries
{
    std::string rgb;  // "010,200,005"
    std::string hex;  // "#0AC805"
    std::string cmyk; // "074,0,076,022"
    int red = 0, green = 0, blue = 0;
};

struct ColourArgumentResult
{
    std::optional<ColourSummaries> summaries;
    std::string error; // what was expected, when the text is not a colour of the form
};

// The colour in one of the designed notations, or in whichever the text looks like when none is
// named (Notation::None: "#RRGGBB" or "RRGGBB" as HEX, a text with commas as R,G,B). HEX: six
// hexadecimal digits, "#" in front or not, either case, as three pairs. RGB and CMYK: three or
// four numbers separated by commas; a number out of range is corrected as the dialog's entry
// rules correct it. Surrounding spaces are ignored. A wrong count of parts, or a part that is
// not a number, is an error.
ColourArgumentResult ConvertColourArgument(std::string_view colour, Notation notation);

// The summaries of a whole colour taken in as the colour dialog's pick is, in a freshly
// started main window.
ColourSummaries SummariesOfColour(Rgb colour);

// Three lines: "RGB: ...", "HEX: ...", "CMYK: ...", each ending in a line break.
std::string SummariesAsText(const ColourSummaries &summaries);
// One JSON object on one line, ending in a line break.
std::string SummariesAsJson(const ColourSummaries &summaries);
// A text as a JSON string, quotes included, appended to `out`.
void appendJsonString(std::string &out, std::string_view text);

} // namespace prismal
