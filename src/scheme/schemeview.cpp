// SPDX-License-Identifier: MIT
#include "schemeview.h"

#include "buttongroup.h"
#include "keyboard.h"
#include "qtcolour.h"
#include "twips.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>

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

    const QRect captionBox(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(captionBox, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionBox, Qt::AlignCenter, title());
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
    const QColor caption = p.frameCaption ? toQColor(*p.frameCaption) : m_systemCaption;
    paint(this, toQColor(p.frameFace), caption);
    for (std::size_t i = 0; i < m_options.size(); ++i)
        paint(m_options[i], toQColor(p.optionFace[i]), toQColor(p.optionCaption[i]));

    forms::showChoice(m_group, m_scheme.selected());
}

} // namespace prismal
