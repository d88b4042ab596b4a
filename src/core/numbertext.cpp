// SPDX-License-Identifier: MIT
#include "numbertext.h"

#include "hextext.h"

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

std::string_view trimTrailingSpaces(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<double> hexToNumber(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    double value = 0.0;
    for (const char c : digits) {
        const int d = colour::hexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16.0 + d;
    }
    // More than 256 significant digits leave the range of a double.
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

std::optional<double> decimalToNumber(std::string_view text, bool fastPath = true)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    // One pass checks the form and, for the short texts that fields hold, gathers the digits:
    // when they fit a double exactly and the fraction has at most 22 digits, one division by an
    // exact power of ten is correctly rounded, so the result is the very double that
    // from_chars gives, at a fraction of the cost.
    static constexpr std::array<double, 23> powersOfTen{
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::size_t kMantissaDigits = 15; // 10^15 < 2^53: every such integer is exact
    std::uint64_t mantissa = 0;
    std::size_t significant = 0;
    std::size_t fractionDigits = 0;
    std::size_t digits = 0;
    bool afterPoint = false;
    bool nonZeroBeforePoint = false;
    for (const char c : text) {
        if (isDigit(c)) {
            ++digits;
            if (!afterPoint && c != '0')
                nonZeroBeforePoint = true;
            if (significant > 0 || c != '0') {
                ++significant;
                if (significant <= kMantissaDigits)
                    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            }
            if (afterPoint && significant <= kMantissaDigits)
                ++fractionDigits;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (fastPath && significant <= kMantissaDigits && fractionDigits < powersOfTen.size()) {
        const double value = static_cast<double>(mantissa) / powersOfTen[fractionDigits];
        return negative ? -value : value;
    }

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

// The field texts' usual form: a whole number from 0 to 999 as three digits.
std::string threeDigits(int v)
{
    return std::string{static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                       static_cast<char>('0' + v % 10)};
}

std::string integerText(long long value, std::size_t width)
{
    if (value >= 0 && value < 1000 && width == 3)
        return threeDigits(static_cast<int>(value));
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
    // Whole numbers in range, the usual case, need no rounding.
    if (value >= -32768.0 && value <= 32767.0) {
        const auto whole = static_cast<std::int16_t>(value);
        if (static_cast<double>(whole) == value)
            return whole;
    }
    // Rejects NaN as well as everything far outside the range before any arithmetic on it.
    if (!(value >= -32769.0 && value <= 32768.0))
        return std::nullopt;
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && static_cast<int>(rounded) % 2 != 0))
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

namespace {

std::string formatDigits(double value, std::string_view pattern, bool fastPaths)
{
    // The field texts: whole numbers from 0 to 999 written with "000".
    if (fastPaths && value >= 0.0 && value < 1000.0 && pattern == "000") {
        const auto v = static_cast<int>(value);
        if (static_cast<double>(v) == value)
            return threeDigits(v);
    }
    const auto point = pattern.find('.');
    const std::size_t width = point == std::string_view::npos ? pattern.size() : point;
    const std::size_t decimals = point == std::string_view::npos ? 0 : pattern.size() - point - 1;

    if (!std::isfinite(value))
        value = 0.0;

    // Whole numbers below 10^15 are their own 15-digit form: the common case, kept cheap.
    if (fastPaths && value == std::floor(value) && std::fabs(value) < 1e15) {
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

} // namespace

std::string FormatDigits(double value, std::string_view pattern)
{
    return formatDigits(value, pattern, true);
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

std::string hexPair(int value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (value >= 0 && value < 256)
        return std::string{kDigits[value / 16], kDigits[value % 16]};
    std::string digits = HexDigits(value);
    if (digits.size() == 1)
        digits.insert(digits.begin(), '0');
    return digits;
}

std::optional<double> hexTextToNumber(std::string_view digits)
{
    return hexToNumber(trimTrailingSpaces(digits));
}

namespace detail {

std::optional<double> textToNumberGeneral(std::string_view text)
{
    text = trimSpaces(text);
    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h'))
        return hexToNumber(text.substr(2));
    return decimalToNumber(text, false);
}

std::string formatDigitsGeneral(double value, std::string_view pattern)
{
    return formatDigits(value, pattern, false);
}

} // namespace detail

std::string_view trimSpaces(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace prismal
