// SPDX-License-Identifier: MIT
#pragma once

#include "cssreader.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace prismal::formats::css {

// The kinds of value a colour component may be (CSS Values 4's types, as far as colours use
// them). An angle is held in degrees, a percentage as written (50 for 50%).
enum class Kind
{
    Number,
    Percent,
    Angle,
};

enum Accept : unsigned
{
    kAcceptNumber = 1,
    kAcceptPercent = 2,
    kAcceptAngle = 4,
};

struct Typed
{
    double value = 0.0;
    Kind kind = Kind::Number;
    bool none = false;
    std::optional<Rational> exact; // a plain number as written (an angle in degrees)
    std::size_t offset = 0;
};

// A channel keyword of a relative colour (r, g, b, l, c, h, alpha, ...) and its value.
struct ChannelKeyword
{
    std::string_view name;
    double value;
};

// One component of a colour function: none (where allowed), a number, a percentage or an
// angle with its unit, a channel keyword, or calc(), min(), max() and clamp() over those and the
// constants e, pi, infinity, -infinity and NaN. `what` is the phrase for a failure ("a number
// or a percentage for red"). A math function's NaN becomes 0 and its infinities the largest
// numbers, as CSS resolves them.
std::optional<Typed> readComponent(Reader &in, std::span<const ChannelKeyword> keywords,
                                   unsigned accept, bool allowNone, const std::string &what);

} // namespace prismal::formats::css
