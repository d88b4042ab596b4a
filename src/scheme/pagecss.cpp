// SPDX-License-Identifier: MIT
#include "pagecss.h"

#include <algorithm>

namespace prismal {

namespace {

bool isHexColour(const std::string &text)
{
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
           });
}

std::string cssColour(const PageScheme &scheme, int attribute)
{
    const std::string &hex = scheme.hexText(attribute);
    if (isHexColour(hex))
        return hex;
    static const char kDigits[] = "0123456789ABCDEF";
    const Rgb rgb = SplitColour(SummaryToColour(scheme.rgbText(attribute)));
    std::string text = "#";
    for (const std::int32_t channel : {rgb.red, rgb.green, rgb.blue}) {
        text += kDigits[channel / 16];
        text += kDigits[channel % 16];
    }
    return text;
}

} // namespace

std::string pageCss(const PageScheme &scheme)
{
    return "body { background-color: " + cssColour(scheme, PageScheme::Background) +
           "; color: " + cssColour(scheme, PageScheme::Text) + "; }\n" +
           "a:link { color: " + cssColour(scheme, PageScheme::Links) + "; }\n" +
           "a:visited { color: " + cssColour(scheme, PageScheme::VisitedLink) + "; }\n" +
           "a:active { color: " + cssColour(scheme, PageScheme::ActiveLink) + "; }";
}

} // namespace prismal
