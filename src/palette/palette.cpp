// SPDX-License-Identifier: MIT
#include "palette.h"

#include "hextext.h"

#include <algorithm>
#include <array>
#include <utility>

namespace prismal::palette {

std::string hexText(const PaletteEntry &entry)
{
    return colour::hexText(entry.rgb());
}

PaletteEntry PaletteEntry::of(Rgb colour, std::string name, bool converted)
{
    const auto byte = [](std::int32_t v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    };
    return {byte(colour.red), byte(colour.green), byte(colour.blue), std::move(name), converted};
}

std::string nameFromFileName(std::string_view fileName)
{
    const auto slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    const auto dot = fileName.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0)
        fileName = fileName.substr(0, dot);
    return std::string(fileName);
}

void appendUtf8(std::string &out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        if ((lead & 0xe0) == 0xc0) {
            length = 2;
            code = lead & 0x1fu;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            code = lead & 0x0fu;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3fu);
        }
        constexpr std::array<std::uint32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

std::string withoutControls(std::string_view text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (isC1At(text, i)) {
            out += replacement;
            ++i;
        } else {
            out += byte < 0x20 || byte == 0x7f ? replacement : text[i];
        }
    }
    return out;
}

namespace detail {

ReadResult failure(std::string_view fileName, std::string_view where, std::string_view message)
{
    std::string text(fileName);
    text += ": ";
    text += where;
    text += ": ";
    text += message;
    return ReadResult{std::nullopt, std::move(text)};
}

ReadResult failureAtLine(std::string_view fileName, std::size_t line, std::string_view message)
{
    return failure(fileName, "line " + std::to_string(line), message);
}

ReadResult failureAtOffset(std::string_view fileName, std::size_t offset, std::string_view message)
{
    return failure(fileName, "offset " + std::to_string(offset), message);
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view takeLine(std::string_view &text)
{
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

std::optional<ReadResult> refuseOversized(std::string_view fileName, std::size_t size)
{
    if (size <= kMaxFileBytes)
        return std::nullopt;
    return failure(fileName, "offset " + std::to_string(kMaxFileBytes),
                   "the file is larger than 16 MiB, more than any palette needs");
}

} // namespace detail

} // namespace prismal::palette
