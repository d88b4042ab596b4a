// SPDX-License-Identifier: MIT
#include "samplingoptions.h"

#include "commandline.h"
#include "paletteextraction.h"

#include <QCommandLineParser>

namespace prismal::cli {

SamplingOptions::SamplingOptions()
    : m_multiple(QStringLiteral("multiple"),
                 QStringLiteral("With --pick: print every colour taken, in order, one block each "
                                "(with --json, a list). Shift with a click, Enter or Space adds a "
                                "colour and goes on; Backspace takes the last back.")),
      m_paletteSave(QStringLiteral("palette-save"),
                    QStringLiteral("With --pick or --extract: also store the colours as the "
                                   "palette NAME (numbered when the name is taken)."),
                    QStringLiteral("NAME")),
      m_extract(QStringLiteral("extract"),
                QStringLiteral("Print the colours that represent the image in FILE (PNG, JPEG, "
                               "WebP...), most of the image first, each with its share; with "
                               "--json, a list."),
                QStringLiteral("FILE")),
      m_colours(QStringLiteral("colours"),
                QStringLiteral("With --extract: how many colours, 2 to 64 (default: 8)."),
                QStringLiteral("K"))
{}

void SamplingOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOptions({m_multiple, m_paletteSave, m_extract, m_colours});
}

QString SamplingOptions::misuse(const QCommandLineParser &parser, bool picking) const
{
    const bool extract = parser.isSet(m_extract);
    if (extract && picking)
        return QStringLiteral("--extract and --pick go one at a time");
    if (parser.isSet(m_multiple) && !picking)
        return QStringLiteral("--multiple goes with --pick");
    if (parser.isSet(m_paletteSave) && !picking && !extract)
        return QStringLiteral(
            "--palette-save goes with --pick, --extract, --harmony, --scale or --blend");
    if (parser.isSet(m_colours) && !extract)
        return QStringLiteral("--colours goes with --extract");
    if (parser.isSet(m_paletteSave) && parser.value(m_paletteSave).trimmed().isEmpty())
        return QStringLiteral("--palette-save needs a name");
    if (extract && parser.value(m_extract).isEmpty())
        return QStringLiteral("--extract needs a file");
    if (parser.isSet(m_colours)) {
        bool number = false;
        const int colours = parser.value(m_colours).toInt(&number);
        const std::string problem = extract::coloursProblem(number ? colours : 0);
        if (!problem.empty())
            return QString::fromStdString(problem);
    }
    return {};
}

bool SamplingOptions::extracting(const QCommandLineParser &parser) const
{
    return parser.isSet(m_extract);
}

void SamplingOptions::fill(const QCommandLineParser &parser, Start &start) const
{
    start.pickMultiple = parser.isSet(m_multiple);
    if (parser.isSet(m_paletteSave))
        start.paletteName = parser.value(m_paletteSave).trimmed().toStdString();
    if (parser.isSet(m_extract)) {
        start.extractFile = parser.value(m_extract).toStdString();
        start.extractColours =
            parser.isSet(m_colours) ? parser.value(m_colours).toInt() : extract::kDefaultColours;
    }
}

} // namespace prismal::cli
