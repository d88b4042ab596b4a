// SPDX-License-Identifier: MIT
#include "formparts.h"

#include <QCloseEvent>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QScreen>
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

void centreOnScreen(QWidget *window)
{
    // setGeometry() places the client area, where move() would place the frame; the frame's
    // size is not known before the window manager has put one round the window.
    QRect client = window->geometry();
    client.moveCenter(window->screen()->geometry().center());
    window->setGeometry(client);
}

} // namespace prismal::startup
