// SPDX-License-Identifier: MIT
#include "csscolour.h"

#include "colourmix.h"
#include "cssspace.h"
#include "cssvalue.h"
#include "luminance.h"
#include "namedcolours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace prismal::formats {

using namespace prismal::colour; // the colour spaces and CSS gamut mapping

namespace {

using namespace css;

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct Channel
{
    std::string_view name;
    std::string_view keyword; // its name in a relative colour
    unsigned accept;
    double percentOf; // what 100% stands for
    double low = -kUnbounded;
    double high = kUnbounded; // CSS clamps the component to these when it reads it
};

struct FunctionForm
{
    std::string_view name;
    CssSpace space;
    bool legacy; // the comma syntax is allowed too
    std::array<Channel, 3> channels;
};

constexpr unsigned kNumPct = kAcceptNumber | kAcceptPercent;
constexpr unsigned kHueAccept = kAcceptNumber | kAcceptAngle;
constexpr Channel kHue{"the hue", "h", kHueAccept, 0.0};

constexpr Channel percentChannel(std::string_view name, std::string_view keyword)
{
    return {name, keyword, kNumPct, 100.0, 0.0, 100.0};
}

constexpr std::array<Channel, 3> kRgbChannels{{
    {"red", "r", kNumPct, 255.0, 0.0, 255.0},
    {"green", "g", kNumPct, 255.0, 0.0, 255.0},
    {"blue", "b", kNumPct, 255.0, 0.0, 255.0},
}};
constexpr std::array<Channel, 3> kHslChannels{
    {kHue, percentChannel("the saturation", "s"), percentChannel("the lightness", "l")}};

constexpr std::array<FunctionForm, 11> kFunctions{{
    {"rgb", CssSpace::Rgb, true, kRgbChannels},
    {"rgba", CssSpace::Rgb, true, kRgbChannels},
    {"hsl", CssSpace::Hsl, true, kHslChannels},
    {"hsla", CssSpace::Hsl, true, kHslChannels},
    {"hwb",
     CssSpace::Hwb,
     false,
     {{kHue, percentChannel("the whiteness", "w"), percentChannel("the blackness", "b")}}},
    {"hsv",
     CssSpace::Hsv,
     false,
     {{kHue, percentChannel("the saturation", "s"), percentChannel("the value", "v")}}},
    {"hsb",
     CssSpace::Hsv,
     false,
     {{kHue, percentChannel("the saturation", "s"), percentChannel("the brightness", "b")}}},
    {"lab",
     CssSpace::Lab,
     false,
     {{{"the lightness", "l", kNumPct, 100.0, 0.0, 100.0},
       {"a", "a", kNumPct, 125.0},
       {"b", "b", kNumPct, 125.0}}}},
    {"lch",
     CssSpace::Lch,
     false,
     {{{"the lightness", "l", kNumPct, 100.0, 0.0, 100.0},
       {"the chroma", "c", kNumPct, 150.0, 0.0},
       kHue}}},
    {"oklab",
     CssSpace::Oklab,
     false,
     {{{"the lightness", "l", kNumPct, 1.0, 0.0, 1.0},
       {"a", "a", kNumPct, 0.4},
       {"b", "b", kNumPct, 0.4}}}},
    {"oklch",
     CssSpace::Oklch,
     false,
     {{{"the lightness", "l", kNumPct, 1.0, 0.0, 1.0},
       {"the chroma", "c", kNumPct, 0.4, 0.0},
       kHue}}},
}};

struct PredefinedSpace
{
    std::string_view name;
    CssSpace space;
    bool xyz; // its channels are x, y and z rather than r, g and b
};

constexpr std::array<PredefinedSpace, 9> kPredefined{{
    {"srgb", CssSpace::Srgb, false},
    {"srgb-linear", CssSpace::SrgbLinear, false},
    {"display-p3", CssSpace::DisplayP3, false},
    {"a98-rgb", CssSpace::A98Rgb, false},
    {"prophoto-rgb", CssSpace::ProphotoRgb, false},
    {"rec2020", CssSpace::Rec2020, false},
    {"xyz", CssSpace::XyzD65, true},
    {"xyz-d65", CssSpace::XyzD65, true},
    {"xyz-d50", CssSpace::XyzD50, true},
}};
constexpr std::string_view kPredefinedList =
    "srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, rec2020, xyz, xyz-d65 or xyz-d50";
constexpr std::string_view kMixingList = "srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, "
                                         "rec2020, lab, oklab, xyz, xyz-d50, xyz-d65, hsl, hwb, "
                                         "lch or oklch";

constexpr std::array<Channel, 3> kRgbComponents{{
    {"the first component", "r", kNumPct, 1.0},
    {"the second component", "g", kNumPct, 1.0},
    {"the third component", "b", kNumPct, 1.0},
}};
constexpr std::array<Channel, 3> kXyzComponents{{
    {"the first component", "x", kNumPct, 1.0},
    {"the second component", "y", kNumPct, 1.0},
    {"the third component", "z", kNumPct, 1.0},
}};

constexpr Channel kAlpha{"the alpha", "alpha", kNumPct, 1.0, 0.0, 1.0};

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    const char l = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

std::string allowedOf(unsigned accept)
{
    if (accept == kHueAccept)
        return "a number or an angle (deg, rad, grad, turn)";
    if (accept == kNumPct)
        return "a number or a percentage";
    if (accept == kAcceptPercent)
        return "a percentage";
    return "a number";
}

SpaceColour bytesColour(std::int32_t r, std::int32_t g, std::int32_t b, double alpha)
{
    SpaceColour out;
    out.space = CssSpace::Rgb;
    out.c = {static_cast<double>(r), static_cast<double>(g), static_cast<double>(b)};
    out.exact = std::array<Rational, 3>{Rational::of(r), Rational::of(g), Rational::of(b)};
    out.alpha = alpha;
    return out;
}

using Outcome = std::optional<SpaceColour>;

class Parser
{
public:
    explicit Parser(Reader &in) : m_in(in) {}

