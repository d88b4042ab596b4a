// SPDX-License-Identifier: MIT
#include "composerow.h"

#include "blend.h"
#include "qtcolour.h"
#include "scale.h"

namespace prismal {

namespace {

QString hexOf(Rgb colour)
{
    return hexName(PackColour(colour.red, colour.green, colour.blue));
}

QString mappedNote(const std::vector<ComposeSwatch::Shown> &swatches)
{
    const auto mapped = std::count_if(swatches.begin(), swatches.end(),
                                      [](const ComposeSwatch::Shown &s) { return s.mapped; });
    if (mapped == 0)
        return {};
    return mapped == 1 ? QStringLiteral("1 colour lay outside sRGB and was brought into it "
                                        "(marked \u2248).")
                       : QStringLiteral("%1 colours lay outside sRGB and were brought into it "
                                        "(marked \u2248).")
                             .arg(mapped);
}

QString percentText(double percent)
{
    return QString::number(percent, 'g', 4) + u'%';
}

} // namespace

const std::vector<RowChoice> &rowChoices()
{
    static const std::vector<RowChoice> choices = [] {
        std::vector<RowChoice> made;
        for (const compose::RuleInfo &info : compose::rules())
            made.push_back({RowKind::Harmony, info.rule,
                            QString::fromUtf8(info.caption.data(),
                                              static_cast<qsizetype>(info.caption.size()))});
        made.push_back({RowKind::Scale, {}, QStringLiteral("Scale (50 to 950)")});
        made.push_back({RowKind::Blend, {}, QStringLiteral("Blend with a second colour")});
        return made;
    }();
    return choices;
}

ComposedRow composeRow(const RowRequest &request)
{
    ComposedRow row;
    const QString base = hexOf(request.base);
    switch (request.choice.kind) {
    case RowKind::Harmony: {
        const compose::Harmony h = compose::harmony(request.choice.rule, request.base);
        for (std::size_t i = 0; i < h.swatches.size(); ++i) {
            const compose::Swatch &s = h.swatches[i];
            if (s.isBase)
                row.baseIndex = i;
            const QString number = QString::number(i + 1);
            row.swatches.push_back({s.colour, request.choice.caption + u' ' + number,
                                    s.isBase ? QStringLiteral("Base") : number, s.isBase, s.mapped,
                                    std::nullopt, std::nullopt});
        }
        row.title = request.choice.caption + QStringLiteral(" of ") + base;
        if (h.grey)
            row.notes << QStringLiteral("%1 is a grey, with no hue: turning the hue gives greys "
                                        "of its lightness.")
                             .arg(base);
        break;
    }
    case RowKind::Scale: {
        const compose::Scale sc = compose::scale(request.base);
        for (const compose::ScaleStep &step : sc.steps)
            row.swatches.push_back({step.swatch.colour, QString::number(step.name),
                                    QString::number(step.name), step.swatch.isBase,
                                    step.swatch.mapped, step.contrastOnWhite,
                                    step.contrastOnBlack});
        row.baseIndex = sc.baseIndex;
        row.title = QStringLiteral("Scale of ") + base;
        row.notes << QStringLiteral("%1 is step %2.").arg(base).arg(sc.steps[sc.baseIndex].name)
                  << QStringLiteral("W and B: each step's contrast as text on white and on "
                                    "black, the better in bold.");
        if (sc.grey)
            row.notes << QStringLiteral("%1 is a grey: its steps are greys.").arg(base);
        break;
    }
    case RowKind::Blend: {
        const std::vector<compose::BlendStep> steps =
            compose::blend(request.base, request.second, request.steps, request.space);
        for (std::size_t i = 0; i < steps.size(); ++i)
            row.swatches.push_back({steps[i].colour, percentText(steps[i].percentOfB),
                                    percentText(steps[i].percentOfB), i == 0, steps[i].mapped,
                                    std::nullopt, std::nullopt});
        row.title = QStringLiteral("Blend of %1 and %2 in %3")
                        .arg(base, hexOf(request.second), request.spaceCaption);
        break;
    }
    }
    if (const QString note = mappedNote(row.swatches); !note.isEmpty())
        row.notes << note;
    return row;
}

QString spokenRow(const RowRequest &request, const ComposedRow &row)
{
    QString text;
    switch (request.choice.kind) {
    case RowKind::Harmony: {
        QStringList hexes;
        for (const ComposeSwatch::Shown &s : row.swatches)
            hexes << hexOf(s.colour);
        text =
            request.choice.caption + QStringLiteral(": ") + hexes.join(QStringLiteral(", ")) + u'.';
        break;
    }
    case RowKind::Scale:
        text = QStringLiteral("Scale: 11 steps from %1 to %2.")
                   .arg(hexOf(row.swatches.front().colour), hexOf(row.swatches.back().colour));
        break;
    case RowKind::Blend:
        text = QStringLiteral("Blend: %1 colours from %2 to %3 in %4.")
                   .arg(row.swatches.size())
                   .arg(hexOf(request.base), hexOf(request.second), request.spaceCaption);
        break;
    }
    for (const QString &note : row.notes)
        text += u' ' + note;
    return text;
}

} // namespace prismal
