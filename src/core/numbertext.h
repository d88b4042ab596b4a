// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number-text rules every conversion in Prismal uses. They are pure, locale-independent
// (std::from_chars / std::to_chars only) and total: no input makes them overflow, throw or read
// outside the text.
namespace prismal {

// Reads a field text as a number. Accepted, with surrounding spaces ignored: an optional sign,
// digits with an optional fraction ("12", "-3.5", ".5", "5."), "." as the decimal point whatever
// the locale; or "&H"/"&h" followed by one or more hexadecimal digits, read as an unsigned
// integer. Anything else, an empty text, or a decimal too large for a double is a failure.
// A decimal too small for a double reads as zero.
std::optional<double> TextToNumber(std::string_view text);

// Nearest integer, a value exactly halfway going to the even neighbour (12.5 gives 12). Fails
// when the rounded value lies outside -32768 to 32767, and for NaN.
std::optional<std::int16_t> RoundToInteger(double value);
std::optional<std::int16_t> RoundToInteger(std::string_view text);

// Writes a number by a zero-padded digit pattern such as "000", "00" or "000.00": the zeros
// before the point give the least number of integer digits, those after it the exact number of
// decimals. The number is first taken in its 15-significant-digit decimal form, which is then
// rounded to the pattern's decimals, halves away from zero. A negative number gets a "-" in
// front of the padded digits unless it rounds to zero. Non-finite numbers are written as zero.
std::string FormatDigits(double value, std::string_view pattern);
std::optional<std::string> FormatDigits(std::string_view text, std::string_view pattern);

// Upper-case hexadecimal digits without leading zeros ("0" for zero). Negative values are
// written as their 16-bit two's complement, as the system's 16-bit integers are.
std::string HexDigits(int value);

// The two-character form of a HEX pair: HexDigits with a "0" in front of a single digit.
std::string hexPair(int value);

// The same reading as TextToNumber("&H" + digits), without building that text.
std::optional<double> hexTextToNumber(std::string_view digits);

// The general paths of TextToNumber and FormatDigits, with none of their fast paths for the
// usual field texts: for the tests and the fuzzer, which check that both give the same.
namespace detail {
std::optional<double> textToNumberGeneral(std::string_view text);
std::string formatDigitsGeneral(double value, std::string_view pattern);
} // namespace detail

// The text without the spaces and tabs around it, which no number text counts.
std::string_view trimSpaces(std::string_view text);

// Largest integer not above the value ("rounding down" throughout the system).
inline double roundDown(double value)
{
    return std::floor(value);
}

} // namespace prismal
