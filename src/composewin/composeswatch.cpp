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
                                            "palette; its context menu copies it as any notation"));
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
    const int lines = m_shown.onWhite ? 3 : 2;
    const int width = metrics.horizontalAdvance(QStringLiteral("W 21.00:1")) + 8;
    return {std::max(width, metrics.horizontalAdvance(QStringLiteral("#DDDDDD")) + 8),
            width * 2 / 3 + lines * metrics.height() + 8};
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
    const int lines = m_shown.onWhite ? 3 : 2;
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
        line.translate(0, metrics.height());
        // Which of the two carries text: the better one in bold.
        QFont bold = font();
        bold.setBold(true);
        const bool whiteBetter = *m_shown.onWhite >= *m_shown.onBlack;
        const QString w = QStringLiteral("W ") + ratio(*m_shown.onWhite).section(u':', 0, 0);
        const QString b = QStringLiteral("B ") + ratio(*m_shown.onBlack).section(u':', 0, 0);
        const int gap = metrics.horizontalAdvance(u' ');
        const int wWidth = QFontMetrics(whiteBetter ? bold : font()).horizontalAdvance(w);
        const int bWidth = QFontMetrics(whiteBetter ? font() : bold).horizontalAdvance(b);
        int x = (width() - wWidth - gap - bWidth) / 2;
        painter.setFont(whiteBetter ? bold : font());
        painter.drawText(QRect(x, line.top(), wWidth, line.height()), Qt::AlignLeft, w);
        x += wWidth + gap;
        painter.setFont(whiteBetter ? font() : bold);
        painter.drawText(QRect(x, line.top(), bWidth, line.height()), Qt::AlignLeft, b);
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