    Outcome colour()
    {
        const std::size_t start = m_in.offset();
        if (m_in.take('#'))
            return fromHex(m_in.hexDigits(), start + 1);
        if (!m_in.atName()) {
            m_in.fail(start, "a colour: a name, # and hexadecimal digits, or a function such as "
                             "rgb()");
            return std::nullopt;
        }
        const std::string word = m_in.name();
        if (m_in.take('(')) {
            if (!m_in.enter())
                return std::nullopt;
            Outcome out = function(word, start);
            if (out)
                m_in.leave();
            return out;
        }
        if (word == "transparent")
            return bytesColour(0, 0, 0, 0.0);
        if (const auto named = colourNamed(word))
            return bytesColour(named->red, named->green, named->blue, 1.0);
        m_in.fail(start, "a colour name, # and hexadecimal digits, or a function such as rgb()" +
                             std::string(word == "currentcolor" ? " (currentcolor needs an "
                                                                  "element)"
                                                                : ""));
        return std::nullopt;
    }

private:
    bool space() { return m_in.skipSpace(); }

    Outcome fromHex(std::string_view digits, std::size_t offset)
    {
        const bool allHex =
            std::all_of(digits.begin(), digits.end(), [](char c) { return hexValue(c) >= 0; });
        const std::size_t n = digits.size();
        if (!allHex || (n != 3 && n != 4 && n != 6 && n != 8)) {
            m_in.fail(offset,
                      "3, 4, 6 or 8 hexadecimal digits (#RGB, #RGBA, #RRGGBB or #RRGGBBAA)");
            return std::nullopt;
        }
        const bool shortForm = n <= 4;
        const auto component = [&](std::size_t i) {
            if (shortForm)
                return hexValue(digits[i]) * 17;
            return hexValue(digits[2 * i]) * 16 + hexValue(digits[2 * i + 1]);
        };
        const double alpha = n == 4 || n == 8 ? component(3) / 255.0 : 1.0;
        return bytesColour(component(0), component(1), component(2), alpha);
    }

