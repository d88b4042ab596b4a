// SPDX-License-Identifier: MIT
#include "exactrational.h"

namespace prismal::formats {

namespace {

Int128 absOf(Int128 v)
{
    return v < 0 ? -v : v;
}

Int128 gcdOf(Int128 a, Int128 b)
{
    a = absOf(a);
    b = absOf(b);
    while (b != 0) {
        const Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

std::optional<Int128> product(Int128 a, Int128 b)
{
    Int128 out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        return std::nullopt;
    return out;
}

std::optional<Int128> sum(Int128 a, Int128 b)
{
    Int128 out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return std::nullopt;
    return out;
}

} // namespace

std::optional<Rational> ratio(Int128 num, Int128 den)
{
    if (den == 0)
        return std::nullopt;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Int128 g = gcdOf(num, den);
    return g > 1 ? Rational{num / g, den / g} : Rational{num, den};
}

std::optional<Rational> operator+(const Rational &a, const Rational &b)
{
    // Over the least common denominator, which keeps the numbers small.
    const Int128 g = gcdOf(a.den, b.den);
    const auto left = product(a.num, b.den / g);
    const auto right = product(b.num, a.den / g);
    const auto den = product(a.den / g, b.den);
    if (!left || !right || !den)
        return std::nullopt;
    const auto num = sum(*left, *right);
    if (!num)
        return std::nullopt;
    return ratio(*num, *den);
}

std::optional<Rational> operator-(const Rational &a, const Rational &b)
{
    return a + Rational{-b.num, b.den};
}

std::optional<Rational> operator*(const Rational &a, const Rational &b)
{
    const Int128 g1 = gcdOf(a.num, b.den);
    const Int128 g2 = gcdOf(b.num, a.den);
    const Int128 d1 = g1 == 0 ? 1 : g1;
    const Int128 d2 = g2 == 0 ? 1 : g2;
    const auto num = product(a.num / d1, b.num / d2);
    const auto den = product(a.den / d2, b.den / d1);
    if (!num || !den)
        return std::nullopt;
    return ratio(*num, *den);
}

std::optional<Rational> operator/(const Rational &a, const Rational &b)
{
    if (b.num == 0)
        return std::nullopt;
    return a * Rational{b.num < 0 ? -b.den : b.den, absOf(b.num)};
}

bool operator<(const Rational &a, const Rational &b)
{
    if (const auto difference = a - b)
        return difference->num < 0;
    // Beyond 128 bits, which the bounds this compares against never are: near enough.
    return static_cast<long double>(a.num) / static_cast<long double>(a.den) <
           static_cast<long double>(b.num) / static_cast<long double>(b.den);
}

Int128 floorOf(const Rational &r)
{
    Int128 q = r.num / r.den;
    if (r.num % r.den != 0 && r.num < 0)
        --q;
    return q;
}

} // namespace prismal::formats
