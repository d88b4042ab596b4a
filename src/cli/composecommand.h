// SPDX-License-Identifier: MIT
#pragma once

#include "palettecommands.h"

#include <QCommandLineOption>
#include <QString>
#include <optional>

class QCommandLineParser;

namespace prismal::cli {

// The commands that make colours from colours, with no display: --harmony RULE COLOUR,
// --scale COLOUR and --blend COLOUR COLOUR [--steps N] [--space SPACE]. Each prints one colour
// a line in the --format asked (css-hex by default), or with --json one object; with
// --palette-save NAME the colours are stored as a palette as well.
class ComposeOptions
{
public:
    ComposeOptions();
    void addTo(QCommandLineParser &parser) const;
    // Whether one of them was asked for, and so takes the colours given after the options.
    bool asked(const QCommandLineParser &parser) const;
    // The command's output, or nothing when none of them was asked for. A bad rule, space,
    // step count, format or colour, or an option that does not go with them: exit code 2 and
    // one line, nothing on standard output.
    std::optional<CommandOutput> run(const QCommandLineParser &parser) const;

private:
    QCommandLineOption m_harmony;
    QCommandLineOption m_scale;
    QCommandLineOption m_blend;
    QCommandLineOption m_steps;
    QCommandLineOption m_space;
};

} // namespace prismal::cli
