// SPDX-License-Identifier: MIT
#include "cssvalue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace prismal::formats::css {

namespace {

struct Unit
{
    std::string_view name;
    double degrees; // 0: not an angle
    std::optional<Rational> exact;
};

const std::array<Unit, 4> &angleUnits()
{
    static const std::array<Unit, 4> units{{
        {"deg", 1.0, Rational::of(1)},
        {"rad", 180.0 / std::numbers::pi, std::nullopt},
        {"grad", 0.9, ratio(9, 10)},
        {"turn", 360.0, Rational::of(360)},
    }};
    return units;
}

// Lengths have no meaning in a colour; some of them would need an element to measure by.
constexpr std::array<std::string_view, 7> kAbsoluteLengths{"px", "cm", "mm", "q", "in", "pt", "pc"};
constexpr std::array<std::string_view, 20> kRelativeLengths{
    "em", "rem", "ex", "rex", "cap", "rcap", "ch",   "rch",  "ic",  "ric",
    "lh", "rlh", "vw", "vh",  "vi",  "vb",   "vmin", "vmax", "cqw", "cqh"};

std::string kindName(Kind kind)
{
    switch (kind) {
    case Kind::Number:
        return "a number";
    case Kind::Percent:
        return "a percentage";
    case Kind::Angle:
        return "an angle";
    }
    return {};
}

class Calculator
{
public:
    Calculator(Reader &in, std::span<const ChannelKeyword> keywords)
        : m_in(in), m_keywords(keywords)
    {}

    // A math function whose name was read and whose '(' is next.
    std::optional<Typed> function(const std::string &name, std::size_t at)
    {
        if (name != "calc" && name != "min" && name != "max" && name != "clamp") {
            m_in.fail(at, "calc(), min(), max() or clamp() (" + name + "() is not one)");
            return std::nullopt;
        }
        m_in.take('(');
        if (!m_in.enter())
            return std::nullopt;
        std::vector<Typed> args;
        for (;;) {
            if (!m_in.skipSpace())
                return std::nullopt;
            auto v = sum();
            if (!v || !m_in.skipSpace())
                return std::nullopt;
            args.push_back(*v);
            if (name != "calc" && m_in.take(','))
                continue;
            break;
        }
        if (!m_in.take(')')) {
            m_in.fail(m_in.offset(), name == "calc" ? "an operator (+ - * /) or )"
                                                    : "an operator (+ - * /), a comma or )");
            return std::nullopt;
        }
        m_in.leave();
        if (name == "clamp" && args.size() != 3) {
            m_in.fail(at, "clamp() with three values: the least, the preferred and the most");
            return std::nullopt;
        }
        for (const Typed &a : args)
            if (a.kind != args[0].kind) {
                m_in.fail(a.offset, kindName(args[0].kind) + " like the first value of " + name +
                                        "() (not " + kindName(a.kind) + ")");
                return std::nullopt;
            }
        Typed out = args[0];
        out.offset = at;
        out.exact.reset();
        if (name == "min" || name == "max") {
            for (const Typed &a : args)
                out.value =
                    name == "min" ? std::fmin(out.value, a.value) : std::fmax(out.value, a.value);
            if (std::any_of(args.begin(), args.end(),
                            [](const Typed &a) { return std::isnan(a.value); }))
                out.value = std::numeric_limits<double>::quiet_NaN();
        } else if (name == "clamp") {
            // The least wins over the most, as CSS says.
            out.value = std::max(args[0].value, std::min(args[1].value, args[2].value));
            if (std::isnan(args[0].value) || std::isnan(args[1].value) || std::isnan(args[2].value))
                out.value = std::numeric_limits<double>::quiet_NaN();
        }
        return out;
    }

private:
    std::optional<Typed> sum()
    {
        auto left = product();
        while (left) {
            const std::size_t before = m_in.offset();
            if (!m_in.skipSpace())
                return std::nullopt;
            const char op = m_in.peek();
            if (op != '+' && op != '-')
                return left;
            const std::size_t opAt = m_in.offset();
            const bool spaced = opAt > before && isSpace(m_in.peek(1));
            if (!spaced) {
                m_in.fail(opAt, "white space on both sides of " + std::string(1, op));
                return std::nullopt;
            }
            m_in.take(op);
            if (!m_in.skipSpace())
                return std::nullopt;
            const auto right = product();
            if (!right)
                return std::nullopt;
            if (right->kind != left->kind) {
                m_in.fail(opAt, "values of one kind on both sides of " + std::string(1, op) +
                                    " (here " + kindName(left->kind) + " and " +
                                    kindName(right->kind) + ")");
                return std::nullopt;
            }
            left->value = op == '+' ? left->value + right->value : left->value - right->value;
            left->exact.reset();
        }
        return left;
    }

    std::optional<Typed> product()
    {
        auto left = term();
        while (left) {
            const std::size_t before = m_in.offset();
            if (!m_in.skipSpace())
                return std::nullopt;
            const char op = m_in.peek();
            if (op != '*' && op != '/') {
                // Back before the space, which sum() needs to see before a + or -.
                m_in.seek(before);
                return left;
            }
            const std::size_t opAt = m_in.offset();
            m_in.take(op);
            if (!m_in.skipSpace())
                return std::nullopt;
            const auto right = term();
            if (!right)
                return std::nullopt;
            if (op == '*') {
                if (left->kind != Kind::Number && right->kind != Kind::Number) {
                    m_in.fail(opAt, "a number on one side of * (here " + kindName(left->kind) +
                                        " and " + kindName(right->kind) + ")");
                    return std::nullopt;
                }
                left->kind = left->kind == Kind::Number ? right->kind : left->kind;
                left->value *= right->value;
            } else {
                if (right->kind != Kind::Number) {
                    m_in.fail(right->offset,
                              "a number to divide by (not " + kindName(right->kind) + ")");
                    return std::nullopt;
                }
                left->value /= right->value;
            }
            left->exact.reset();
        }
        return left;
    }

