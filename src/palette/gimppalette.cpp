// SPDX-License-Identifier: MIT
#include "gimppalette.h"

#include <charconv>

namespace prismal::palette {

namespace {

using detail::trimmed;

constexpr std::string_view kMagic = "GIMP Palette";
constexpr std::string_view kSpace = " \t\r\f\v";

// One whitespace-delimited number of 0 to 255 from the front of the text.
std::optional<std::uint8_t> takeComponent(std::string_view &text)
{
    const auto start = text.find_first_not_of(kSpace);
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const std::size_t used = static_cast<std::size_t>(end - text.data());
    if (ec != std::errc() || value < 0 || value > 255 ||
        (used < text.size() && kSpace.find(text[used]) == std::string_view::npos))
        return std::nullopt;
    text.remove_prefix(used);
    return static_cast<std::uint8_t>(value);
}

std::optional<int> columnsOf(std::string_view text)
{
    text = trimmed(text);
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > kMaxColumns)
        return std::nullopt;
    return value;
}

void appendPrintable(std::string &out, std::string_view text)
{
    out += withoutControls(text, ' ');
}

void appendNumber(std::string &out, std::uint8_t value)
{
    const std::string digits = std::to_string(value);
    out.append(3 - digits.size(), ' ');
    out += digits;
}

} // namespace

ReadResult readGimpPalette(std::string_view bytes, std::string_view fileName)
{
    if (auto refused = detail::refuseOversized(fileName, bytes.size()))
        return std::move(*refused);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);

    Palette palette;
    std::vector<std::string_view> commentLines;
    bool named = false;
    bool inHeader = true;
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        std::string_view line = detail::takeLine(bytes);
        ++lineNumber;
        if (!isValidUtf8(line))
            return detail::failureAtLine(fileName, lineNumber, "the text is not valid UTF-8");
        if (lineNumber == 1) {
            if (!line.starts_with(kMagic))
                return detail::failureAtLine(fileName, 1,
                                             "not a GIMP palette (it does not begin with "
                                             "\"GIMP Palette\")");
            continue;
        }
        if (line.starts_with('#')) {
            if (inHeader) {
                line.remove_prefix(1);
                if (line.starts_with(' '))
                    line.remove_prefix(1);
                commentLines.push_back(line);
            }
            continue;
        }
        if (trimmed(line).empty())
            continue;
        if (inHeader && line.starts_with("Name:")) {
            palette.name = std::string(trimmed(line.substr(5)));
            named = true;
            continue;
        }
        if (inHeader && line.starts_with("Columns:")) {
            palette.columns = columnsOf(line.substr(8));
            continue;
        }
        inHeader = false;
        std::string_view rest = line;
        const auto red = takeComponent(rest);
        const auto green = red ? takeComponent(rest) : std::nullopt;
        const auto blue = green ? takeComponent(rest) : std::nullopt;
        if (!blue)
            return detail::failureAtLine(fileName, lineNumber,
                                         "expected a colour: three numbers of 0 to 255 and "
                                         "a name");
        if (palette.entries.size() == kMaxEntries)
            return detail::failureAtLine(fileName, lineNumber, detail::kTooManyColours);
        palette.entries.push_back(
            PaletteEntry{*red, *green, *blue, std::string(trimmed(rest)), false});
    }
    if (lineNumber == 0)
        return detail::failureAtLine(fileName, 1, "the file is empty");
    if (!named || palette.name.empty())
        palette.name = nameFromFileName(fileName);

    while (!commentLines.empty() && trimmed(commentLines.back()).empty())
        commentLines.pop_back();
    std::size_t first = 0;
    while (first < commentLines.size() && trimmed(commentLines[first]).empty())
        ++first;
    for (std::size_t i = first; i < commentLines.size(); ++i) {
        if (i > first)
            palette.comment += '\n';
        palette.comment += commentLines[i];
    }
    return ReadResult{std::move(palette), {}};
}

std::string writeGimpPalette(const Palette &palette)
{
    std::string out = "GIMP Palette\nName: ";
    appendPrintable(out, palette.name);
    out += "\nColumns: ";
    const int columns = palette.columns.value_or(0);
    out += std::to_string(columns >= 0 && columns <= kMaxColumns ? columns : 0);
    out += '\n';
    if (palette.comment.empty()) {
        out += "#\n";
    } else {
        std::string_view comment = palette.comment;
        while (true) {
            const auto end = comment.find('\n');
            const std::string_view line = comment.substr(0, end);
            out += '#';
            if (!line.empty()) {
                out += ' ';
                appendPrintable(out, line);
            }
            out += '\n';
            if (end == std::string_view::npos)
                break;
            comment.remove_prefix(end + 1);
        }
    }
    out.reserve(out.size() + palette.entries.size() * 24);
    for (const PaletteEntry &entry : palette.entries) {
        appendNumber(out, entry.red);
        out += ' ';
        appendNumber(out, entry.green);
        out += ' ';
        appendNumber(out, entry.blue);
        out += '\t';
        if (entry.name.empty())
            out += "Untitled";
        else
            appendPrintable(out, entry.name);
        out += '\n';
    }
    return out;
}

} // namespace prismal::palette
