// SPDX-License-Identifier: MIT
#include "schemepairs.h"

#include "contrast.h"
#include "keyboard.h"
#include "pagescheme.h"
#include "qtcolour.h"
#include "suggestions.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

namespace prismal {

using namespace contrast;

namespace {

const char *const kNames[PageScheme::kAttributes] = {"Background", "Text", "Links", "Active Link",
                                                     "Visited Link"};

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString hexOf(PackedColour colour)
{
    return hexName(colour);
}

// One pair that must read: `attribute` against `other` (the background or the text).
struct Pair
{
    int attribute;
    int other;
};
constexpr Pair kPairs[] = {
    {PageScheme::Text, PageScheme::Background},
    {PageScheme::Links, PageScheme::Background},
    {PageScheme::ActiveLink, PageScheme::Background},
    {PageScheme::VisitedLink, PageScheme::Background},
    {PageScheme::Links, PageScheme::Text},
    {PageScheme::ActiveLink, PageScheme::Text},
    {PageScheme::VisitedLink, PageScheme::Text},
};

} // namespace

SchemePairs::SchemePairs(PageScheme &scheme, std::function<void()> assigned, QWidget *parent)
    : QGroupBox(QStringLiteral("The pairs of the page colour scheme that must read"), parent),
      m_scheme(scheme), m_assigned(std::move(assigned))
{
    setObjectName(QStringLiteral("grpPageScheme"));
    m_layout = new QVBoxLayout(this);
}

void SchemePairs::refresh(Level level)
{
    m_level = level;
    m_stops.clear();
    // A box of its own each time, which takes its keys (and their filters) with it.
    // The old one goes later: refresh() runs from the click of one of its buttons.
    if (m_box) {
        m_box->hide();
        m_box->deleteLater();
    }
    m_box = new QWidget(this);
    m_layout->addWidget(m_box);
    m_grid = new QGridLayout(m_box);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setColumnStretch(2, 1);
    int row = 0;
    for (const Pair &pair : kPairs) {
        // The colours the scheme's preview paints, from its RGB texts.
        const PackedColour colour = SummaryToColour(m_scheme.rgbText(pair.attribute));
        const PackedColour other = SummaryToColour(m_scheme.rgbText(pair.other));
        const bool onBackground = pair.other == PageScheme::Background;
        const double threshold = onBackground ? infoOf(level).threshold : kLinkAgainstTextRatio;
        const double ratio = contrastRatio(colour, other);
        const bool passes = ratio >= threshold;
        const QString what =
            QStringLiteral("%1 %2 %3")
                .arg(QString::fromLatin1(kNames[pair.attribute]),
                     onBackground ? QStringLiteral("on") : QStringLiteral("against"),
                     QString::fromLatin1(kNames[pair.other]).toLower());
        const QString needed =
            onBackground ? qs(infoOf(level).brief) : QStringLiteral("3:1 from the text");
        auto *name = new QLabel(what, m_box);
        auto *verdict = new QLabel(
            QStringLiteral("%1 %2 %3")
                .arg(qs(ratioText(ratio)),
                     passes ? QStringLiteral("\u2714 passes") : QStringLiteral("\u2718 fails"),
                     needed),
            m_box);
        verdict->setObjectName(QStringLiteral("lblPair%1").arg(row));
        verdict->setFocusPolicy(Qt::TabFocus);
        verdict->setAccessibleName(what + QStringLiteral(": ") + verdict->text());
        verdict->setStyleSheet(passes ? QStringLiteral("color: #006400;")
                                      : QStringLiteral("color: #A00000; font-weight: bold;"));
        m_grid->addWidget(name, row, 0);
        m_grid->addWidget(verdict, row, 1);
        m_stops << verdict;
        if (!passes) {
            const auto found = lightnessPassing(SplitColour(colour), SplitColour(other), threshold);
            if (found) {
                const PackedColour fix =
                    PackColour(found->colour.red, found->colour.green, found->colour.blue);
                auto *b = new QPushButton(QStringLiteral("%1 %2 passes, %3")
                                              .arg(QString::fromLatin1(kNames[pair.attribute]),
                                                   hexOf(fix),
                                                   qs(formatRatio(contrastRatio(fix, other), 1))),
                                          m_box);
                b->setObjectName(QStringLiteral("cmdSchemeSuggestion"));
                b->setAutoDefault(false);
                b->setToolTip(QStringLiteral("Assign it to the scheme's %1")
                                  .arg(QString::fromLatin1(kNames[pair.attribute])));
                const int attribute = pair.attribute;
                connect(b, &QPushButton::clicked, this,
                        [this, attribute, fix] { apply(attribute, fix); });
                m_grid->addWidget(b, row, 2);
                m_stops << b;
            } else {
                m_grid->addWidget(new QLabel(QStringLiteral("No colour reaches it"), m_box), row,
                                  2);
            }
        }
        ++row;
    }
    // The pairs at the top, the room left below them.
    m_grid->setRowStretch(row, 1);
    forms::enterPressesButtons(m_box);
}

void SchemePairs::apply(int attribute, PackedColour colour)
{
    const Rgb c = SplitColour(colour);
    char hex[8];
    char rgb[16];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<unsigned>(c.red),
                  static_cast<unsigned>(c.green), static_cast<unsigned>(c.blue));
    std::snprintf(rgb, sizeof rgb, "%03d,%03d,%03d", c.red, c.green, c.blue);
    // Assigned as "Assign Current Color" assigns; the attribute the user had chosen for that
    // stays chosen.
    const int chosen = m_scheme.selected();
    m_scheme.select(attribute);
    m_scheme.assign(hex, rgb);
    m_scheme.select(chosen);
    if (m_assigned)
        m_assigned();
    refresh(m_level);
}

} // namespace prismal
