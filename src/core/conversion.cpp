// SPDX-License-Identifier: MIT
#include "conversion.h"

#include "numbertext.h"

#include <algorithm>
#include <array>

namespace prismal {

namespace {

// The double nearest to 2.55; with it 255 / 2.55 is exactly 100.
constexpr double kDivisor = 2.55;

struct Intermediate
{
    std::string text; // "000.00" form
    double value;     // the text read back as a number
};

Intermediate makeIntermediate(double component)
{
    Intermediate i{FormatDigits(100.0 - component / kDivisor, "000.00"), 0.0};
    i.value = TextToNumber(i.text).value_or(0.0); // our own output always reads back
    return i;
}

// For whole components, which is all that sliders, the picker and the colour dialog produce,
// the intermediates are looked up instead of formatted each time.
const Intermediate &intermediate(double component, Intermediate &scratch)
{
    static const std::array<Intermediate, 256> table = [] {
        std::array<Intermediate, 256> t;
        for (std::size_t v = 0; v < t.size(); ++v)
            t[v] = makeIntermediate(static_cast<double>(v));
        return t;
    }();
    if (component >= 0.0 && component <= 255.0 &&
        component == static_cast<double>(static_cast<int>(component)))
        return table[static_cast<std::size_t>(component)];
    scratch = makeIntermediate(component);
    return scratch;
}

// Black: the smallest intermediate written with "000", and that text's value. An intermediate
// text "ddd.dd" is its own 15-digit form, so rounding it halves away from zero is a matter of
// its first decimal.
std::pair<std::string, double> black(const Intermediate &smallest)
{
    const std::string &t = smallest.text;
    const auto digit = [&t](std::size_t i) { return t[i] >= '0' && t[i] <= '9'; };
    if (t.size() == 6 && t[3] == '.' && digit(0) && digit(1) && digit(2) && digit(4) && digit(5)) {
        int whole = (t[0] - '0') * 100 + (t[1] - '0') * 10 + (t[2] - '0');
        if (t[4] >= '5')
            ++whole;
        return {FormatDigits(whole, "000"), whole};
    }
    std::string k = FormatDigits(smallest.value, "000");
    const double value = TextToNumber(k).value_or(0.0);
    return {std::move(k), value};
}

} // namespace

CmykTexts computeCmyk(double red, double green, double blue)
{
    Intermediate scratch[3];
    const Intermediate &c = intermediate(red, scratch[0]);
    const Intermediate &m = intermediate(green, scratch[1]);
    const Intermediate &y = intermediate(blue, scratch[2]);

    // The smallest intermediate, chosen by the two comparisons in this order.
    const Intermediate *smallest = nullptr;
    if (!(c.value < m.value))
        smallest = m.value < y.value ? &m : &y;
    else
        smallest = c.value < y.value ? &c : &y;
    const auto [k, kv] = black(*smallest);

    const double cyan = roundDown(c.value - kv);
    const double magenta = roundDown(m.value - kv);
    const double yellow = roundDown(y.value - kv);
    return CmykTexts{FormatDigits(cyan, "000"),
                     FormatDigits(magenta, "000"),
                     FormatDigits(yellow, "000"),
                     k,
                     cyan,
                     magenta,
                     yellow,
                     kv};
}

CmykTexts computeCmykNonNegative(double red, double green, double blue)
{
    CmykTexts t = computeCmyk(red, green, blue);
    const auto zeroIfNegative = [](std::string &text, double &value) {
        if (value < 0.0) {
            text.assign(1, '0');
            value = 0.0;
        }
    };
    zeroIfNegative(t.cyan, t.cyanValue);
    zeroIfNegative(t.magenta, t.magentaValue);
    zeroIfNegative(t.yellow, t.yellowValue);
    zeroIfNegative(t.black, t.blackValue);
    return t;
}

std::array<double, 3> designedCmykChannels(double cyan, double magenta, double yellow, double black)
{
    const std::array<double, 3> inks{cyan, magenta, yellow};
    std::array<double, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i)
        channels[i] = std::max(0.0, (100.0 - inks[i] - black) * kDivisor);
    return channels;
}

Rgb designedCmykToSrgb(double cyan, double magenta, double yellow, double black)
{
    const std::array<double, 3> channels = designedCmykChannels(cyan, magenta, yellow, black);
    std::array<std::int32_t, 3> bytes{};
    for (std::size_t i = 0; i < 3; ++i)
        bytes[i] = std::clamp<std::int32_t>(
            RoundToInteger(std::min(channels[i], 255.0)).value_or(0), 0, 255);
    return {bytes[0], bytes[1], bytes[2]};
}

std::optional<double> pairValue(std::string_view pair)
{
    return hexTextToNumber(pair);
}

std::string entryRuleRgb(std::string_view entry)
{
    const auto number = TextToNumber(entry);
    if (!number || *number < 0.0)
        return "0";
    if (*number > 255.0)
        return "255";
    return std::string(entry);
}

std::string entryRuleHex(std::string_view entry)
{
    const auto value = pairValue(entry);
    if (!value)
        return "0";
    if (*value > 255.0)
        return "FF";
    return std::string(entry);
}

std::string entryRuleCmyk(std::string_view entry)
{
    const auto number = TextToNumber(entry);
    if (!number || *number < 0.0)
        return "0";
    return std::string(entry);
}

} // namespace prismal
