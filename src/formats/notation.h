// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace prismal::formats {

// Every text form Prismal writes a colour in, beside the designed RGB, HEX and CMYK summaries.
// Also update kNotations (notation.cpp), whose order is this order.
enum class Notation
{
    CssRgb,
    CssHex,
    CssHexLower,
    Hsl,
    Hsv,
    Hwb,
    Lab,
    Lch,
    Oklab,
    Oklch,
    // color() in each predefined space of CSS Color 4
    ColorSrgb,
    ColorSrgbLinear,
    DisplayP3,
    A98Rgb,
    ProphotoRgb,
    Rec2020,
    XyzD50,
    XyzD65,
    Name,
    Qt,
    Android,
    Swift,
    SwiftUi,
};

struct NotationInfo
{
    Notation notation;
    std::string_view name;    // the command line's name: "css-rgb", "oklch"
    std::string_view caption; // for menus: "CSS rgb()"
};

// All of them, in the order menus and listings show them.
std::span<const NotationInfo> notations();
std::optional<Notation> notationNamed(std::string_view name);
const NotationInfo &infoOf(Notation notation);

// The colour in the notation, as text that can be pasted where that notation is written:
// "rgb(10 200 5)", "oklch(70.1% 0.224 142.5)", "QColor(0x0AC805)". Every CSS form (and hsv())
// reads back through parseCssColour as the same 8-bit colour. The name is the nearest named
// colour; nearestName() says whether it is exact.
std::string formatAs(Notation notation, Rgb colour);

// A number with at most the given count of decimals, trailing zeros dropped, "." as the
// decimal point whatever the locale, and no "-0".
std::string decimal(double value, int places);

} // namespace prismal::formats
