// SPDX-License-Identifier: MIT
#include "csscolours.h"

#include "hextext.h"

#include <array>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

namespace prismal::palette {

namespace {

using detail::trimmed;

std::optional<PaletteEntry> hexColour(std::string_view text)
{
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7))
        return std::nullopt;
    text.remove_prefix(1);
    std::array<std::uint8_t, 3> v{};
    const std::size_t width = text.size() / 3;
    for (std::size_t i = 0; i < 3; ++i) {
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int d = colour::hexDigitValue(text[i * width + k]);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + d;
        }
        v[i] = static_cast<std::uint8_t>(width == 1 ? value * 17 : value);
    }
    return PaletteEntry{v[0], v[1], v[2], {}, false};
}

std::optional<PaletteEntry> rgbFunction(std::string_view text)
{
    if (!text.starts_with("rgb(") || !text.ends_with(')'))
        return std::nullopt;
    text = text.substr(4, text.size() - 5);
    std::array<std::uint8_t, 3> v{};
    for (std::size_t i = 0; i < 3; ++i) {
        text = trimmed(text);
        if (i > 0 && text.starts_with(','))
            text = trimmed(text.substr(1));
        int value = -1;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || value < 0 || value > 255)
            return std::nullopt;
        v[i] = static_cast<std::uint8_t>(value);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    if (!trimmed(text).empty())
        return std::nullopt;
    return PaletteEntry{v[0], v[1], v[2], {}, false};
}

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

ReadResult readCssColours(std::string_view bytes, std::string_view fileName,
                          const CssColourReader &css)
{
    if (auto refused = detail::refuseOversized(fileName, bytes.size()))
        return std::move(*refused);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    Palette palette;
    palette.name = nameFromFileName(fileName);
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        std::string_view line = detail::takeLine(bytes);
        ++lineNumber;
        if (!isValidUtf8(line))
            return detail::failureAtLine(fileName, lineNumber, "the text is not valid UTF-8");
        line = trimmed(line);
        if (line.empty() || line == ":root {" || line == "}" ||
            (line.starts_with("/*") && line.ends_with("*/")))
            continue;
        if (line.ends_with(';'))
            line = trimmed(line.substr(0, line.size() - 1));
        std::string_view name;
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            name = trimmed(line.substr(0, colon));
            if (name.starts_with("--"))
                name.remove_prefix(2);
            line = trimmed(line.substr(colon + 1));
        }
        std::optional<PaletteEntry> entry;
        if (css) {
            const CssColourRead read = css(line);
            if (!read.colour)
                return detail::failureAtLine(fileName, lineNumber, "not a colour: " + read.reason);
            entry = PaletteEntry::of(*read.colour, {}, read.mapped);
        } else {
            entry = hexColour(line);
            if (!entry)
                entry = rgbFunction(line);
        }
        if (!entry)
            return detail::failureAtLine(fileName, lineNumber,
                                         "expected a colour: #rgb, #rrggbb or rgb(R, G, B)");
        if (palette.entries.size() == kMaxEntries)
            return detail::failureAtLine(fileName, lineNumber, detail::kTooManyColours);
        entry->name = std::string(name);
        palette.entries.push_back(std::move(*entry));
    }
    if (palette.entries.empty())
        return detail::failureAtLine(fileName, lineNumber == 0 ? 1 : lineNumber,
                                     "no colours in the file");
    return ReadResult{std::move(palette), {}};
}

std::string cssIdentifier(std::string_view name)
{
    std::string id;
    bool dash = false;
    // Control characters, C1 among them, part words as any other punctuation does.
    const std::string cleaned = withoutControls(name, ' ');
    for (const char c : cleaned) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || isAsciiLetterOrDigit(c) || c == '_') {
            if (dash && !id.empty())
                id += '-';
            dash = false;
            id += byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : c;
        } else {
            dash = true;
        }
    }
    return isValidUtf8(id) ? id : std::string();
}

std::vector<std::string>
uniqueNames(const Palette &palette, const std::function<std::string(std::string_view)> &clean,
            const std::function<std::string(const std::string &, std::size_t)> &numbered)
{
    std::vector<std::string> names;
    names.reserve(palette.entries.size());
    std::unordered_set<std::string> used;
    // The next number to try for each name already taken: many colours of one name then
    // number on from where the last stopped, instead of counting up from 2 each time.
    std::unordered_map<std::string, std::size_t> nextNumber;
    std::size_t index = 0;
    for (const PaletteEntry &entry : palette.entries) {
        ++index;
        std::string id = clean(entry.name);
        if (id.empty())
            id = "colour-" + std::to_string(index);
        std::string unique = id;
        if (used.contains(unique)) {
            std::size_t &n = nextNumber.try_emplace(id, 2).first->second;
            do
                unique = numbered(id, n++);
            while (used.contains(unique));
        }
        used.insert(unique);
        names.push_back(std::move(unique));
    }
    return names;
}

std::string writeCssProperties(const Palette &palette)
{
    std::string comment = withoutControls(palette.name, ' ');
    for (std::size_t at = comment.find("*/"); at != std::string::npos; at = comment.find("*/"))
        comment.replace(at, 2, "* /");
    std::string out = "/* " + comment + " */\n:root {\n";
    const std::vector<std::string> ids =
        uniqueNames(palette, cssIdentifier, [](const std::string &id, std::size_t n) {
            return id + "-" + std::to_string(n);
        });
    for (std::size_t i = 0; i < ids.size(); ++i)
        out += "    --" + ids[i] + ": " + hexText(palette.entries[i]) + ";\n";
    out += "}\n";
    return out;
}

} // namespace prismal::palette
