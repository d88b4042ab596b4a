// SPDX-License-Identifier: MIT
#include "notation.h"

#include "colourspaces.h"
#include "cssspace.h"
#include "hextext.h"
#include "namedcolours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace prismal::formats {

using namespace prismal::colour; // the colour spaces and CSS gamut mapping

namespace {

constexpr std::array<NotationInfo, 23> kNotations{{
    {Notation::CssRgb, "css-rgb", "CSS rgb()"},
    {Notation::CssHex, "css-hex", "CSS hex (upper case)"},
    {Notation::CssHexLower, "css-hex-lower", "CSS hex (lower case)"},
    {Notation::Hsl, "hsl", "CSS hsl()"},
    {Notation::Hsv, "hsv", "HSV / HSB"},
    {Notation::Hwb, "hwb", "CSS hwb()"},
    {Notation::Lab, "lab", "CSS lab()"},
    {Notation::Lch, "lch", "CSS lch()"},
    {Notation::Oklab, "oklab", "CSS oklab()"},
    {Notation::Oklch, "oklch", "CSS oklch()"},
    {Notation::ColorSrgb, "srgb", "CSS color(srgb)"},
    {Notation::ColorSrgbLinear, "srgb-linear", "CSS color(srgb-linear)"},
    {Notation::DisplayP3, "display-p3", "CSS color(display-p3)"},
    {Notation::A98Rgb, "a98-rgb", "CSS color(a98-rgb)"},
    {Notation::ProphotoRgb, "prophoto-rgb", "CSS color(prophoto-rgb)"},
    {Notation::Rec2020, "rec2020", "CSS color(rec2020)"},
    {Notation::XyzD50, "xyz-d50", "CSS color(xyz-d50)"},
    {Notation::XyzD65, "xyz-d65", "CSS color(xyz-d65)"},
    {Notation::Name, "name", "Nearest CSS colour name"},
    {Notation::Qt, "qt", "Qt QColor"},
    {Notation::Android, "android", "Android Color"},
    {Notation::Swift, "swift", "Swift UIColor"},
    {Notation::SwiftUi, "swiftui", "SwiftUI Color"},
}};

// The printed precision of each notation: the fewest decimals with which every 8-bit colour
// reads back as itself (the exhaustive test holds them to it).
constexpr int kHueDecimals = 1;      // hsl(), hwb(), hsv()
constexpr int kPolarHueDecimals = 2; // lch(), oklch()
constexpr int kPercentDecimals = 1;
constexpr int kLabDecimals = 2;
constexpr int kOkLightnessDecimals = 2; // of the percentage
constexpr int kOkDecimals = 5;
constexpr int kUnitDecimals = 3;  // code literals' 0 to 1 components
constexpr int kColorDecimals = 5; // color()'s components

std::string hexOf(Rgb c, bool upper)
{
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    for (const std::int32_t v : {c.red, c.green, c.blue}) {
        out += digits[(v >> 4) & 0xF];
        out += digits[v & 0xF];
    }
    return out;
}

std::string function(std::string_view name, const std::string &a, const std::string &b,
                     const std::string &c)
{
    std::string out;
    out.reserve(name.size() + a.size() + b.size() + c.size() + 4);
    out.append(name).append(1, '(').append(a).append(1, ' ').append(b).append(1, ' ').append(c);
    out += ')';
    return out;
}

// A grey's hue is noise in the last bits of its chroma: where the chroma prints as 0, so does
// the hue.
std::string polar(std::string_view name, const std::string &lightness, const std::string &chroma,
                  double hue)
{
    return function(name, lightness, chroma,
                    chroma == "0" ? std::string("0") : decimal(hue, kPolarHueDecimals));
}

std::string cylindrical(std::string_view name, const Triple &v)
{
    return function(name, decimal(v[0], kHueDecimals), decimal(v[1], kPercentDecimals) + "%",
                    decimal(v[2], kPercentDecimals) + "%");
}

// The number rounded to the decimals (halves to even, as printf does on exact halves),
// written without the locale. Digit by digit: this runs a dozen times for every colour shown.
std::string decimalText(double value, int places, bool trimZeros)
{
    static constexpr std::array<double, 7> kPowers{1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    places = std::clamp(places, 0, 6);
    if (!std::isfinite(value))
        value = 0.0;
    // Beyond any colour's range; keeps the text short and the integer below 2^64.
    value = std::clamp(value, -1e12, 1e12);
    auto units = static_cast<std::uint64_t>(
        std::nearbyint(std::abs(value) * kPowers[static_cast<std::size_t>(places)]));
    const bool zero = units == 0;
    std::array<char, 32> reversed{};
    std::size_t n = 0;
    bool significant = !trimZeros;
    for (int digit = 0; digit < places; ++digit) {
        const auto d = static_cast<char>('0' + units % 10);
        units /= 10;
        significant = significant || d != '0';
        if (significant)
            reversed[n++] = d;
    }
    if (n > 0)
        reversed[n++] = '.';
    do {
        reversed[n++] = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units > 0);
    std::string out;
    out.reserve(n + 1);
    if (value < 0.0 && !zero)
        out += '-';
    while (n > 0)
        out += reversed[--n];
    return out;
}

struct PredefinedOutput
{
    Notation notation;
    CssSpace space;
};

constexpr std::array<PredefinedOutput, 8> kPredefinedOutputs{{
    {Notation::ColorSrgb, CssSpace::Srgb},
    {Notation::ColorSrgbLinear, CssSpace::SrgbLinear},
    {Notation::DisplayP3, CssSpace::DisplayP3},
    {Notation::A98Rgb, CssSpace::A98Rgb},
    {Notation::ProphotoRgb, CssSpace::ProphotoRgb},
    {Notation::Rec2020, CssSpace::Rec2020},
    {Notation::XyzD50, CssSpace::XyzD50},
    {Notation::XyzD65, CssSpace::XyzD65},
}};

// color(SPACE a b c), the space's name being the notation's.
std::string predefined(Notation notation, Rgb colour)
{
    const auto it =
        std::find_if(kPredefinedOutputs.begin(), kPredefinedOutputs.end(),
                     [notation](const PredefinedOutput &p) { return p.notation == notation; });
    const Triple c = inSpace(spaceColourOf(colour), it->space).c;
    return function("color",
                    std::string(infoOf(notation).name) + " " + decimal(c[0], kColorDecimals),
                    decimal(c[1], kColorDecimals), decimal(c[2], kColorDecimals));
}

std::string fixedUnit(double v)
{
    return decimalText(v, kUnitDecimals, false);
}

std::string unitComponents(Rgb c)
{
    return "red: " + fixedUnit(c.red / 255.0) + ", green: " + fixedUnit(c.green / 255.0) +
           ", blue: " + fixedUnit(c.blue / 255.0);
}

} // namespace

std::span<const NotationInfo> notations()
{
    return kNotations;
}

std::optional<Notation> notationNamed(std::string_view name)
{
    for (const NotationInfo &info : kNotations)
        if (info.name == name)
            return info.notation;
    return std::nullopt;
}

const NotationInfo &infoOf(Notation notation)
{
    return kNotations[static_cast<std::size_t>(notation)];
}

std::string decimal(double value, int places)
{
    return decimalText(value, places, true);
}

std::string formatAs(Notation notation, Rgb colour)
{
    const Triple srgb = srgbOfBytes(colour);
    switch (notation) {
    case Notation::CssRgb:
        return function("rgb", std::to_string(colour.red), std::to_string(colour.green),
                        std::to_string(colour.blue));
    case Notation::CssHex:
        return colour::hexText(colour);
    case Notation::CssHexLower:
        return "#" + hexOf(colour, false);
    case Notation::Hsl:
        return cylindrical("hsl", hslOfSrgb(srgb));
    case Notation::Hsv:
        return cylindrical("hsv", hsvOfSrgb(srgb));
    case Notation::Hwb:
        return cylindrical("hwb", hwbOfSrgb(srgb));
    case Notation::Lab: {
        const Triple lab = labOfBytes(colour);
        return function("lab", decimal(lab[0], kLabDecimals), decimal(lab[1], kLabDecimals),
                        decimal(lab[2], kLabDecimals));
    }
    case Notation::Lch: {
        const Triple lch = polarOfRectangular(labOfBytes(colour));
        return polar("lch", decimal(lch[0], kLabDecimals), decimal(lch[1], kLabDecimals), lch[2]);
    }
    case Notation::Oklab: {
        const Triple lab = oklabOfBytes(colour);
        return function("oklab", decimal(lab[0] * 100.0, kOkLightnessDecimals) + "%",
                        decimal(lab[1], kOkDecimals), decimal(lab[2], kOkDecimals));
    }
    case Notation::Oklch: {
        const Triple lch = polarOfRectangular(oklabOfBytes(colour));
        return polar("oklch", decimal(lch[0] * 100.0, kOkLightnessDecimals) + "%",
                     decimal(lch[1], kOkDecimals), lch[2]);
    }
    case Notation::ColorSrgb:
    case Notation::ColorSrgbLinear:
    case Notation::DisplayP3:
    case Notation::A98Rgb:
    case Notation::ProphotoRgb:
    case Notation::Rec2020:
    case Notation::XyzD50:
    case Notation::XyzD65:
        return predefined(notation, colour);
    case Notation::Name:
        return std::string(nearestName(colour).name);
    case Notation::Qt:
        return "QColor(0x" + hexOf(colour, true) + ")";
    case Notation::Android:
        return "Color(0xFF" + hexOf(colour, true) + ")";
    case Notation::Swift:
        return "UIColor(" + unitComponents(colour) + ", alpha: 1)";
    case Notation::SwiftUi:
        return "Color(" + unitComponents(colour) + ")";
    }
    return {};
}

} // namespace prismal::formats
