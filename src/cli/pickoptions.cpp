// SPDX-License-Identifier: MIT
#include "pickoptions.h"

#include "commandline.h"

#include <QCommandLineParser>

namespace prismal::cli {

PickOptions::PickOptions()
    : m_multiple(QStringLiteral("multiple"),
                 QStringLiteral("With --pick: print every colour taken, in order, one block each "
                                "(with --json, a list). Shift with a click, Enter or Space adds a "
                                "colour and goes on; Backspace takes the last back.")),
      m_paletteSave(QStringLiteral("palette-save"),
                    QStringLiteral("With --pick: also store the colours taken as the palette NAME "
                                   "(numbered when the name is taken)."),
                    QStringLiteral("NAME"))
{}

void PickOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOptions({m_multiple, m_paletteSave});
}

QString PickOptions::misuse(const QCommandLineParser &parser, bool picking) const
{
    if ((parser.isSet(m_multiple) || parser.isSet(m_paletteSave)) && !picking)
        return QStringLiteral("--multiple and --palette-save go with --pick");
    if (parser.isSet(m_paletteSave) && parser.value(m_paletteSave).trimmed().isEmpty())
        return QStringLiteral("--palette-save needs a name");
    return {};
}

void PickOptions::fill(const QCommandLineParser &parser, Start &start) const
{
    start.pickMultiple = parser.isSet(m_multiple);
    if (parser.isSet(m_paletteSave))
        start.pickPalette = parser.value(m_paletteSave).trimmed().toStdString();
}

} // namespace prismal::cli
