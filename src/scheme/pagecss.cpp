// SPDX-License-Identifier: MIT
#include "pagecss.h"

#include "hextext.h"

namespace prismal {

namespace {

std::string cssColour(const PageScheme &scheme, int attribute)
{
    const std::string &hex = scheme.hexText(attribute);
    if (colour::isHexText(hex))
        return hex;
    return colour::hexText(SplitColour(SummaryToColour(scheme.rgbText(attribute))));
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