    // The rest of a function whose name and '(' were read, up to and with its ')'.
    Outcome function(const std::string &name, std::size_t nameAt)
    {
        for (const FunctionForm &f : kFunctions)
            if (f.name == name) {
                if (!space())
                    return std::nullopt;
                const auto from = origin();
                if (!from)
                    return std::nullopt;
                return components(f.space, f.channels, f.legacy, *from);
            }
        if (name == "color")
            return color();
        if (name == "color-mix")
            return colorMix();
        if (name == "contrast-color")
            return contrastColor();
        m_in.fail(nameAt, "a colour function such as rgb(), hsl(), lab(), oklch(), color() or "
                          "color-mix()");
        return std::nullopt;
    }

    // "from" and the origin colour of a relative colour, if the function starts with it.
    std::optional<Outcome> origin()
    {
        const std::size_t at = m_in.offset();
        if (!m_in.atName())
            return Outcome{};
        if (m_in.name() != "from") {
            m_in.seek(at);
            return Outcome{};
        }
        if (!space())
            return std::nullopt;
        Outcome from = colour();
        if (!from)
            return std::nullopt;
        return from;
    }

    Outcome color()
    {
        if (!space())
            return std::nullopt;
        const auto from = origin();
        if (!from || !space())
            return std::nullopt;
        const std::size_t spaceAt = m_in.offset();
        const std::string spaceName = m_in.name();
        const auto it = std::find_if(kPredefined.begin(), kPredefined.end(),
                                     [&](const PredefinedSpace &p) { return p.name == spaceName; });
        if (it == kPredefined.end()) {
            m_in.fail(spaceAt, "a colour space: " + std::string(kPredefinedList));
            return std::nullopt;
        }
        return components(it->space, it->xyz ? kXyzComponents : kRgbComponents, false, *from);
    }

    // The components, the alpha and the ')' of a colour in the space, relative to an origin
    // colour if there is one.
    Outcome components(CssSpace target, const std::array<Channel, 3> &channels, bool legacyAllowed,
                       const Outcome &relativeTo)
    {
        std::vector<ChannelKeyword> keywords;
        SpaceColour base;
        if (relativeTo) {
            base = inSpace(*relativeTo, target);
            for (std::size_t i = 0; i < 3; ++i)
                keywords.push_back({channels[i].keyword, base.missing[i] ? 0.0 : base.c[i]});
            keywords.push_back({kAlpha.keyword, base.alphaMissing ? 0.0 : base.alpha});
            legacyAllowed = false;
        }

        SpaceColour out;
        out.space = target;
        std::array<Typed, 3> values{};
        bool legacy = false;
        for (std::size_t i = 0; i < 3; ++i) {
            if (!space())
                return std::nullopt;
            if (i > 0 && legacy) {
                if (!m_in.take(',')) {
                    m_in.fail(m_in.offset(), "a comma before " + std::string(channels[i].name));
                    return std::nullopt;
                }
                if (!space())
                    return std::nullopt;
            }
            const std::string what = allowedOf(channels[i].accept) + (legacy ? "" : " or none") +
                                     " for " + std::string(channels[i].name);
            const auto v = readComponent(m_in, keywords, channels[i].accept, !legacy, what);
            if (!v)
                return std::nullopt;
            values[i] = *v;
            if (i == 0) {
                if (!space())
                    return std::nullopt;
                legacy = legacyAllowed && !v->none && m_in.peek() == ',';
            }
        }
        if (legacy && !legacyRules(target, channels, values))
            return std::nullopt;

        bool exact = target == CssSpace::Rgb || target == CssSpace::Hsl || target == CssSpace::Hwb;
        std::array<Rational, 3> exactValues{};
        for (std::size_t i = 0; i < 3; ++i) {
            const Typed &v = values[i];
            out.missing[i] = v.none;
            double number = v.none ? 0.0 : v.value;
            if (v.kind == Kind::Percent)
                number = number / 100.0 * channels[i].percentOf;
            out.c[i] = std::clamp(number, channels[i].low, channels[i].high);
            if (exact && v.exact) {
                const auto scaled =
                    v.kind == Kind::Percent
                        ? *v.exact * *ratio(static_cast<Int128>(channels[i].percentOf), 100)
                        : v.exact;
                exact = scaled.has_value();
                if (scaled)
                    exactValues[i] = *scaled;
            } else {
                exact = false;
            }
        }
        if (exact)
            out.exact = exactValues;

        if (!space())
            return std::nullopt;
        out.alpha = relativeTo ? base.alpha : 1.0;
        out.alphaMissing = relativeTo && base.alphaMissing;
        if (m_in.take(legacy ? ',' : '/')) {
            if (!space())
                return std::nullopt;
            const std::string what = allowedOf(kAlpha.accept) + (legacy ? "" : " or none") +
                                     " for " + std::string(kAlpha.name);
            const auto a = readComponent(m_in, keywords, kAlpha.accept, !legacy, what);
            if (!a || !space())
                return std::nullopt;
            out.alphaMissing = a->none;
            const double alpha = a->kind == Kind::Percent ? a->value / 100.0 : a->value;
            out.alpha = a->none ? 0.0 : std::clamp(alpha, 0.0, 1.0);
        }
        if (!m_in.take(')')) {
            m_in.fail(m_in.offset(),
                      legacy ? "a comma and the alpha, or )" : "/ and the alpha, or )");
            return std::nullopt;
        }
        return out;
    }

