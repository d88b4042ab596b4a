// SPDX-License-Identifier: MIT
#include "contrast.h"

#include "luminance.h"

#include <algorithm>
#include <cmath>

namespace prismal {

namespace {

const char *const kNames[PageScheme::kAttributes] = {"Background", "Text", "Links", "Active Link",
                                                     "Visited Link"};

std::string longVerdict(ContrastVerdict verdict)
{
    switch (verdict) {
    case ContrastVerdict::AAA:
        return "passes AA and AAA for normal text";
    case ContrastVerdict::AA:
        return "passes AA for normal text, not AAA";
    case ContrastVerdict::AALarge:
        return "fails AA for normal text; passes AA for large text only";
    case ContrastVerdict::Fail:
        break;
    }
    return "fails AA, even for large text";
}

} // namespace

double relativeLuminance(PackedColour colour)
{
    return colour::relativeLuminance(SplitColour(colour));
}

double contrastRatio(PackedColour a, PackedColour b)
{
    return colour::contrastRatio(SplitColour(a), SplitColour(b));
}

ContrastVerdict contrastVerdict(double ratio)
{
    if (ratio >= 7.0)
        return ContrastVerdict::AAA;
    if (ratio >= 4.5)
        return ContrastVerdict::AA;
    if (ratio >= 3.0)
        return ContrastVerdict::AALarge;
    return ContrastVerdict::Fail;
}

std::string formatRatio(double ratio, int decimals)
{
    decimals = std::clamp(decimals, 0, 4);
    const double scale = std::pow(10.0, decimals);
    auto units = static_cast<long long>(std::floor(ratio * scale));
    // ratio * scale may itself round up across a whole unit (4.4999999999999999 * 100 is 450):
    // step back whenever the text would name more than the ratio.
    while (units > 0 && static_cast<double>(units) / scale > ratio)
        --units;
    const long long whole = units / static_cast<long long>(scale);
    const long long fraction = units % static_cast<long long>(scale);

    std::string text = std::to_string(whole);
    if (decimals > 0) {
        std::string digits = std::to_string(fraction);
        text += '.';
        text += std::string(static_cast<std::size_t>(decimals) - digits.size(), '0') + digits;
    }
    return text + ":1";
}

std::string verdictText(ContrastVerdict verdict)
{
    switch (verdict) {
    case ContrastVerdict::AAA:
        return "AAA";
    case ContrastVerdict::AA:
        return "AA";
    case ContrastVerdict::AALarge:
        return "AA large";
    case ContrastVerdict::Fail:
        break;
    }
    return "fail";
}

ContrastCheck checkContrast(const PageScheme &scheme, int attribute)
{
    ContrastCheck check;
    if (attribute <= PageScheme::Background || attribute >= PageScheme::kAttributes)
        return check;

    // The colours the preview paints, from the RGB texts; the captions' own colours, not the
    // all-white ones a black background gets.
    const PackedColour background = SummaryToColour(scheme.rgbText(PageScheme::Background));
    const PackedColour colour = SummaryToColour(scheme.rgbText(attribute));
    check.ratio = contrastRatio(colour, background);
    check.verdict = contrastVerdict(check.ratio);
    check.badge = formatRatio(check.ratio, 1) + " " + verdictText(check.verdict);

    const std::string name = kNames[attribute];
    check.toolTip = name + " on background: " + formatRatio(check.ratio, 2) + " \u2014 " +
                    longVerdict(check.verdict);
    check.isLink = attribute != PageScheme::Text;
    if (check.isLink) {
        check.againstText =
            contrastRatio(colour, SummaryToColour(scheme.rgbText(PageScheme::Text)));
        check.toolTip += "\n" + name + " against text: " + formatRatio(check.againstText, 2) +
                         " \u2014 " +
                         (check.againstText >= kLinkAgainstTextRatio
                              ? "passes the 3:1 that sets links apart from text"
                              : "fails the 3:1 that sets links apart from text");
    }
    return check;
}

} // namespace prismal
