// SPDX-License-Identifier: MIT
#include "swatchexchange.h"

#include "foreigncolour.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace prismal::palette {

namespace {

constexpr std::uint16_t kColourBlock = 0x0001;
constexpr std::uint16_t kGroupStart = 0xc001;
constexpr std::uint16_t kGroupEnd = 0xc002;
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kBlockHeaderBytes = 6;

// A bounded cursor over the file's bytes: every read says whether the bytes were there.
class Cursor
{
public:
    Cursor(std::string_view bytes, std::size_t base) : m_bytes(bytes), m_base(base) {}
    std::size_t offset() const { return m_base + m_at; }
    std::size_t left() const { return m_bytes.size() - m_at; }

    bool u16(std::uint16_t &out)
    {
        if (left() < 2)
            return false;
        out = static_cast<std::uint16_t>((byte(0) << 8) | byte(1));
        m_at += 2;
        return true;
    }
    bool u32(std::uint32_t &out)
    {
        if (left() < 4)
            return false;
        out = (std::uint32_t{byte(0)} << 24) | (std::uint32_t{byte(1)} << 16) |
              (std::uint32_t{byte(2)} << 8) | std::uint32_t{byte(3)};
        m_at += 4;
        return true;
    }
    bool f32(float &out)
    {
        std::uint32_t bits = 0;
        if (!u32(bits))
            return false;
        out = std::bit_cast<float>(bits);
        return true;
    }
    bool take(std::size_t count, std::string_view &out)
    {
        if (left() < count)
            return false;
        out = m_bytes.substr(m_at, count);
        m_at += count;
        return true;
    }

private:
    unsigned byte(std::size_t i) const { return static_cast<unsigned char>(m_bytes[m_at + i]); }

    std::string_view m_bytes;
    std::size_t m_base;
    std::size_t m_at = 0;
};

// UTF-16BE to UTF-8, up to the first terminating zero; nothing on a lone surrogate.
std::optional<std::string> utf8FromUtf16(std::string_view units)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
        std::uint32_t unit =
            (static_cast<std::uint32_t>(static_cast<unsigned char>(units[i])) << 8) |
            static_cast<unsigned char>(units[i + 1]);
        if (unit == 0)
            break;
        if (unit >= 0xdc00 && unit <= 0xdfff)
            return std::nullopt;
        if (unit >= 0xd800 && unit <= 0xdbff) {
            if (i + 3 >= units.size())
                return std::nullopt;
            const std::uint32_t low =
                (static_cast<std::uint32_t>(static_cast<unsigned char>(units[i + 2])) << 8) |
                static_cast<unsigned char>(units[i + 3]);
            if (low < 0xdc00 || low > 0xdfff)
                return std::nullopt;
            unit = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
            i += 2;
        }
        appendUtf8(out, unit);
    }
    return out;
}

// The block's name: a count of UTF-16 units (its terminating zero included), then the units.
bool readName(Cursor &block, std::string &name)
{
    std::uint16_t units = 0;
    std::string_view raw;
    if (!block.u16(units) || !block.take(std::size_t{units} * 2, raw))
        return false;
    auto text = utf8FromUtf16(raw);
    if (!text)
        return false;
    name = std::move(*text);
    return true;
}

std::uint8_t unitToByte(double v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

void putU16(std::string &out, std::uint32_t v)
{
    out += static_cast<char>((v >> 8) & 0xff);
    out += static_cast<char>(v & 0xff);
}

void putU32(std::string &out, std::uint32_t v)
{
    putU16(out, v >> 16);
    putU16(out, v & 0xffff);
}

// UTF-8 (already checked, or repaired to U+FFFD here) to UTF-16BE units with a terminating 0.
std::string utf16Name(std::string_view text)
{
    std::string units;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xe0) == 0xc0 ? 2
                             : (lead & 0xf0) == 0xe0 ? 3
                                                     : 4;
        std::uint32_t code = 0xfffd;
        if (i + length <= text.size() && isValidUtf8(text.substr(i, length))) {
            code =
                length == 1 ? std::uint32_t{lead} : std::uint32_t{lead} & (0xffu >> (length + 1));
            for (std::size_t k = 1; k < length; ++k)
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3fu);
        } else {
            length = 1;
        }
        i += length;
        if (code >= 0x10000) {
            putU16(units, 0xd800 + ((code - 0x10000) >> 10));
            putU16(units, 0xdc00 + ((code - 0x10000) & 0x3ff));
        } else {
            putU16(units, code);
        }
        if (units.size() >= std::size_t{2} * 0xfffe)
            break;
    }
    putU16(units, 0);
    return units;
}

void putBlock(std::string &out, std::uint16_t type, const std::string &body)
{
    putU16(out, type);
    putU32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
}

std::string namePart(std::string_view name)
{
    const std::string units = utf16Name(name);
    std::string out;
    putU16(out, static_cast<std::uint32_t>(units.size() / 2));
    return out + units;
}

} // namespace