    // The comma syntax's stricter rules: rgb() all numbers or all percentages, hsl()
    // percentages for saturation and lightness.
    bool legacyRules(CssSpace target, const std::array<Channel, 3> &channels,
                     const std::array<Typed, 3> &values)
    {
        const bool rgb = target == CssSpace::Rgb;
        for (std::size_t i = 1; i < 3; ++i) {
            const bool percent = values[i].kind == Kind::Percent;
            const bool wrong = rgb ? percent != (values[0].kind == Kind::Percent) : !percent;
            if (wrong) {
                const std::string kind =
                    rgb && values[0].kind != Kind::Percent ? "a number" : "a percentage";
                return m_in.fail(values[i].offset, kind + " for " + std::string(channels[i].name) +
                                                       " (in the comma syntax)");
            }
        }
        return true;
    }

    // One colour of color-mix() with its percentage, before or after it.
    struct MixItem
    {
        SpaceColour colour;
        std::optional<double> percent;
    };

    std::optional<double> mixPercent()
    {
        const auto p =
            readComponent(m_in, {}, kAcceptPercent, false, "a percentage from 0% to 100%");
        if (!p)
            return std::nullopt;
        if (!(p->value >= 0.0 && p->value <= 100.0)) {
            m_in.fail(p->offset, "a percentage from 0% to 100%");
            return std::nullopt;
        }
        return p->value;
    }

    bool atPercent()
    {
        const std::size_t at = m_in.offset();
        const char c = m_in.peek();
        if (isDigit(c) || c == '.' || c == '+' || (c == '-' && !m_in.atName()))
            return true;
        if (!m_in.atName())
            return false;
        const std::string word = m_in.name();
        const bool math = m_in.peek() == '(' &&
                          (word == "calc" || word == "min" || word == "max" || word == "clamp");
        m_in.seek(at);
        return math;
    }

    std::optional<MixItem> mixItem()
    {
        MixItem item;
        if (!space())
            return std::nullopt;
        if (atPercent()) {
            item.percent = mixPercent();
            if (!item.percent || !space())
                return std::nullopt;
        }
        const auto c = colour();
        if (!c || !space())
            return std::nullopt;
        item.colour = *c;
        if (!item.percent && atPercent()) {
            item.percent = mixPercent();
            if (!item.percent || !space())
                return std::nullopt;
        }
        return item;
    }

