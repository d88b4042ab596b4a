// SPDX-License-Identifier: MIT
#include "formparts.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace prismal::forms {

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

void setUpWindow(QWidget *window, const WindowDesign &design)
{
    window->setObjectName(QString::fromLatin1(design.name));
    if (design.title)
        window->setWindowTitle(utf8(design.title));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFont(design.font);
    setFace(window, design.face);
}

QLabel *addLabel(QWidget *parent, const LabelSpec &spec)
{
    auto *label = new QLabel(spec.caption, parent);
    label->setObjectName(spec.name);
    if (spec.font)
        label->setFont(*spec.font);
    if (spec.colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, spec.colour);
        label->setPalette(palette);
    }
    label->setAlignment(spec.alignment | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    const QRect &box = spec.box;
    label->setGeometry(box);
    // Kept for fitTexts(), which fits the caption again from the design.
    label->setProperty("prismalDesignBox", box);
    label->setProperty("prismalSizedToText", spec.sizedToText);
    if (spec.sizedToText) {
        label->resize(label->sizeHint());
        if (spec.alignment & Qt::AlignRight)
            label->move(box.x() + box.width() - label->width(), box.y());
    }
    return label;
}

QPushButton *addButton(QWidget *parent, const ButtonSpec &spec)
{
    auto *button = new QPushButton(utf8(spec.caption), parent);
    button->setObjectName(QString::fromLatin1(spec.name));
    if (spec.toolTip)
        button->setToolTip(utf8(spec.toolTip));
    button->setGeometry(spec.box);
    return button;
}

} // namespace prismal::forms