ReadResult readSwatchExchange(std::string_view bytes, std::string_view fileName,
                              const CmykConversion &cmyk)
{
    if (auto refused = detail::refuseOversized(fileName, bytes.size()))
        return std::move(*refused);
    Cursor file(bytes, 0);
    std::string_view magic;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t blocks = 0;
    if (!file.take(4, magic) || magic != "ASEF")
        return detail::failureAtOffset(fileName, 0,
                                       "not an Adobe Swatch Exchange file (no \"ASEF\")");
    if (!file.u16(major) || !file.u16(minor) || !file.u32(blocks))
        return detail::failureAtOffset(fileName, file.offset(), "the header is cut short");
    if (major != 1)
        return detail::failureAtOffset(fileName, 4,
                                       "version " + std::to_string(major) + "." +
                                           std::to_string(minor) + " is not one this reads");
    if (blocks > (bytes.size() - kHeaderBytes) / kBlockHeaderBytes)
        return detail::failureAtOffset(fileName, 8,
                                       "the header announces " + std::to_string(blocks) +
                                           " blocks, more than the file can hold");

    Palette palette;
    std::vector<std::string> groups; // the names of the groups open at this point
    std::size_t topLevelGroups = 0;
    std::string firstGroup;
    bool entryOutsideGroups = false;
    for (std::uint32_t n = 0; n < blocks; ++n) {
        const std::size_t blockOffset = file.offset();
        std::uint16_t type = 0;
        std::uint32_t length = 0;
        std::string_view body;
        if (!file.u16(type) || !file.u32(length))
            return detail::failureAtOffset(fileName, blockOffset,
                                           "the file ends inside block " + std::to_string(n + 1) +
                                               "'s header");
        if (!file.take(length, body))
            return detail::failureAtOffset(fileName, blockOffset,
                                           "block " + std::to_string(n + 1) + " claims " +
                                               std::to_string(length) +
                                               " bytes, more than the file has left");
        Cursor block(body, blockOffset + kBlockHeaderBytes);
        if (type == kGroupStart) {
            std::string name;
            if (!readName(block, name))
                return detail::failureAtOffset(fileName, blockOffset + kBlockHeaderBytes,
                                               "the group's name is cut short or not UTF-16");
            if (groups.empty()) {
                if (topLevelGroups++ == 0)
                    firstGroup = name;
            }
            groups.push_back(std::move(name));
            continue;
        }
        if (type == kGroupEnd) {
            if (!groups.empty())
                groups.pop_back();
            continue;
        }
        if (type != kColourBlock)
            continue; // a kind of block this does not know carries nothing it could show

        std::string name;
        std::string_view model;
        if (!readName(block, name))
            return detail::failureAtOffset(fileName, blockOffset + kBlockHeaderBytes,
                                           "the colour's name is cut short or not UTF-16");
        const std::size_t modelOffset = block.offset();
        if (!block.take(4, model))
            return detail::failureAtOffset(fileName, modelOffset,
                                           "the colour's model is cut short");
        const std::size_t count = model == "RGB "   ? 3
                                  : model == "CMYK" ? 4
                                  : model == "LAB " ? 3
                                  : model == "Gray" ? 1
                                                    : 0;
        if (count == 0)
            return detail::failureAtOffset(fileName, modelOffset,
                                           "unknown colour model (not RGB, CMYK, LAB or Gray)");
        std::array<double, 4> v{};
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = block.offset();
            float value = 0.0f;
            if (!block.f32(value))
                return detail::failureAtOffset(fileName, at, "the colour's values are cut short");
            v[i] = static_cast<double>(value);
            if (!std::isfinite(v[i]))
                return detail::failureAtOffset(fileName, at, "a colour value is not a number");
        }
        // The kind (global, spot, normal) follows; a short block that lacks it is still whole.
        PaletteEntry colour;
        if (model == "RGB ") {
            colour = {unitToByte(v[0]), unitToByte(v[1]), unitToByte(v[2]), {}, false};
        } else if (model == "Gray") {
            const std::uint8_t g = unitToByte(v[0]);
            colour = {g, g, g, {}, false};
        } else if (model == "CMYK") {
            colour = cmykToSrgb(v[0], v[1], v[2], v[3], cmyk);
        } else {
            colour = labD50ToSrgb(v[0] * 100.0, v[1], v[2]);
        }
        colour.name = std::move(name);
        if (palette.entries.size() == kMaxEntries)
            return detail::failureAtOffset(fileName, blockOffset, detail::kTooManyColours);
        entryOutsideGroups = entryOutsideGroups || groups.empty();
        palette.entries.push_back(std::move(colour));
    }
    if (file.left() != 0)
        return detail::failureAtOffset(fileName, file.offset(),
                                       "data after the " + std::to_string(blocks) +
                                           " blocks the header announces");
    palette.name = topLevelGroups == 1 && !entryOutsideGroups && !firstGroup.empty()
                       ? firstGroup
                       : nameFromFileName(fileName);
    return ReadResult{std::move(palette), {}};
}

std::string writeSwatchExchange(const Palette &palette, const CmykSeparation &cmyk)
{
    std::string out = "ASEF";
    putU16(out, 1);
    putU16(out, 0);
    putU32(out, static_cast<std::uint32_t>(palette.entries.size() + 2));
    putBlock(out, kGroupStart, namePart(palette.name));
    for (const PaletteEntry &entry : palette.entries) {
        std::string body = namePart(entry.name);
        if (cmyk) {
            body += "CMYK";
            for (const double ink : cmyk(entry.rgb()))
                putU32(body, std::bit_cast<std::uint32_t>(static_cast<float>(
                                 std::isfinite(ink) ? std::clamp(ink, 0.0, 1.0) : 0.0)));
        } else {
            body += "RGB ";
            for (const std::uint8_t c : {entry.red, entry.green, entry.blue})
                putU32(body, std::bit_cast<std::uint32_t>(static_cast<float>(c) / 255.0f));
        }
        putU16(body, 2); // normal: neither global nor spot
        putBlock(out, kColourBlock, body);
    }
    putBlock(out, kGroupEnd, {});
    return out;
}

} // namespace prismal::palette