    Outcome colorMix()
    {
        if (!space())
            return std::nullopt;
        const std::size_t inAt = m_in.offset();
        if (m_in.name() != "in") {
            m_in.fail(inAt, "in and a colour space to mix in");
            return std::nullopt;
        }
        if (!space())
            return std::nullopt;
        const std::size_t spaceAt = m_in.offset();
        const auto mixSpace = mixingSpaceNamed(m_in.name());
        if (!mixSpace) {
            m_in.fail(spaceAt, "a colour space: " + std::string(kMixingList));
            return std::nullopt;
        }
        HueMethod method = HueMethod::Shorter;
        if (!space())
            return std::nullopt;
        if (m_in.atName()) {
            const std::size_t methodAt = m_in.offset();
            const auto named = hueMethodNamed(m_in.name());
            if (!named || !hueIndex(*mixSpace)) {
                m_in.fail(methodAt, hueIndex(*mixSpace)
                                        ? "a hue method (shorter, longer, increasing or "
                                          "decreasing) or a comma"
                                        : "a comma (only hsl, hwb, lch and oklch take a hue "
                                          "method)");
                return std::nullopt;
            }
            method = *named;
            if (!space())
                return std::nullopt;
            const std::size_t hueAt = m_in.offset();
            if (m_in.name() != "hue") {
                m_in.fail(hueAt, "hue after the hue method");
                return std::nullopt;
            }
            if (!space())
                return std::nullopt;
        }
        if (!m_in.take(',')) {
            m_in.fail(m_in.offset(), "a comma before the first colour");
            return std::nullopt;
        }
        const auto first = mixItem();
        if (!first)
            return std::nullopt;
        if (!m_in.take(',')) {
            m_in.fail(m_in.offset(), "a percentage or a comma before the second colour");
            return std::nullopt;
        }
        const std::size_t secondAt = m_in.offset();
        const auto second = mixItem();
        if (!second)
            return std::nullopt;
        if (!m_in.take(')')) {
            m_in.fail(m_in.offset(), "a percentage or )");
            return std::nullopt;
        }
        const double p1 =
            first->percent.value_or(second->percent ? 100.0 - *second->percent : 50.0);
        const double p2 = second->percent.value_or(100.0 - p1);
        if (p1 + p2 <= 0.0) {
            m_in.fail(secondAt, "percentages that are not both 0%");
            return std::nullopt;
        }
        return mix(*mixSpace, method, first->colour, p1, second->colour, p2);
    }

    // White or black, whichever stands out more against the colour (WCAG 2's contrast ratio,
    // white when the two are equal).
    Outcome contrastColor()
    {
        if (!space())
            return std::nullopt;
        const auto c = colour();
        if (!c || !space())
            return std::nullopt;
        if (!m_in.take(')')) {
            m_in.fail(m_in.offset(), ")");
            return std::nullopt;
        }
        const Rgb rgb = resolved(*c).rgb;
        const bool white =
            colour::contrastRatio(rgb, {255, 255, 255}) >= colour::contrastRatio(rgb, {0, 0, 0});
        return white ? bytesColour(255, 255, 255, 1.0) : bytesColour(0, 0, 0, 1.0);
    }

    Reader &m_in;
};

// The number of the character (from 1) that starts at a byte offset of UTF-8 text.
std::size_t characterAt(std::string_view text, std::size_t offset)
{
    std::size_t characters = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++characters;
    return characters;
}

} // namespace

std::string CssParse::reason() const
{
    return "at character " + std::to_string(position) + ", expected " + expected;
}

CssParse parseCssColour(std::string_view text)
{
    if (text.size() > kMaxCssText)
        return {std::nullopt, characterAt(text, kMaxCssText),
                "the end of the colour within 64 KiB (a longer text is refused)"};
    Reader in(text);
    Outcome colour;
    if (in.skipSpace()) {
        if (in.atEnd()) {
            in.fail(in.offset(), "a colour");
        } else {
            colour = Parser(in).colour();
            if (colour && in.skipSpace() && !in.atEnd())
                in.fail(in.offset(), "the end of the colour");
        }
    }
    if (in.failure())
        return {std::nullopt, characterAt(text, in.failure()->offset), in.failure()->expected};
    return {resolved(*colour), 0, {}};
}

} // namespace prismal::formats
