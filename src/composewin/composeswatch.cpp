// SPDX-License-Identifier: MIT
#include "composeswatch.h"

#include "contrastlevels.h"
#include "qtcolour.h"
#include "screenreader.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace prismal {

namespace {

QString ratio(double value)
{
    return QString::fromStdString(contrast::ratioText(value));
}

// The mark of a colour that lay outside sRGB and was brought into it.
const QString kMappedMark = QStringLiteral("\u2248");

} // namespace

ComposeSwatch::ComposeSwatch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("swatch"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    forms::setAccessibleRole(this, QAccessible::Graphic);
    setAccessibleDescription(QStringLiteral("Enter makes it the current colour; drag it to a "
                                            "palette; its context menu copies it as any notation; "
                                            "the arrow keys, Home and End move along the row"));
}

void ComposeSwatch::setShown(const Shown &shown)
{
    m_shown = shown;
    const QString hex = hexName(packed());
    QString name = shown.name + u' ' + hex;
    QString tip = hex;
    if (shown.base) {
        name += QStringLiteral(", base");
        tip += QStringLiteral(", the colour the row is made from");
    }
    if (shown.mapped) {
        name += QStringLiteral(", mapped into sRGB");
        tip += QStringLiteral(", lay outside sRGB and was brought into it (%1)").arg(kMappedMark);
    }
    if (shown.onWhite && shown.onBlack) {
        const QString contrasts = QStringLiteral("%1 on white, %2 on black")
                                      .arg(ratio(*shown.onWhite), ratio(*shown.onBlack));
        name += QStringLiteral(", ") + contrasts;
        tip += QStringLiteral("; as text ") + contrasts;
    }
    setAccessibleName(name);
    setToolTip(tip);
    update();
}

PackedColour ComposeSwatch::packed() const
{
    return PackColour(m_shown.colour.red, m_shown.colour.green, m_shown.colour.blue);
}

QSize ComposeSwatch::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    QFont bold = font();
    bold.setBold(true);
    // Room for the widest line: a scale's contrast in bold, or the hex.
    const int widest = std::max(QFontMetrics(bold).horizontalAdvance(QStringLiteral("W 21.00")),
                                metrics.horizontalAdvance(QStringLiteral("#DDDDDD"))) +
                       12;
    const int lines = m_shown.onWhite ? 4 : 2;
    return {widest, widest / 2 + lines * metrics.height() + 8};
}

QMimeData *ComposeSwatch::dragData(PackedColour colour)
{
    auto *mime = new QMimeData;
    mime->setText(hexName(colour));
    mime->setColorData(toQColor(colour));
    return mime;
}

void ComposeSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int lines = m_shown.onWhite ? 4 : 2;
    const QRect chip(4, 4, width() - 8, height() - 8 - lines * metrics.height());
    painter.fillRect(chip, toQColor(packed()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(chip.adjusted(0, 0, -1, -1));
    if (m_shown.base) {
        // The base stands out by a thicker frame, seen on any colour.
        QPen pen(palette().color(QPalette::WindowText), 3);
        painter.setPen(pen);
        painter.drawRect(chip.adjusted(1, 1, -2, -2));
    }
    if (m_shown.mapped) {
        const QRect corner(chip.right() - metrics.height(), chip.top(), metrics.height(),
                           metrics.height());
        painter.fillRect(corner, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(corner, Qt::AlignCenter, kMappedMark);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    QRect line(0, chip.bottom() + 2, width(), metrics.height());
    painter.drawText(line, Qt::AlignHCenter, m_shown.label);
    line.translate(0, metrics.height());
    painter.drawText(line, Qt::AlignHCenter, hexName(packed()));
    if (m_shown.onWhite && m_shown.onBlack) {
        // Which of the two carries text better: that one in bold.
        QFont bold = font();
        bold.setBold(true);
        const bool whiteBetter = *m_shown.onWhite >= *m_shown.onBlack;
        for (const bool white : {true, false}) {
            line.translate(0, metrics.height());
            painter.setFont(white == whiteBetter ? bold : font());
            const double value = white ? *m_shown.onWhite : *m_shown.onBlack;
            painter.drawText(line, Qt::AlignHCenter,
                             (white ? QStringLiteral("W ") : QStringLiteral("B ")) +
                                 ratio(value).section(u':', 0, 0));
        }
        painter.setFont(font());
    }
    if (hasFocus()) {
        QPen ring(palette().color(QPalette::Highlight), 2);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void ComposeSwatch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        emit taken();
        return;
    }
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            emit moveAsked(event->key());
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void ComposeSwatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void ComposeSwatch::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - *m_pressedAt).manhattanLength() <
            QApplication::startDragDistance())
        return;
    m_pressedAt.reset();
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData(packed()));
    QPixmap chip(24, 24);
    chip.fill(toQColor(packed()));
    drag->setPixmap(chip);
    // A colour dragged out is copied: the row keeps it.
    drag->exec(Qt::CopyAction);
}

void ComposeSwatch::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit taken();
}

void ComposeSwatch::contextMenuEvent(QContextMenuEvent *event)
{
    emit menuAsked(event->globalPos());
}

} // namespace prismal
