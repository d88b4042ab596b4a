// SPDX-License-Identifier: MIT
#pragma once

#include "composeswatch.h"
#include "cssspace.h"
#include "harmony.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the Compose window's row shows for each of its rules: the colours with their names, and
// the notes that go with them.
namespace prismal {

enum class RowKind
{
    Harmony,
    Scale,
    Blend,
};

// One entry of the rule chooser: every harmony rule, then the scale, then a blend.
struct RowChoice
{
    RowKind kind = RowKind::Harmony;
    compose::Rule rule = compose::Rule::Complementary; // a harmony's
    QString caption;
};
const std::vector<RowChoice> &rowChoices();

struct RowRequest
{
    RowChoice choice;
    Rgb base;
    Rgb second;                // a blend's other end
    std::size_t steps = 5;     // a blend's
    formats::CssSpace space{}; // a blend's
    QString spaceCaption;      // "OKLab", for what is said
};

struct ComposedRow
{
    std::vector<ComposeSwatch::Shown> swatches;
    std::size_t baseIndex = 0;
    QString title;     // the default palette name: "Triadic of #3B82F6"
    QStringList notes; // the grey, the step the base is, the colours brought into sRGB
};

ComposedRow composeRow(const RowRequest &request);

// "Triadic: #3B82F6, …" with the notes: what a screen reader hears of a new row.
QString spokenRow(const RowRequest &request, const ComposedRow &row);

} // namespace prismal
