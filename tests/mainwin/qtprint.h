// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>
#include <ostream>

// Readable failure messages for Qt values in GoogleTest.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QColor &colour, std::ostream *os)
{
    *os << colour.name().toStdString();
}
