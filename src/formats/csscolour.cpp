// SPDX-License-Identifier: MIT
#include "csscolour.h"

#include "colourspaces.h"
#include "gamutmap.h"
#include "namedcolours.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

namespace prismal::formats {

using namespace prismal::colour; // the colour spaces and CSS gamut mapping

namespace {

// What one argument of a colour function may be.
enum Accept : unsigned
{
    kNumber = 1,
    kPercent = 2,
    kAngle = 4, // a number read as degrees, or an angle with its unit
};

struct Channel
{
    std::string_view name;
    unsigned accept;
    double percentOf; // what 100% stands for
};

enum class Space
{
    Rgb,
    Hsl,
    Hwb,
    Hsv,
    Lab,
    Lch,
    Oklab,
    Oklch,
    Srgb,
    SrgbLinear,
    DisplayP3,
    XyzD65,
    XyzD50,
};

struct FunctionForm
{
    std::string_view name;
    Space space;
    bool legacy; // the comma syntax is allowed too
    std::array<Channel, 3> channels;
};

constexpr unsigned kNumPct = kNumber | kPercent;
constexpr Channel kHue{"the hue", kAngle, 0.0};

constexpr std::array<FunctionForm, 11> kFunctions{{
    {"rgb",
     Space::Rgb,
     true,
     {{{"red", kNumPct, 255.0}, {"green", kNumPct, 255.0}, {"blue", kNumPct, 255.0}}}},
    {"rgba",
     Space::Rgb,
     true,
     {{{"red", kNumPct, 255.0}, {"green", kNumPct, 255.0}, {"blue", kNumPct, 255.0}}}},
    {"hsl",
     Space::Hsl,
     true,
     {{kHue, {"the saturation", kNumPct, 100.0}, {"the lightness", kNumPct, 100.0}}}},
    {"hsla",
     Space::Hsl,
     true,
     {{kHue, {"the saturation", kNumPct, 100.0}, {"the lightness", kNumPct, 100.0}}}},
    {"hwb",
     Space::Hwb,
     false,
     {{kHue, {"the whiteness", kNumPct, 100.0}, {"the blackness", kNumPct, 100.0}}}},
    {"hsv",
     Space::Hsv,
     false,
     {{kHue, {"the saturation", kNumPct, 100.0}, {"the value", kNumPct, 100.0}}}},
    {"hsb",
     Space::Hsv,
     false,
     {{kHue, {"the saturation", kNumPct, 100.0}, {"the brightness", kNumPct, 100.0}}}},
    {"lab",
     Space::Lab,
     false,
     {{{"the lightness", kNumPct, 100.0}, {"a", kNumPct, 125.0}, {"b", kNumPct, 125.0}}}},
    {"lch",
     Space::Lch,
     false,
     {{{"the lightness", kNumPct, 100.0}, {"the chroma", kNumPct, 150.0}, kHue}}},
    {"oklab",
     Space::Oklab,
     false,
     {{{"the lightness", kNumPct, 1.0}, {"a", kNumPct, 0.4}, {"b", kNumPct, 0.4}}}},
    {"oklch",
     Space::Oklch,
     false,
     {{{"the lightness", kNumPct, 1.0}, {"the chroma", kNumPct, 0.4}, kHue}}},
}};

struct PredefinedSpace
{
    std::string_view name;
    Space space;
};

constexpr std::array<PredefinedSpace, 6> kPredefined{{
    {"srgb", Space::Srgb},
    {"srgb-linear", Space::SrgbLinear},
    {"display-p3", Space::DisplayP3},
    {"xyz", Space::XyzD65},
    {"xyz-d65", Space::XyzD65},
    {"xyz-d50", Space::XyzD50},
}};

constexpr Channel kAlpha{"the alpha", kNumPct, 1.0};

// A failure carries the byte offset where it was found; the character count is worked out
// once at the end.
struct Failure
{
    std::size_t offset;
    std::string expected;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || isDigit(c) || c == '-';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    const char l = lower(c);
    return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

// Roughly the power of ten of a number text that a double cannot hold: above 0 for a huge
// number, at most 0 for a tiny one.
long decimalMagnitude(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == '0')
        ++i;
    long magnitude = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++magnitude;
        ++i;
    }
    if (magnitude == 0 && i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] == '0') {
            --magnitude;
            ++i;
        }
    }
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::size_t j = e + 1;
        const bool negative = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '-' || text[j] == '+'))
            ++j;
        long exponent = 0;
        for (; j < text.size() && isDigit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000L);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

