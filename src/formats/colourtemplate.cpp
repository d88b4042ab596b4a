// SPDX-License-Identifier: MIT
#include "colourtemplate.h"

#include "colourspaces.h"
#include "notation.h"

#include <algorithm>
#include <optional>

namespace prismal::formats {

using namespace prismal::colour; // the colour spaces and CSS gamut mapping

namespace {

std::optional<std::string> placeholder(std::string_view key, Rgb c)
{
    const std::int32_t bytes[] = {c.red, c.green, c.blue};
    constexpr std::string_view whole[] = {"r", "g", "b"};
    constexpr std::string_view unit[] = {"rf", "gf", "bf"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (key == whole[i])
            return std::to_string(bytes[i]);
        if (key == unit[i])
            return decimal(bytes[i] / 255.0, 3);
    }
    if (key == "hex")
        return formatAs(Notation::CssHex, c).substr(1);
    if (key == "hexlower")
        return formatAs(Notation::CssHexLower, c).substr(1);
    const Triple hsl = hslOfSrgb(srgbOfBytes(c));
    if (key == "h")
        return decimal(hsl[0], 1);
    if (key == "s")
        return decimal(hsl[1], 1);
    if (key == "l")
        return decimal(hsl[2], 1);
    if (key == "v")
        return decimal(hsvOfSrgb(srgbOfBytes(c))[2], 1);
    if (const auto notation = notationNamed(key))
        return formatAs(*notation, c);
    return std::nullopt;
}

// Walks the template, handing each literal piece and each placeholder to the callbacks.
template <typename Literal, typename Placeholder>
void walk(std::string_view text, Literal literal, Placeholder field)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if ((ch == '{' || ch == '}') && i + 1 < text.size() && text[i + 1] == ch) {
            literal(text.substr(i, 1));
            i += 2;
            continue;
        }
        if (ch == '{') {
            const std::size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos) {
                field(text.substr(i + 1, close - i - 1), text.substr(i, close - i + 1));
                i = close + 1;
                continue;
            }
        }
        literal(text.substr(i, 1));
        ++i;
    }
}

} // namespace

std::string expandTemplate(std::string_view text, Rgb colour)
{
    std::string out;
    walk(
        text, [&](std::string_view piece) { out += piece; },
        [&](std::string_view key, std::string_view written) {
            if (const auto value = placeholder(key, colour))
                out += *value;
            else
                out += written;
        });
    return out;
}

bool isBuiltInFormatName(std::string_view name)
{
    return name == "rgb" || name == "hex" || name == "cmyk" || name == "all" ||
           notationNamed(name).has_value();
}

std::string templateProblem(const ColourTemplate &colourTemplate)
{
    const bool wellFormed =
        !colourTemplate.name.empty() &&
        std::all_of(colourTemplate.name.begin(), colourTemplate.name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        });
    if (!wellFormed)
        return "the template name '" + colourTemplate.name +
               "' must be lower-case letters, digits and hyphens";
    if (isBuiltInFormatName(colourTemplate.name))
        return "the template name '" + colourTemplate.name + "' is already a built-in format";
    if (colourTemplate.text.empty())
        return "the template '" + colourTemplate.name + "' is empty";
    std::string unknown;
    walk(
        colourTemplate.text, [](std::string_view) {},
        [&](std::string_view key, std::string_view written) {
            if (unknown.empty() && !placeholder(key, Rgb{}).has_value())
                unknown = written;
        });
    if (!unknown.empty())
        return "the template '" + colourTemplate.name + "' has an unknown placeholder " + unknown;
    return {};
}

} // namespace prismal::formats
