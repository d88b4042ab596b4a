// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

namespace prismal::formats {

__extension__ typedef __int128 Int128;

// A fraction of two 128-bit integers, for deciding exactly on which side of a half an 8-bit
// channel of a decimal text falls. Every operation says when it would overflow (nullopt), and
// the caller then falls back to floating point.
struct Rational
{
    Int128 num = 0;
    Int128 den = 1; // always above 0, the fraction in lowest terms

    static Rational of(std::int64_t n) { return {n, 1}; }
};

std::optional<Rational> ratio(Int128 num, Int128 den);
std::optional<Rational> operator+(const Rational &a, const Rational &b);
std::optional<Rational> operator-(const Rational &a, const Rational &b);
std::optional<Rational> operator*(const Rational &a, const Rational &b);
std::optional<Rational> operator/(const Rational &a, const Rational &b);
bool operator<(const Rational &a, const Rational &b);
// Rounded toward minus infinity.
Int128 floorOf(const Rational &r);

} // namespace prismal::formats