struct Value
{
    bool none = false;
    bool percent = false;
    bool angle = false; // carried an angle unit (already turned into degrees)
    double number = 0.0;
    std::size_t offset = 0;
};

class Reader
{
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    std::size_t offset() const { return m_at; }
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_at]; }

    // White space and comments; false for a comment that never ends.
    bool skipSpace()
    {
        for (;;) {
            while (!atEnd() && isSpace(m_text[m_at]))
                ++m_at;
            if (m_text.substr(m_at).starts_with("/*")) {
                const std::size_t end = m_text.find("*/", m_at + 2);
                if (end == std::string_view::npos) {
                    m_commentAt = m_at;
                    return false;
                }
                m_at = end + 2;
                continue;
            }
            return true;
        }
    }
    std::size_t unendedComment() const { return m_commentAt; }

    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }

    // A name, lower-cased (ASCII letters only; other bytes stay as they are).
    std::string name()
    {
        std::string out;
        while (!atEnd() && isNameChar(m_text[m_at]))
            out += lower(m_text[m_at++]);
        return out;
    }

    std::string_view hexDigits()
    {
        const std::size_t start = m_at;
        while (!atEnd() && isNameChar(m_text[m_at]))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    // A CSS number: sign, digits with an optional fraction, an optional exponent.
    std::optional<double> number()
    {
        const std::size_t start = m_at;
        std::size_t at = m_at;
        if (at < m_text.size() && (m_text[at] == '+' || m_text[at] == '-'))
            ++at;
        const std::size_t digitsStart = at;
        while (at < m_text.size() && isDigit(m_text[at]))
            ++at;
        bool digits = at > digitsStart;
        if (at + 1 < m_text.size() && m_text[at] == '.' && isDigit(m_text[at + 1])) {
            ++at;
            while (at < m_text.size() && isDigit(m_text[at]))
                ++at;
            digits = true;
        }
        if (!digits)
            return std::nullopt;
        if (at < m_text.size() && (m_text[at] == 'e' || m_text[at] == 'E')) {
            std::size_t e = at + 1;
            if (e < m_text.size() && (m_text[e] == '+' || m_text[e] == '-'))
                ++e;
            if (e < m_text.size() && isDigit(m_text[e])) {
                while (e < m_text.size() && isDigit(m_text[e]))
                    ++e;
                at = e;
            }
        }
        // from_chars takes no leading '+'.
        const std::size_t from = m_text[start] == '+' ? start + 1 : start;
        double value = 0.0;
        const auto result = std::from_chars(m_text.data() + from, m_text.data() + at, value);
        m_at = at;
        if (result.ec == std::errc::result_out_of_range) {
            // CSS clamps a number beyond any range; one too close to zero is zero.
            const bool huge = decimalMagnitude(m_text.substr(from, at - from)) > 0;
            const double sign = m_text[start] == '-' ? -1.0 : 1.0;
            value = huge ? sign * 1e300 : 0.0;
        }
        return value;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_commentAt = 0;
};

std::string allowedOf(unsigned accept)
{
    if (accept == kAngle)
        return "a number or an angle (deg, rad, grad, turn)";
    if (accept == kNumPct)
        return "a number or a percentage";
    return "a number";
}

// One argument of a colour function: a number with its unit, or none.
std::optional<Value> readValue(Reader &in, const Channel &channel, bool allowNone,
                               std::optional<Failure> &failure)
{
    Value v;
    v.offset = in.offset();
    const std::string what = allowedOf(channel.accept) + (allowNone ? " or none" : "") + " for " +
                             std::string(channel.name);
    if (isNameStart(in.peek())) {
        const std::string word = in.name();
        if (word == "none" && allowNone) {
            v.none = true;
            return v;
        }
        failure = Failure{v.offset, what};
        return std::nullopt;
    }
    const auto number = in.number();
    if (!number) {
        failure = Failure{v.offset, what};
        return std::nullopt;
    }
    v.number = *number;
    if (in.take('%')) {
        if ((channel.accept & kPercent) == 0) {
            failure = Failure{v.offset, what};
            return std::nullopt;
        }
        v.percent = true;
        v.number = v.number / 100.0 * channel.percentOf;
        return v;
    }
    if (isNameStart(in.peek())) {
        const std::size_t unitAt = in.offset();
        const std::string unit = in.name();
        double scale = 0.0;
        if (unit == "deg")
            scale = 1.0;
        else if (unit == "rad")
            scale = 180.0 / std::numbers::pi;
        else if (unit == "grad")
            scale = 0.9;
        else if (unit == "turn")
            scale = 360.0;
        if (scale == 0.0 || (channel.accept & kAngle) == 0) {
            failure = Failure{(channel.accept & kAngle) != 0 ? unitAt : v.offset, what};
            return std::nullopt;
        }
        v.angle = true;
        v.number *= scale;
    }
    return v;
}

double clamped(double v, double low, double high)
{
    return std::min(std::max(v, low), high);
}

Triple srgbOf(Space space, const std::array<double, 3> &c)
{
    switch (space) {
    case Space::Rgb:
        return {clamped(c[0], 0.0, 255.0) / 255.0, clamped(c[1], 0.0, 255.0) / 255.0,
                clamped(c[2], 0.0, 255.0) / 255.0};
    case Space::Hsl:
        return srgbOfHsl({c[0], clamped(c[1], 0.0, 100.0), clamped(c[2], 0.0, 100.0)});
    case Space::Hwb:
        return srgbOfHwb({c[0], clamped(c[1], 0.0, 100.0), clamped(c[2], 0.0, 100.0)});
    case Space::Hsv:
        return srgbOfHsv({c[0], clamped(c[1], 0.0, 100.0), clamped(c[2], 0.0, 100.0)});
    case Space::Lab:
        return srgbOfLab({clamped(c[0], 0.0, 100.0), c[1], c[2]});
    case Space::Lch:
        return srgbOfLab(
            rectangularOfPolar({clamped(c[0], 0.0, 100.0), std::max(c[1], 0.0), c[2]}));
    case Space::Oklab:
        return srgbOfOklab({clamped(c[0], 0.0, 1.0), c[1], c[2]});
    case Space::Oklch:
        return srgbOfOklab(
            rectangularOfPolar({clamped(c[0], 0.0, 1.0), std::max(c[1], 0.0), c[2]}));
    case Space::Srgb:
        return {c[0], c[1], c[2]};
    case Space::SrgbLinear:
        return srgbOfLinear({c[0], c[1], c[2]});
    case Space::DisplayP3:
        return srgbOfLinear(linearSrgbOfXyzD65(xyzD65OfLinearP3(linearOfSrgb({c[0], c[1], c[2]}))));
    case Space::XyzD65:
        return srgbOfLinear(linearSrgbOfXyzD65({c[0], c[1], c[2]}));
    case Space::XyzD50:
        return srgbOfLinear(linearSrgbOfXyzD65(xyzD65OfXyzD50({c[0], c[1], c[2]})));
    }
    return {0.0, 0.0, 0.0};
}

using Outcome = std::optional<CssColour>;

Outcome fromHex(std::string_view digits, std::size_t offset, std::optional<Failure> &failure)
{
    const bool allHex =
        std::all_of(digits.begin(), digits.end(), [](char c) { return hexValue(c) >= 0; });
    const std::size_t n = digits.size();
    if (!allHex || (n != 3 && n != 4 && n != 6 && n != 8)) {
        failure =
            Failure{offset, "3, 4, 6 or 8 hexadecimal digits (#RGB, #RGBA, #RRGGBB or #RRGGBBAA)"};
        return std::nullopt;
    }
    const bool shortForm = n <= 4;
    const auto component = [&](std::size_t i) {
        if (shortForm)
            return hexValue(digits[i]) * 17;
        return hexValue(digits[2 * i]) * 16 + hexValue(digits[2 * i + 1]);
    };
    CssColour colour{{component(0), component(1), component(2)}, 1.0, false};
    if (n == 4 || n == 8)
        colour.alpha = component(3) / 255.0;
    return colour;
}

Outcome fromFunction(Reader &in, std::string_view name, std::size_t nameAt,
                     std::optional<Failure> &failure)
{
    const FunctionForm *form = nullptr;
    for (const FunctionForm &f : kFunctions)
        if (f.name == name)
            form = &f;

    const auto skipSpace = [&]() {
        if (in.skipSpace())
            return true;
        failure = Failure{in.unendedComment(), "the end of the comment"};
        return false;
    };

    Space space = Space::Rgb;
    std::array<Channel, 3> channels{};
    bool legacyAllowed = false;
    if (form != nullptr) {
        space = form->space;
        channels = form->channels;
        legacyAllowed = form->legacy;
    } else if (name == "color") {
        if (!skipSpace())
            return std::nullopt;
        const std::size_t spaceAt = in.offset();
        const std::string spaceName = in.name();
        const auto it = std::find_if(kPredefined.begin(), kPredefined.end(),
                                     [&](const PredefinedSpace &p) { return p.name == spaceName; });
        if (it == kPredefined.end()) {
            failure = Failure{spaceAt, "a colour space: srgb, srgb-linear, display-p3, xyz, "
                                       "xyz-d65 or xyz-d50"};
            return std::nullopt;
        }
        space = it->space;
        channels = {{{"the first component", kNumPct, 1.0},
                     {"the second component", kNumPct, 1.0},
                     {"the third component", kNumPct, 1.0}}};
    } else {
        failure = Failure{nameAt, "a colour function such as rgb(), hsl(), lab() or oklch()"};
        return std::nullopt;
    }

    std::array<double, 3> c{};
    std::array<Value, 3> values{};
    bool legacy = false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!skipSpace())
            return std::nullopt;
        if (i > 0 && legacy && !in.take(',')) {
            failure = Failure{in.offset(), "a comma before " + std::string(channels[i].name)};
            return std::nullopt;
        }
        if (i > 0 && legacy && !skipSpace())
            return std::nullopt;
        const auto v = readValue(in, channels[i], !legacy, failure);
        if (!v)
            return std::nullopt;
        values[i] = *v;
        c[i] = v->none ? 0.0 : v->number;
        if (i == 0) {
            if (!skipSpace())
                return std::nullopt;
            legacy = legacyAllowed && !v->none && in.peek() == ',';
        }
    }
    if (legacy) {
        // The comma syntax has stricter rules: rgb() all numbers or all percentages, hsl()
        // percentages for saturation and lightness.
        for (std::size_t i = 1; i < 3; ++i) {
            const bool wrong =
                space == Space::Rgb ? values[i].percent != values[0].percent : !values[i].percent;
            if (wrong) {
                const std::string kind = space == Space::Rgb
                                             ? (values[0].percent ? "a percentage" : "a number")
                                             : "a percentage";
                failure = Failure{values[i].offset, kind + " for " + std::string(channels[i].name) +
                                                        " (in the comma syntax)"};
                return std::nullopt;
            }
        }
    }

    double alpha = 1.0;
    if (!skipSpace())
        return std::nullopt;
    if (in.take(legacy ? ',' : '/')) {
        if (!skipSpace())
            return std::nullopt;
        const auto a = readValue(in, kAlpha, !legacy, failure);
        if (!a)
            return std::nullopt;
        alpha = a->none ? 0.0 : clamped(a->number, 0.0, 1.0);
        if (!skipSpace())
            return std::nullopt;
    }
    if (!in.take(')')) {
        std::string expected = legacy ? "a comma and the alpha, or )" : "/ and the alpha, or )";
        failure = Failure{in.offset(), expected};
        return std::nullopt;
    }
    if (std::isnan(alpha))
        alpha = 1.0;
    const GamutMapped inGamut = mapIntoSrgb(srgbOf(space, c));
    return CssColour{bytesOfSrgb(inGamut.srgb), alpha, inGamut.mapped};
}

