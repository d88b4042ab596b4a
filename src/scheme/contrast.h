// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"
#include "pagescheme.h"

#include <string>

// How well the page scheme's text and links read on its background, by the contrast rules of
// the Web Content Accessibility Guidelines (2.2). Toolkit-free.
namespace prismal {

// The colour model's relative luminance and contrast ratio, for the packed colours the scheme
// keeps: 0 for black, 1 for white; 1:1 to 21:1, the same either way round.
double relativeLuminance(PackedColour colour);
double contrastRatio(PackedColour a, PackedColour b);

// The verdict for text against its background, lowest first.
enum class ContrastVerdict
{
    Fail,    // below 3:1
    AALarge, // from 3:1: large text only
    AA,      // from 4.5:1
    AAA      // from 7:1
};
ContrastVerdict contrastVerdict(double ratio);

// Links must stand apart from the text around them by at least this much.
inline constexpr double kLinkAgainstTextRatio = 3.0;

// The ratio cut down, never rounded up, to the given number of decimals: 4.499 gives "4.49:1"
// with two, "4.4:1" with one. So a ratio just short of a threshold never reads as reaching it.
std::string formatRatio(double ratio, int decimals);

// "AAA", "AA", "AA large" or "fail".
std::string verdictText(ContrastVerdict verdict);

// What the preview shows and says about one of the four attributes drawn on the background.
struct ContrastCheck
{
    double ratio = 1.0; // against the background
    ContrastVerdict verdict = ContrastVerdict::Fail;
    bool isLink = false;
    double againstText = 1.0; // links only: against the text colour
    std::string badge;        // "12.6:1 AAA"
    std::string toolTip;      // the long form, a line for each comparison
};

// The check of Text, Links, Active Link or Visited Link, from the colours the preview paints.
// The Background attribute has nothing to be checked against: it gives an empty check.
ContrastCheck checkContrast(const PageScheme &scheme, int attribute);

} // namespace prismal
