// SPDX-License-Identifier: MIT
#include "cssreader.h"

#include <algorithm>
#include <charconv>

namespace prismal::formats::css {

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Roughly the power of ten of a number text that a double cannot hold: above 0 for a huge
// number, at most 0 for a tiny one.
long decimalMagnitude(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == '0')
        ++i;
    long magnitude = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++magnitude;
        ++i;
    }
    if (magnitude == 0 && i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] == '0') {
            --magnitude;
            ++i;
        }
    }
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::size_t j = e + 1;
        const bool negative = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '-' || text[j] == '+'))
            ++j;
        long exponent = 0;
        for (; j < text.size() && isDigit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000L);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

// The decimal text (sign, digits, fraction, exponent) as a fraction, if it fits.
std::optional<Rational> exactOf(std::string_view text)
{
    constexpr int kMostDigits = 30;
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+')
        ++i;
    Int128 mantissa = 0;
    int digits = 0;
    int scale = 0; // the power of ten to divide by
    bool fraction = false;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            fraction = true;
            continue;
        }
        if (mantissa == 0 && text[i] == '0') {
            scale += fraction ? 1 : 0;
            continue;
        }
        if (++digits > kMostDigits)
            return std::nullopt;
        mantissa = mantissa * 10 + (text[i] - '0');
        scale += fraction ? 1 : 0;
    }
    long exponent = 0;
    if (i < text.size()) {
        std::size_t j = i + 1;
        const bool down = text[j] == '-';
        if (text[j] == '-' || text[j] == '+')
            ++j;
        for (; j < text.size(); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), 1000L);
        exponent = down ? -exponent : exponent;
    }
    const long power = exponent - scale;
    if (mantissa == 0)
        return Rational{};
    if (power > kMostDigits - digits || power < -kMostDigits)
        return std::nullopt;
    Int128 ten = 1;
    for (long p = 0; p < (power < 0 ? -power : power); ++p)
        ten *= 10;
    const Int128 signedMantissa = negative ? -mantissa : mantissa;
    return power >= 0 ? ratio(signedMantissa * ten, 1) : ratio(signedMantissa, ten);
}

} // namespace

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || isDigit(c) || c == '-';
}

bool Reader::skipSpace()
{
    for (;;) {
        while (!atEnd() && isSpace(m_text[m_at]))
            ++m_at;
        if (m_text.substr(m_at).starts_with("/*")) {
            const std::size_t end = m_text.find("*/", m_at + 2);
            if (end == std::string_view::npos)
                return fail(m_at, "the end of the comment");
            m_at = end + 2;
            continue;
        }
        return true;
    }
}

bool Reader::take(char c)
{
    if (peek() != c)
        return false;
    ++m_at;
    return true;
}

bool Reader::atName() const
{
    return isNameStart(peek()) || (peek() == '-' && (isNameStart(peek(1)) || peek(1) == '-'));
}

std::string Reader::name()
{
    std::string out;
    while (!atEnd() && isNameChar(m_text[m_at]))
        out += lower(m_text[m_at++]);
    return out;
}

std::string_view Reader::hexDigits()
{
    const std::size_t start = m_at;
    while (!atEnd() && isNameChar(m_text[m_at]))
        ++m_at;
    return m_text.substr(start, m_at - start);
}

std::optional<Literal> Reader::number()
{
    const std::size_t start = m_at;
    std::size_t at = m_at;
    if (at < m_text.size() && (m_text[at] == '+' || m_text[at] == '-'))
        ++at;
    const std::size_t digitsStart = at;
    while (at < m_text.size() && isDigit(m_text[at]))
        ++at;
    bool digits = at > digitsStart;
    if (at + 1 < m_text.size() && m_text[at] == '.' && isDigit(m_text[at + 1])) {
        ++at;
        while (at < m_text.size() && isDigit(m_text[at]))
            ++at;
        digits = true;
    }
    if (!digits)
        return std::nullopt;
    if (at < m_text.size() && (m_text[at] == 'e' || m_text[at] == 'E')) {
        std::size_t e = at + 1;
        if (e < m_text.size() && (m_text[e] == '+' || m_text[e] == '-'))
            ++e;
        if (e < m_text.size() && isDigit(m_text[e])) {
            while (e < m_text.size() && isDigit(m_text[e]))
                ++e;
            at = e;
        }
    }
    // from_chars takes no leading '+'.
    const std::size_t from = m_text[start] == '+' ? start + 1 : start;
    Literal literal;
    const auto result = std::from_chars(m_text.data() + from, m_text.data() + at, literal.value);
    m_at = at;
    if (result.ec == std::errc::result_out_of_range) {
        // CSS clamps a number beyond any range; one too close to zero is zero.
        const bool huge = decimalMagnitude(m_text.substr(from, at - from)) > 0;
        const double sign = m_text[start] == '-' ? -1.0 : 1.0;
        literal.value = huge ? sign * 1e300 : 0.0;
    }
    literal.exact = exactOf(m_text.substr(start, at - start));
    return literal;
}

bool Reader::enter()
{
    if (++m_depth > kMaxNesting)
        return fail(m_at - 1, "at most " + std::to_string(kMaxNesting) + " nested parentheses");
    return true;
}

bool Reader::fail(std::size_t offset, std::string expected)
{
    if (!m_failure)
        m_failure = Failure{offset, std::move(expected)};
    return false;
}

} // namespace prismal::formats::css
