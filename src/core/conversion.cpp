// SPDX-License-Identifier: MIT
#include "conversion.h"

#include "numbertext.h"

#include <array>

namespace prismal {

namespace {

// The double nearest to 2.55; with it 255 / 2.55 is exactly 100.
constexpr double kDivisor = 2.55;

double numberOf(const std::string &formatted)
{
    // Our own FormatDigits output always reads back.
    return TextToNumber(formatted).value_or(0.0);
}

std::string intermediateText(double value)
{
    return FormatDigits(100.0 - value / kDivisor, "000.00");
}

// For whole components, which is all that sliders, pickers and the colour dialog produce, the
// intermediate texts are looked up instead of formatted each time.
const std::string &wholeIntermediate(int value)
{
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int v = 0; v < 256; ++v)
            t[static_cast<std::size_t>(v)] = intermediateText(v);
        return t;
    }();
    return table[static_cast<std::size_t>(value)];
}

std::string intermediate(double value)
{
    if (value >= 0.0 && value <= 255.0 && value == static_cast<double>(static_cast<int>(value)))
        return wholeIntermediate(static_cast<int>(value));
    return intermediateText(value);
}

} // namespace

CmykTexts ComputeCmyk(double red, double green, double blue)
{
    const std::string c = intermediate(red);
    const std::string m = intermediate(green);
    const std::string y = intermediate(blue);
    const double cv = numberOf(c);
    const double mv = numberOf(m);
    const double yv = numberOf(y);

    // The smallest intermediate, chosen by the two comparisons in this order.
    double smallest = 0.0;
    if (!(cv < mv))
        smallest = mv < yv ? mv : yv;
    else
        smallest = cv < yv ? cv : yv;
    const std::string k = FormatDigits(smallest, "000");
    const double kv = numberOf(k);

    return CmykTexts{FormatDigits(RoundDown(cv - kv), "000"),
                     FormatDigits(RoundDown(mv - kv), "000"),
                     FormatDigits(RoundDown(yv - kv), "000"), FormatDigits(RoundDown(kv), "000")};
}

CmykTexts ComputeCmykNonNegative(double red, double green, double blue)
{
    CmykTexts t = ComputeCmyk(red, green, blue);
    for (std::string *s : {&t.cyan, &t.magenta, &t.yellow, &t.black})
        if (!s->empty() && s->front() == '-')
            *s = "0";
    return t;
}

std::optional<double> PairValue(std::string_view pair)
{
    std::string text = "&H";
    text.append(pair);
    return TextToNumber(text);
}

std::string EntryRuleRgb(std::string_view entry)
{
    const auto number = TextToNumber(entry);
    if (!number || *number < 0.0)
        return "0";
    if (*number > 255.0)
        return "255";
    return std::string(entry);
}

std::string EntryRuleHex(std::string_view entry)
{
    const auto value = PairValue(entry);
    if (!value)
        return "0";
    if (*value > 255.0)
        return "FF";
    return std::string(entry);
}

std::string EntryRuleCmyk(std::string_view entry)
{
    const auto number = TextToNumber(entry);
    if (!number || *number < 0.0)
        return "0";
    return std::string(entry);
}

} // namespace prismal
