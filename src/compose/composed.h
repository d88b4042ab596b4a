// SPDX-License-Identifier: MIT
#pragma once

#include "colourspaces.h"
#include "packedcolour.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace prismal::compose {

using colour::Triple;

// One colour made from another: the 8-bit colour shown, the OKLCH it was asked for (lightness
// 0 to 1, chroma, hue in degrees) and whether that lay outside sRGB and was gamut mapped.
struct Swatch
{
    Rgb colour;
    Triple oklch{};
    bool mapped = false;
    bool isBase = false;
};

// The colour's OKLCH; a grey's hue is 0.
Triple oklchOf(Rgb colour);

// Below this OKLCH chroma a colour has no hue to turn: an 8-bit grey lies far below it, the
// faintest tint (one channel a step off) above.
inline constexpr double kGreyChroma = 1e-4;

// The OKLCH colour brought into sRGB as CSS Color 4 maps it, and rounded to 8 bits.
Swatch swatchOfOklch(const Triple &oklch);

// The row of a table by its name, as the field the caller wants of it.
template <typename Rows, typename Member>
auto rowNamed(const Rows &rows, std::string_view name, Member member)
    -> std::optional<std::remove_cvref_t<decltype(rows[0].*member)>>
{
    for (const auto &row : rows) {
        if (row.name == name) {
            return row.*member;
        }
    }
    return std::nullopt;
}

// The names of a table's rows as a message lists them: "a, b or c".
template <typename Rows> std::string namesOf(const Rows &rows)
{
    std::string names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        names += i == 0 ? "" : (i + 1 == rows.size() ? " or " : ", ");
        names += rows[i].name;
    }
    return names;
}

} // namespace prismal::compose
