// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace prismal::cli {

// How much of a text from outside (an argument, an option's value) a message quotes.
inline constexpr qsizetype kLongestQuote = 40;

// A text from outside made fit for a message on a terminal: every control character (escape
// sequences included, and line breaks) becomes "?", and a text longer than longest is cut there
// and ends in "…". The quoted text is only there to be recognised.
QString cleanForMessage(const QString &text, qsizetype longest = kLongestQuote);

} // namespace prismal::cli
