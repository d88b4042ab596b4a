// SPDX-License-Identifier: MIT
#include "hextext.h"

#include <algorithm>

namespace prismal::colour {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

} // namespace

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string hexText(Rgb colour)
{
    std::string out(7, '#');
    std::size_t at = 1;
    for (const std::int32_t component : {colour.red, colour.green, colour.blue}) {
        const auto byte = static_cast<unsigned>(std::clamp(component, 0, 255));
        out[at++] = kDigits[byte >> 4U];
        out[at++] = kDigits[byte & 0xFU];
    }
    return out;
}

std::optional<Rgb> rgbOfHexText(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    std::int32_t components[3]{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = hexDigitValue(text[1 + 2 * i]);
        const int low = hexDigitValue(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        components[i] = high * 16 + low;
    }
    return Rgb{components[0], components[1], components[2]};
}

} // namespace prismal::colour
