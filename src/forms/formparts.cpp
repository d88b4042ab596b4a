// SPDX-License-Identifier: MIT
#include "formparts.h"

#include "screenreader.h"
#include "stylecache.h"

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
    // Before any of the window's controls has an accessible interface.
    installScreenReaderSupport();
    window->setObjectName(QString::fromLatin1(design.name));
    if (design.title)
        window->setWindowTitle(utf8(design.title));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFont(design.font);
    setFace(window, design.face);
    dropStylePicturesWhenGone(window);
}

QLabel *addLabel(QWidget *parent, const LabelSpec &row)
{
    auto *label = new QLabel(row.caption, parent);
    label->setObjectName(row.name);
    if (row.font)
        label->setFont(*row.font);
    if (row.colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, row.colour);
        label->setPalette(palette);
    }
    label->setAlignment(row.alignment | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    const QRect &box = row.box;
    label->setGeometry(box);
    // Kept for fitTexts(), which fits the caption again from the design.
    label->setProperty("prismalDesignBox", box);
    label->setProperty("prismalSizedToText", row.sizedToText);
    if (row.sizedToText) {
        label->resize(label->sizeHint());
        if (row.alignment & Qt::AlignRight)
            label->move(box.x() + box.width() - label->width(), box.y());
    }
    return label;
}

QPushButton *addButton(QWidget *parent, const ButtonSpec &row)
{
    auto *button = new QPushButton(utf8(row.caption), parent);
    button->setObjectName(QString::fromLatin1(row.name));
    if (row.toolTip)
        button->setToolTip(utf8(row.toolTip));
    button->setGeometry(row.box);
    return button;
}

} // namespace prismal::forms
