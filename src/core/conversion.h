// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The pure parts of the conversions: the CMYK percentages of a colour and the entry rules of
// the value-entry dialog. The field set applies them in its fixed write orders.
namespace prismal {

struct CmykTexts
{
    std::string cyan, magenta, yellow, black;
    // The numbers the four texts read as, so that a writer need not read them back.
    double cyanValue = 0.0, magentaValue = 0.0, yellowValue = 0.0, blackValue = 0.0;
};

// The CMYK texts of red, green and blue (0 to 255, unrounded): the intermediates
// 100 - v / 2.55 as "000.00" texts, black as the smallest of them with "000", and each
// percentage as its intermediate less black, rounded down, with "000". The component with the
// smallest intermediate can come out negative ("-001"); the caller decides what then.
CmykTexts computeCmyk(double red, double green, double blue);

// The same texts with every negative percentage written as "0", as the entry conversions
// write them.
CmykTexts computeCmykNonNegative(double red, double green, double blue);

// The program's own CMYK to RGB, as the value-entry dialog converts: each channel
// max(0, (100 - ink - black) * 2.55), the inks in percent; unrounded, and as the 8-bit colour
// the dialog shows (each channel rounded as the dialog rounds it). This is the one meaning a
// CMYK colour has in Prismal without a printer profile.
std::array<double, 3> designedCmykChannels(double cyan, double magenta, double yellow,
                                           double black);
Rgb designedCmykToSrgb(double cyan, double magenta, double yellow, double black);

// Entry rules of the value-entry dialog. Each returns the text the entry becomes before it is
// converted; each is idempotent. An entry that is not a number of its mode counts as empty.
std::string entryRuleRgb(std::string_view entry);  // "" -> "0", > 255 -> "255", < 0 -> "0"
std::string entryRuleHex(std::string_view entry);  // > FF -> "FF", not hex -> "0", case kept
std::string entryRuleCmyk(std::string_view entry); // "" or < 0 -> "0", no upper limit

// The value of a HEX pair: the text "&H" + pair read as a number; nothing when the pair is not
// hexadecimal digits.
std::optional<double> pairValue(std::string_view pair);

} // namespace prismal
