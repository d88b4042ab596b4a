// SPDX-License-Identifier: MIT
#include "schemeview.h"

#include "buttongroup.h"
#include "keyboard.h"
#include "qtcolour.h"
#include "twips.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>

namespace prismal {

namespace {

void paint(QWidget *widget, const QColor &face, const QColor &caption)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, face);
    pal.setColor(QPalette::Button, face); // what buttons fill their background with
    pal.setColor(QPalette::WindowText, caption);
    widget->setPalette(pal);
}

// The badges stand between the end of the option captions (1335 twips) and the frame's right
// part (from 2700 twips), which stays empty so that it shows the plain background.
constexpr int kBadgeLeft = 1395;
constexpr int kBadgeRight = 2700;

} // namespace

SchemeView::SchemeView(PageScheme &scheme, QWidget *parent)
    : QGroupBox(QStringLiteral("Background, Text, and Link Colors"), parent), m_scheme(scheme)
{
    setObjectName(QStringLiteral("frmLink"));
    setAutoFillBackground(true);
    m_systemCaption = palette().color(QPalette::WindowText);

    static const char *const kCaptions[] = {"Background", "Text", "Links", "Active Link",
                                            "Visited Link"};
    static const int kTop[] = {240, 600, 960, 1320, 1680};
    m_group = new QButtonGroup(this);
    for (int i = 0; i < PageScheme::kAttributes; ++i) {
        auto *opt = new QRadioButton(QString::fromLatin1(kCaptions[i]), this);
        opt->setObjectName(QStringLiteral("optBGTL%1").arg(i));
        // "Text" is a little shorter than the others.
        opt->setGeometry(forms::twipsRect(120, kTop[i], 1215, i == 1 ? 195 : 255));
        opt->setAutoFillBackground(true);
        m_group->addButton(opt, i);
        m_options[static_cast<std::size_t>(i)] = opt;
    }
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_scheme.select(id);
    });
    forms::arrowsSelect(m_group);
}

void SchemeView::paintEvent(QPaintEvent *)
{
    // Drawn by hand rather than by the style, which tints a group box's face: the face is the
    // preview of the page background and must show that colour exactly. An etched border with
    // the caption set into its top edge, over the face colour.
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    const QRect border = rect().adjusted(0, top, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(border);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));

    const QString text = caption();
    const QRect captionBox(6, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
    painter.fillRect(captionBox, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionBox, Qt::AlignCenter, text);
    paintBadges(painter);
}

void SchemeView::paintBadges(QPainter &painter)
{
    // Black or white, whichever reads better on the face as it is painted.
    const PackedColour face = fromQColor(palette().color(QPalette::Window));
    const bool blackReads = contrastRatio(face, kBlack) >= contrastRatio(face, kWhite);
    const QColor ink = blackReads ? Qt::black : Qt::white;
    const QColor paper = blackReads ? Qt::white : Qt::black;
    const QFontMetrics metrics(font());
    const int left = forms::twipsRect(kBadgeLeft, 0, 0, 0).left();
    const int right = forms::twipsRect(kBadgeRight, 0, 0, 0).left();
    for (int i = PageScheme::Text; i < PageScheme::kAttributes; ++i) {
        const ContrastCheck &c = check(i);
        if (c.badge.empty())
            continue; // not loaded yet
        const QRect row = option(i)->geometry();
        const QString text =
            metrics.elidedText(QString::fromStdString(c.badge), Qt::ElideRight, right - left - 4);
        const QRect box(left, row.top() + (row.height() - metrics.height()) / 2,
                        metrics.horizontalAdvance(text) + 4, metrics.height());
        // Below AA for normal text the badge is drawn inverted, so that it stands out.
        if (c.verdict < ContrastVerdict::AA) {
            painter.fillRect(box, ink);
            painter.setPen(paper);
        } else {
            painter.setPen(ink);
        }
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

void SchemeView::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto *group = new QActionGroup(menu);
    for (const auto &choice : kVisionChoices) {
        QAction *action = menu->addAction(QString::fromLatin1(choice.name));
        action->setCheckable(true);
        action->setChecked(choice.vision == m_vision && m_paintChoice < 0);
        group->addAction(action);
        const Vision vision = choice.vision;
        connect(action, &QAction::triggered, this, [this, vision] { setVision(vision); });
    }
    if (!m_paintChoices.empty())
        menu->addSeparator();
    for (int i = 0; i < static_cast<int>(m_paintChoices.size()); ++i) {
        const PaintChoice &choice = m_paintChoices[static_cast<std::size_t>(i)];
        QAction *action = menu->addAction(choice.name);
        action->setCheckable(true);
        action->setChecked(i == m_paintChoice);
        action->setEnabled(!choice.available || choice.available());
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { setPaintChoice(i); });
    }
    menu->popup(event->globalPos());
    event->accept();
}

void SchemeView::setVision(Vision vision)
{
    if (vision == m_vision && m_paintChoice < 0)
        return;
    m_vision = vision;
    m_paintChoice = -1;
    refresh();
}

void SchemeView::addPaintChoice(const QString &name, PaintFilter filter,
                                std::function<bool()> available)
{
    m_paintChoices.push_back({name, std::move(filter), std::move(available)});
}

void SchemeView::setPaintChoice(int index)
{
    if (index < -1 || index >= static_cast<int>(m_paintChoices.size()) || index == m_paintChoice)
        return;
    m_paintChoice = index;
    m_vision = Vision::Normal;
    refresh();
}

const ContrastCheck &SchemeView::check(int attribute) const
{
    return m_checks[static_cast<std::size_t>(
        std::clamp(attribute, 0, PageScheme::kAttributes - 1))];
}

QString SchemeView::caption() const
{
    if (m_paintChoice >= 0)
        return title() + QStringLiteral(" (%1)").arg(
                             m_paintChoices[static_cast<std::size_t>(m_paintChoice)].name);
    for (const auto &choice : kVisionChoices)
        if (choice.vision == m_vision && m_vision != Vision::Normal)
            return title() + QStringLiteral(" (%1)").arg(QString::fromLatin1(choice.name));
    return title();
}

QRadioButton *SchemeView::option(int attribute) const
{
    return attribute >= 0 && attribute < PageScheme::kAttributes
               ? m_options[static_cast<std::size_t>(attribute)]
               : nullptr;
}

void SchemeView::refresh()
{
    const PageScheme::Preview &p = m_scheme.preview();
    const auto seen = [this](PackedColour colour) {
        if (m_paintChoice >= 0)
            return toQColor(m_paintChoices[static_cast<std::size_t>(m_paintChoice)].filter(colour));
        return toQColor(simulateVision(m_vision, colour));
    };
    const QColor frameCaption =
        p.frameCaption ? seen(*p.frameCaption) : seen(fromQColor(m_systemCaption));
    paint(this, seen(p.frameFace), frameCaption);
    for (std::size_t i = 0; i < m_options.size(); ++i)
        paint(m_options[i], seen(p.optionFace[i]), seen(p.optionCaption[i]));

    for (int i = PageScheme::Text; i < PageScheme::kAttributes; ++i) {
        auto &c = m_checks[static_cast<std::size_t>(i)];
        c = checkContrast(m_scheme, i);
        option(i)->setToolTip(QString::fromStdString(c.toolTip));
    }
    update();

    forms::showChoice(m_group, m_scheme.selected());
}

} // namespace prismal