Outcome parse(Reader &in, std::optional<Failure> &failure)
{
    const std::size_t start = in.offset();
    if (in.take('#')) {
        const std::string_view digits = in.hexDigits();
        return fromHex(digits, start + 1, failure);
    }
    if (!isNameStart(in.peek()) && in.peek() != '-') {
        failure = Failure{start, "a colour: a name, # and hexadecimal digits, or a function "
                                 "such as rgb()"};
        return std::nullopt;
    }
    const std::string word = in.name();
    if (in.take('('))
        return fromFunction(in, word, start, failure);
    if (word == "transparent")
        return CssColour{{0, 0, 0}, 0.0, false};
    if (const auto named = colourNamed(word))
        return CssColour{*named, 1.0, false};
    failure = Failure{start, "a colour name, # and hexadecimal digits, or a function such as "
                             "rgb()"};
    return std::nullopt;
}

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
    Reader in(text);
    std::optional<Failure> failure;
    Outcome colour;
    if (!in.skipSpace()) {
        failure = Failure{in.unendedComment(), "the end of the comment"};
    } else if (in.atEnd()) {
        failure = Failure{in.offset(), "a colour"};
    } else {
        colour = parse(in, failure);
        if (colour && !in.skipSpace()) {
            failure = Failure{in.unendedComment(), "the end of the comment"};
            colour.reset();
        } else if (colour && !in.atEnd()) {
            failure = Failure{in.offset(), "the end of the colour"};
            colour.reset();
        }
    }
    if (colour)
        return {colour, 0, {}};
    return {std::nullopt, characterAt(text, failure->offset), failure->expected};
}

} // namespace prismal::formats