    std::optional<Typed> term()
    {
        const std::size_t at = m_in.offset();
        if (m_in.take('(')) {
            if (!m_in.enter() || !m_in.skipSpace())
                return std::nullopt;
            auto inner = sum();
            if (!inner || !m_in.skipSpace())
                return std::nullopt;
            if (!m_in.take(')')) {
                m_in.fail(m_in.offset(), "an operator (+ - * /) or )");
                return std::nullopt;
            }
            m_in.leave();
            inner->offset = at;
            return inner;
        }
        if (m_in.atName()) {
            const std::string word = m_in.name();
            if (m_in.peek() == '(')
                return function(word, at);
            Typed t;
            t.offset = at;
            if (word == "e")
                t.value = std::numbers::e;
            else if (word == "pi")
                t.value = std::numbers::pi;
            else if (word == "infinity")
                t.value = std::numeric_limits<double>::infinity();
            else if (word == "-infinity")
                t.value = -std::numeric_limits<double>::infinity();
            else if (word == "nan")
                t.value = std::numeric_limits<double>::quiet_NaN();
            else if (const auto k = keyword(word))
                t.value = *k;
            else {
                m_in.fail(at,
                          "a number, a constant (e, pi, infinity, -infinity, NaN)" +
                              std::string(m_keywords.empty() ? "" : ", a channel keyword") +
                              " or ( in a math function" +
                              (word == "currentcolor" ? " (currentcolor needs an element)" : ""));
                return std::nullopt;
            }
            return t;
        }
        return literal("a number, a constant (e, pi, infinity, -infinity, NaN) or (");
    }

    std::optional<double> keyword(const std::string &word) const
    {
        for (const ChannelKeyword &k : m_keywords)
            if (k.name == word)
                return k.value;
        return std::nullopt;
    }

public:
    // A number with its unit or %, or the failure `what`.
    std::optional<Typed> literal(const std::string &what)
    {
        Typed t;
        t.offset = m_in.offset();
        const auto number = m_in.number();
        if (!number) {
            m_in.fail(t.offset, what);
            return std::nullopt;
        }
        t.value = number->value;
        t.exact = number->exact;
        if (m_in.take('%')) {
            t.kind = Kind::Percent;
            return t;
        }
        if (!m_in.atName())
            return t;
        const std::size_t unitAt = m_in.offset();
        const std::string unit = m_in.name();
        for (const Unit &u : angleUnits())
            if (u.name == unit) {
                t.kind = Kind::Angle;
                t.value *= u.degrees;
                t.exact = t.exact && u.exact ? *t.exact * *u.exact : std::nullopt;
                return t;
            }
        std::string why;
        if (std::find(kAbsoluteLengths.begin(), kAbsoluteLengths.end(), unit) !=
            kAbsoluteLengths.end())
            why = " (a length such as " + unit + " has no place in a colour)";
        else if (std::find(kRelativeLengths.begin(), kRelativeLengths.end(), unit) !=
                 kRelativeLengths.end())
            why = " (" + unit + " is measured against an element, which a colour text has not)";
        m_in.fail(unitAt, what + why);
        return std::nullopt;
    }

private:
    Reader &m_in;
    std::span<const ChannelKeyword> m_keywords;
};

// CSS's resolution of a math function's result: NaN is 0, an infinity the largest number.
double finite(double v)
{
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
}

} // namespace

std::optional<Typed> readComponent(Reader &in, std::span<const ChannelKeyword> keywords,
                                   unsigned accept, bool allowNone, const std::string &what)
{
    Calculator calc(in, keywords);
    const std::size_t at = in.offset();
    std::optional<Typed> value;
    if (in.atName()) {
        const std::string word = in.name();
        if (in.peek() == '(') {
            value = calc.function(word, at);
            if (value)
                value->value = finite(value->value);
        } else if (word == "none" && allowNone) {
            Typed t;
            t.none = true;
            t.offset = at;
            t.exact = Rational{};
            return t;
        } else {
            const auto k = std::find_if(keywords.begin(), keywords.end(),
                                        [&](const ChannelKeyword &c) { return c.name == word; });
            if (k == keywords.end()) {
                in.fail(at,
                        what + (word == "currentcolor" ? " (currentcolor needs an element)" : ""));
                return std::nullopt;
            }
            value = Typed{k->value, Kind::Number, false, std::nullopt, at};
        }
    } else {
        value = calc.literal(what);
    }
    if (!value)
        return std::nullopt;
    const unsigned kind = value->kind == Kind::Number    ? kAcceptNumber
                          : value->kind == Kind::Percent ? kAcceptPercent
                                                         : kAcceptAngle;
    // A hue takes a number as degrees.
    if ((accept & kind) == 0) {
        in.fail(at, what);
        return std::nullopt;
    }
    return value;
}

} // namespace prismal::formats::css
