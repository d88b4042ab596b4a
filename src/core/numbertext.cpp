// SPDX-License-Identifier: MIT
#include "numbertext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace prismal {

namespace {

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string_view trimSpaces(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> hexToNumber(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    double value = 0.0;
    for (const char c : digits) {
        const int d = hexValue(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16.0 + d;
    }
    // More than 256 significant digits leave the range of a double.
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

std::optional<double> decimalToNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t digits = 0;
    std::size_t points = 0;
    bool nonZeroBeforePoint = false;
    for (const char c : text) {
        if (isDigit(c)) {
            ++digits;
            if (points == 0 && c != '0')
                nonZeroBeforePoint = true;
        } else if (c == '.' && points == 0) {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;

    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is not a number; too small is as near to zero as a double gets.
        if (nonZeroBeforePoint)
            return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

struct Decimal
{
    std::string intDigits;  // no sign, at least one digit
    std::string fracDigits; // possibly empty
};

// The 15-significant-digit decimal form of a finite, non-negative value, as plain digits.
Decimal fifteenDigits(double magnitude)
{
    Decimal d;
    if (magnitude == 0.0) {
        d.intDigits = "0";
        return d;
    }
    std::array<char, 40> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                   std::chars_format::scientific, 14);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    const auto ePos = sci.find('e');
    std::string mantissa;
    mantissa.reserve(15);
    for (const char c : sci.substr(0, ePos))
        if (isDigit(c))
            mantissa.push_back(c);
    int exponent = 0;
    const auto expText = sci.substr(ePos + 1);
    const char *expBegin = expText.data() + (expText.front() == '+' ? 1 : 0);
    std::from_chars(expBegin, expText.data() + expText.size(), exponent);

    const auto size = static_cast<int>(mantissa.size());
    if (exponent >= 0) {
        const int intLen = exponent + 1;
        if (intLen >= size) {
            d.intDigits = mantissa + std::string(static_cast<std::size_t>(intLen - size), '0');
        } else {
            d.intDigits = mantissa.substr(0, static_cast<std::size_t>(intLen));
            d.fracDigits = mantissa.substr(static_cast<std::size_t>(intLen));
        }
    } else {
        d.intDigits = "0";
        d.fracDigits = std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    return d;
}

// Adds one unit in the last place of a digit string; returns whether it carried out of it.
bool incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

std::string integerText(long long value, std::size_t width)
{
    std::array<char, 24> buf{};
    const bool negative = value < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude);
    const auto len = static_cast<std::size_t>(res.ptr - buf.data());
    std::string out;
    out.reserve(std::max(len, width) + 1);
    if (negative)
        out.push_back('-');
    if (len < width)
        out.append(width - len, '0');
    out.append(buf.data(), len);
    return out;
}

} // namespace

std::optional<double> TextToNumber(std::string_view text)
{
    text = trimSpaces(text);
    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h'))
        return hexToNumber(text.substr(2));
    return decimalToNumber(text);
}

std::optional<std::int16_t> RoundToInteger(double value)
{
    // Rejects NaN as well as everything far outside the range before any arithmetic on it.
    if (!(value >= -32769.0 && value <= 32768.0))
        return std::nullopt;
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<std::int16_t> RoundToInteger(std::string_view text)
{
    const auto number = TextToNumber(text);
    if (!number)
        return std::nullopt;
    return RoundToInteger(*number);
}

std::string FormatDigits(double value, std::string_view pattern)
{
    const auto point = pattern.find('.');
    const std::size_t width = point == std::string_view::npos ? pattern.size() : point;
    const std::size_t decimals = point == std::string_view::npos ? 0 : pattern.size() - point - 1;

    if (!std::isfinite(value))
        value = 0.0;

    // Whole numbers below 10^15 are their own 15-digit form: the common case, kept cheap.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        const auto whole = static_cast<long long>(value);
        std::string out = integerText(whole, width);
        if (decimals > 0) {
            out.push_back('.');
            out.append(decimals, '0');
        }
        return out;
    }

    const bool negative = value < 0.0;
    Decimal d = fifteenDigits(std::fabs(value));
    if (d.fracDigits.size() < decimals + 1)
        d.fracDigits.append(decimals + 1 - d.fracDigits.size(), '0');
    const bool roundUp = d.fracDigits[decimals] >= '5';
    d.fracDigits.resize(decimals);
    if (roundUp) {
        const bool carry = decimals > 0 && incrementDigits(d.fracDigits);
        if (decimals == 0 || carry) {
            if (incrementDigits(d.intDigits))
                d.intDigits.insert(d.intDigits.begin(), '1');
        }
    }

    const auto firstNonZero = d.intDigits.find_first_not_of('0');
    std::string intPart =
        firstNonZero == std::string::npos ? std::string() : d.intDigits.substr(firstNonZero);
    const bool isZero = intPart.empty() && d.fracDigits.find_first_not_of('0') == std::string::npos;
    if (intPart.size() < width)
        intPart.insert(0, width - intPart.size(), '0');
    if (intPart.empty())
        intPart = "0";

    std::string out;
    out.reserve(intPart.size() + decimals + 2);
    if (negative && !isZero)
        out.push_back('-');
    out += intPart;
    if (decimals > 0) {
        out.push_back('.');
        out += d.fracDigits;
    }
    return out;
}

std::optional<std::string> FormatDigits(std::string_view text, std::string_view pattern)
{
    const auto number = TextToNumber(text);
    if (!number)
        return std::nullopt;
    return FormatDigits(*number, pattern);
}

std::string HexDigits(int value)
{
    const auto bits =
        value < 0 ? static_cast<unsigned>(value) & 0xFFFFu : static_cast<unsigned>(value);
    std::array<char, 16> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), bits, 16);
    std::string out(buf.data(), res.ptr);
    for (char &c : out)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string HexPair(int value)
{
    std::string digits = HexDigits(value);
    if (digits.size() == 1)
        digits.insert(digits.begin(), '0');
    return digits;
}

double RoundDown(double value)
{
    return std::floor(value);
}

} // namespace prismal
