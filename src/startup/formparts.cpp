// SPDX-License-Identifier: MIT
#include "formparts.h"

#include <QCloseEvent>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <utility>

namespace prismal::startup {

QFont arial(qreal points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void setFace(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel *addLabel(QWidget *parent, const LabelSpec &spec)
{
    auto *label = new QLabel(spec.caption, parent);
    label->setObjectName(spec.name);
    label->setFont(spec.font);
    label->setAlignment(spec.alignment | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    const QRect &box = spec.box;
    label->setGeometry(box);
    if (spec.sizedToText) {
        label->resize(label->sizeHint());
        if (spec.alignment & Qt::AlignRight) {
            label->move(box.x() + box.width() - label->width(), box.y());
        }
    }
    return label;
}

bool hideOnFirstClose(QWidget *window, QCloseEvent *event, bool &closedBefore)
{
    event->accept();
    if (std::exchange(closedBefore, true)) {
        return false;
    }
    window->hide();
    return true;
}

} // namespace prismal::startup
