// SPDX-License-Identifier: MIT
#include "pickoutput.h"

#include "colourargument.h"
#include "numbertext.h"

#include <cstdio>
#include <string>

namespace prismal::cli {

int printPickedColour(int red, int green, int blue, bool json)
{
    // Through the same conversion as --convert of the colour's HEX pairs, so that both print
    // the same lines for the same colour.
    const ColourArgumentResult result =
        ConvertColourArgument(hexPair(red) + hexPair(green) + hexPair(blue), Notation::Hex);
    if (!result.summaries)
        return 1;
    const std::string text =
        json ? SummariesAsJson(*result.summaries) : SummariesAsText(*result.summaries);
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return 0;
    std::fputs("prismal: the colour could not be written\n", stderr);
    return 1;
}

} // namespace prismal::cli
