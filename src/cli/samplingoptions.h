// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;

namespace prismal::cli {

struct Start;

// The options that take several colours at once: a pick of several (--multiple prints every
// colour taken) and the palette of an image (--extract FILE, --colours K); --palette-save NAME
// stores either as a palette.
class SamplingOptions
{
public:
    SamplingOptions();
    void addTo(QCommandLineParser &parser) const;
    // Why the options as given make no sense (empty when they do).
    QString misuse(const QCommandLineParser &parser, bool picking) const;
    bool extracting(const QCommandLineParser &parser) const;
    void fill(const QCommandLineParser &parser, Start &start) const;

private:
    QCommandLineOption m_multiple;
    QCommandLineOption m_paletteSave;
    QCommandLineOption m_extract;
    QCommandLineOption m_colours;
};

} // namespace prismal::cli
