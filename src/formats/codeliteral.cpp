// SPDX-License-Identifier: MIT
#include "codeliteral.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace prismal::formats {

namespace {

class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    bool done()
    {
        skip();
        return m_at == m_text.size();
    }

    // The word or sign, after any white space.
    bool take(std::string_view word)
    {
        skip();
        if (!m_text.substr(m_at).starts_with(word))
            return false;
        m_at += word.size();
        return true;
    }

    // Exactly so many hexadecimal digits after "0x".
    std::optional<std::uint32_t> hex(std::size_t digits)
    {
        if (!take("0x") && !take("0X"))
            return std::nullopt;
        const std::string_view rest = m_text.substr(m_at);
        std::uint32_t value = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value, 16);
        if (ec != std::errc() || static_cast<std::size_t>(end - rest.data()) != digits)
            return std::nullopt;
        m_at += digits;
        return value;
    }

    // A component from 0 to 1 (clamped).
    std::optional<double> unit()
    {
        skip();
        const std::string_view rest = m_text.substr(m_at);
        double value = 0.0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value,
                                               std::chars_format::fixed);
        if (ec != std::errc() || !std::isfinite(value))
            return std::nullopt;
        m_at += static_cast<std::size_t>(end - rest.data());
        return std::clamp(value, 0.0, 1.0);
    }

private:
    void skip()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

std::int32_t byteOf(double unit)
{
    return static_cast<std::int32_t>(std::floor(unit * 255.0 + 0.5));
}

Rgb rgbOfHex(std::uint32_t value)
{
    return {static_cast<std::int32_t>((value >> 16) & 0xFF),
            static_cast<std::int32_t>((value >> 8) & 0xFF),
            static_cast<std::int32_t>(value & 0xFF)};
}

// red: R, green: G, blue: B[, alpha: A])
std::optional<CssColour> components(Scanner &in)
{
    CssColour c;
    std::int32_t *bytes[] = {&c.rgb.red, &c.rgb.green, &c.rgb.blue};
    constexpr std::string_view kNames[] = {"red", "green", "blue"};
    for (std::size_t i = 0; i < 3; ++i) {
        if ((i > 0 && !in.take(",")) || !in.take(kNames[i]) || !in.take(":"))
            return std::nullopt;
        const auto v = in.unit();
        if (!v)
            return std::nullopt;
        *bytes[i] = byteOf(*v);
    }
    if (in.take(",")) {
        const auto alpha = in.take("alpha") && in.take(":") ? in.unit() : std::nullopt;
        if (!alpha)
            return std::nullopt;
        c.alpha = *alpha;
    }
    if (!in.take(")") || !in.done())
        return std::nullopt;
    return c;
}

} // namespace

std::optional<CssColour> parseCodeLiteral(std::string_view text)
{
    {
        Scanner in(text);
        if (in.take("QColor") && in.take("(")) {
            const auto v = in.hex(6);
            if (v && in.take(")") && in.done())
                return CssColour{rgbOfHex(*v), 1.0, false};
            return std::nullopt;
        }
    }
    {
        Scanner in(text);
        if (in.take("UIColor") && in.take("("))
            return components(in);
    }
    Scanner in(text);
    if (!in.take("Color") || !in.take("("))
        return std::nullopt;
    Scanner hex = in;
    if (const auto v = hex.hex(8); v && hex.take(")") && hex.done())
        return CssColour{rgbOfHex(*v), ((*v >> 24) & 0xFF) / 255.0, false};
    return components(in);
}

CssParse parseColourText(std::string_view text)
{
    CssParse css = parseCssColour(text);
    if (css.colour)
        return css;
    if (const auto literal = parseCodeLiteral(text))
        return {literal, 0, {}};
    return css;
}

} // namespace prismal::formats
