// SPDX-License-Identifier: MIT
#include "pickoutput.h"

#include "colourargument.h"
#include "numbertext.h"

#include <cstdio>
#include <optional>
#include <string>

namespace prismal::cli {

namespace {

// Through the same conversion as --convert of the colour's HEX pairs, so that both print the
// same lines for the same colour.
std::optional<std::string> pickedText(const Rgb &colour, bool json)
{
    const ColourArgumentResult result = ConvertColourArgument(
        hexPair(colour.red) + hexPair(colour.green) + hexPair(colour.blue), Notation::Hex);
    if (!result.summaries)
        return std::nullopt;
    return json ? SummariesAsJson(*result.summaries) : SummariesAsText(*result.summaries);
}

int written(const std::string &text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return 0;
    std::fputs("prismal: the colour could not be written\n", stderr);
    return 1;
}

} // namespace

int printPickedColour(int red, int green, int blue, bool json)
{
    const std::optional<std::string> text = pickedText({red, green, blue}, json);
    return text ? written(*text) : 1;
}

int printPickedColours(const std::vector<Rgb> &colours, bool json)
{
    std::string out = json ? "[" : "";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        std::optional<std::string> text = pickedText(colours[i], json);
        if (!text)
            return 1;
        if (json) {
            text->pop_back(); // each object's line break; the list has its own
            out += (i == 0 ? "" : ",\n ") + *text;
        } else {
            out += (i == 0 ? "" : "\n") + *text;
        }
    }
    if (json)
        out += "]\n";
    return written(out);
}

} // namespace prismal::cli
