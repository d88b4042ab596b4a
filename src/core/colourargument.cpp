// SPDX-License-Identifier: MIT
#include "colourargument.h"

#include "fieldset.h"
#include "numbertext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <vector>

namespace prismal {

namespace {

std::vector<std::string_view> splitAtCommas(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return parts;
        text.remove_prefix(comma + 1);
    }
}

bool allNumbers(const std::vector<std::string_view> &parts)
{
    return std::all_of(parts.begin(), parts.end(),
                       [](std::string_view part) { return TextToNumber(part).has_value(); });
}

bool isHexColour(std::string_view text)
{
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

constexpr std::string_view kExpectHex = "expected #RRGGBB or RRGGBB (six hexadecimal digits)";
constexpr std::string_view kExpectRgb = "expected R,G,B (three numbers separated by commas)";
constexpr std::string_view kExpectCmyk = "expected C,M,Y,K (four numbers separated by commas)";

ColourArgumentResult failure(std::string_view colour, std::string_view expected)
{
    // Enough of the argument to recognise it: a message never repeats a whole file's worth.
    constexpr std::size_t kLongestQuote = 40;
    std::string quoted;
    for (const char c : colour.substr(0, kLongestQuote))
        quoted += std::isprint(static_cast<unsigned char>(c)) != 0 ? c : '?';
    if (colour.size() > kLongestQuote)
        quoted += "\u2026";
    return {std::nullopt, "\"" + quoted + "\" is not a colour: " + std::string(expected)};
}

ColourSummaries summariesOf(const FieldSet &fields)
{
    const Rgb rgb = SplitColour(fields.colour(Field::txtCOLOR));
    return {fields.text(Field::txtRGBLast),
            fields.text(Field::txtHEXLast),
            fields.text(Field::txtPANT),
            rgb.red,
            rgb.green,
            rgb.blue};
}

} // namespace

void appendJsonString(std::string &out, std::string_view text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::optional<Notation> designedNotationNamed(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "rgb")
        return Notation::Rgb;
    if (lower == "hex")
        return Notation::Hex;
    if (lower == "cmyk")
        return Notation::Cmyk;
    return std::nullopt;
}

ColourArgumentResult ConvertColourArgument(std::string_view colour, Notation notation)
{
    const std::string_view text = trimSpaces(colour);
    const bool guessed = notation == Notation::None;
    if (guessed)
        notation = text.find(',') != std::string_view::npos ? Notation::Rgb : Notation::Hex;

    // The state of a main window just started, which the dialog's conversion then runs in.
    FieldSet fields;
    fields.load();

    switch (notation) {
    case Notation::Hex: {
        const std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
        if (!isHexColour(digits))
            return failure(colour, kExpectHex);
        fields.ConvertHex(digits.substr(0, 2), digits.substr(2, 2), digits.substr(4, 2));
        break;
    }
    case Notation::Rgb: {
        const auto parts = splitAtCommas(text);
        if (parts.size() != 3 || !allNumbers(parts)) {
            if (guessed && parts.size() == 4)
                return failure(colour, std::string(kExpectRgb) + "; for C,M,Y,K add --from cmyk");
            return failure(colour, kExpectRgb);
        }
        fields.ConvertRgbEntry(parts[0], parts[1], parts[2]);
        break;
    }
    case Notation::Cmyk: {
        const auto parts = splitAtCommas(text);
        if (parts.size() != 4 || !allNumbers(parts))
            return failure(colour, kExpectCmyk);
        fields.ConvertCmyk(parts[0], parts[1], parts[2], parts[3]);
        break;
    }
    case Notation::None:
        break;
    }
    return {summariesOf(fields), {}};
}

ColourSummaries SummariesOfColour(Rgb colour)
{
    FieldSet fields;
    fields.load();
    fields.applyColour(colour.red, colour.green, colour.blue);
    return summariesOf(fields);
}

std::string SummariesAsText(const ColourSummaries &summaries)
{
    return "RGB: " + summaries.rgb + "\nHEX: " + summaries.hex + "\nCMYK: " + summaries.cmyk + "\n";
}

std::string SummariesAsJson(const ColourSummaries &summaries)
{
    std::string out = "{\"rgb\": ";
    appendJsonString(out, summaries.rgb);
    out += ", \"hex\": ";
    appendJsonString(out, summaries.hex);
    out += ", \"cmyk\": ";
    appendJsonString(out, summaries.cmyk);
    out += ", \"red\": " + std::to_string(summaries.red);
    out += ", \"green\": " + std::to_string(summaries.green);
    out += ", \"blue\": " + std::to_string(summaries.blue);
    out += "}\n";
    return out;
}

} // namespace prismal
