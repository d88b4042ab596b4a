// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;

namespace prismal::cli {

struct Start;

// The options of a pick of several colours: --multiple prints every colour taken, and
// --palette-save NAME stores them as a palette.
class PickOptions
{
public:
    PickOptions();
    void addTo(QCommandLineParser &parser) const;
    // Why the options as given make no sense (empty when they do).
    QString misuse(const QCommandLineParser &parser, bool picking) const;
    void fill(const QCommandLineParser &parser, Start &start) const;

private:
    QCommandLineOption m_multiple;
    QCommandLineOption m_paletteSave;
};

} // namespace prismal::cli
