// SPDX-License-Identifier: MIT
#pragma once

#include "exactrational.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace prismal::formats::css {

// Where a text stopped being a colour (a byte offset; the character count is worked out once
// at the end) and what was expected there.
struct Failure
{
    std::size_t offset;
    std::string expected;
};

// A number as written: its value, and exactly, where the decimal text fits in 128 bits.
struct Literal
{
    double value = 0.0;
    std::optional<Rational> exact;
};

bool isSpace(char c);
bool isDigit(char c);
bool isNameStart(char c);
bool isNameChar(char c);

// The characters of a CSS colour text, read front to back once. It keeps the first failure
// met, and counts the parentheses it is inside, so that no text can nest deeper than a bound.
class Reader
{
public:
    static constexpr int kMaxNesting = 32;

    explicit Reader(std::string_view text) : m_text(text) {}

    std::size_t offset() const { return m_at; }
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek(std::size_t ahead = 0) const
    {
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : '\0';
    }

    // White space and comments; false (and the failure) for a comment that never ends.
    bool skipSpace();
    bool take(char c);
    // Back to where the reader was, for a look ahead past white space.
    void seek(std::size_t offset) { m_at = offset; }

    // A name (an identifier, possibly with a leading '-'), lower-cased (ASCII letters only).
    bool atName() const;
    std::string name();
    std::string_view hexDigits();
    std::optional<Literal> number();

    // Into a parenthesis just taken, and out of it; false (and the failure) when too deep.
    bool enter();
    void leave() { --m_depth; }

    // Records the failure, unless one was met first; always false, so that callers can
    // `return in.fail(...)`.
    bool fail(std::size_t offset, std::string expected);
    const std::optional<Failure> &failure() const { return m_failure; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    int m_depth = 0;
    std::optional<Failure> m_failure;
};

} // namespace prismal::formats::css
