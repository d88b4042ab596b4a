// SPDX-License-Identifier: MIT
#include "designtokens.h"

#include "colourspaces.h"
#include "csscolours.h"
#include "palettejson.h"

#include <charconv>
#include <cstdio>

namespace prismal::palette {

namespace {

// The shortest text that reads back as the same double.
std::string number(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A fixed number of decimals, the trailing zeros (and a bare point) dropped, never "-0".
std::string fixed(double value, int places)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string out(text);
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

std::string numberedWithDash(const std::string &name, std::size_t n)
{
    return name + "-" + std::to_string(n);
}

// The palette's own name as an identifier, "palette" when nothing is left of it.
std::string groupIdentifier(const Palette &palette)
{
    const std::string id = cssIdentifier(palette.name);
    return id.empty() ? "palette" : id;
}

} // namespace

std::string tokenName(std::string_view name)
{
    std::string out = withoutControls(name, '-');
    for (char &c : out)
        if (c == '{' || c == '}' || c == '.')
            c = '-';
    while (!out.empty() && out.front() == '$')
        out.erase(out.begin());
    return out;
}

std::string oklchText(const PaletteEntry &entry)
{
    const colour::Triple lch = colour::polarOfRectangular(colour::oklabOfBytes(entry.rgb()));
    // The precision the program's own oklch() notation writes, which reads back as the same
    // 8-bit colour; a grey (no chroma at that precision) has hue 0, not a rounding error's.
    const std::string chroma = fixed(lch[1], 5);
    return "oklch(" + fixed(lch[0] * 100.0, 2) + "% " + chroma + " " +
           (chroma == "0" ? std::string("0") : fixed(lch[2], 2)) + ")";
}

std::string writeDesignTokens(const Palette &palette)
{
    std::string group = tokenName(palette.name);
    if (group.empty())
        group = "palette";
    std::string out = "{\n  " + jsonString(group) + ": {";
    bool first = true;
    if (!palette.comment.empty()) {
        out += "\n    \"$description\": " + jsonString(palette.comment);
        first = false;
    }
    const std::vector<std::string> names =
        uniqueNames(palette, tokenName, [](const std::string &name, std::size_t n) {
            return name + " (" + std::to_string(n) + ")";
        });
    for (std::size_t i = 0; i < names.size(); ++i) {
        const PaletteEntry &e = palette.entries[i];
        std::string hex = hexText(e);
        for (char &c : hex)
            if (c >= 'A' && c <= 'F')
                c = static_cast<char>(c - 'A' + 'a');
        out += first ? "\n    " : ",\n    ";
        first = false;
        out += jsonString(names[i]) +
               ": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", \"components\": [" +
               number(e.red / 255.0) + ", " + number(e.green / 255.0) + ", " +
               number(e.blue / 255.0) + "], \"hex\": \"" + hex + "\"}}";
    }
    out += first ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

std::string writeTailwindTheme(const Palette &palette)
{
    const std::string group = groupIdentifier(palette);
    const std::vector<std::string> ids = uniqueNames(palette, cssIdentifier, numberedWithDash);
    std::string out = "@theme {\n";
    for (std::size_t i = 0; i < ids.size(); ++i)
        out += "  --color-" + group + "-" + ids[i] + ": " + oklchText(palette.entries[i]) + ";\n";
    return out + "}\n";
}

std::string writeScssVariables(const Palette &palette)
{
    const std::string group = groupIdentifier(palette);
    const std::vector<std::string> ids = uniqueNames(palette, cssIdentifier, numberedWithDash);
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out += "$" + group + "-" + ids[i] + ": " + hexText(palette.entries[i]) + ";\n";
    return out;
}

} // namespace prismal::palette
