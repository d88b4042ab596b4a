// SPDX-License-Identifier: MIT
#include "picturebox.h"

#include "qtcolour.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace prismal {

PictureBox::PictureBox(QWidget *parent) : QFrame(parent)
{
    // The classic sunken box; the inside starts within the border.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(const QColor &colour)
{
    if (colour == m_backColor)
        return;
    m_backColor = colour;
    update();
}

void PictureBox::setPicture(const QImage &picture)
{
    // Opaque, so that what is read at a point is exactly what is shown there.
    m_picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    // Converted now, not at every paint: a full-screen capture is redrawn on every expose.
    m_shown = picture.isNull() ? QPixmap() : QPixmap::fromImage(m_picture);
    update();
}

QSize PictureBox::insideSize() const
{
    return contentsRect().size();
}

QPointF PictureBox::toOwnUnits(const QMouseEvent *event) const
{
    // Qt rounds the event's own position to whole logical pixels, and on a scaled screen one
    // logical pixel covers several device pixels; the position in the window keeps the
    // fraction. An event made by hand may carry no position in the window (its scene position
    // is then the local one, far off): then the local one it is.
    QPointF position = event->position();
    const QPointF fromWindow = event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    if (std::abs(fromWindow.x() - position.x()) < 1.0 &&
        std::abs(fromWindow.y() - position.y()) < 1.0)
        position = fromWindow;
    return position - QPointF(contentsRect().topLeft());
}

QPoint PictureBox::insideOriginOnDevice() const
{
    const QPointF logical(mapTo(window(), contentsRect().topLeft()));
    return (logical * devicePixelRatioF()).toPoint();
}

QPoint PictureBox::devicePixelAt(QPointF position) const
{
    const qreal ratio = devicePixelRatioF();
    const QPointF inWindow = position + QPointF(mapTo(window(), contentsRect().topLeft()));
    const QPoint origin = insideOriginOnDevice();
    return QPoint(static_cast<int>(std::floor(inWindow.x() * ratio)) - origin.x(),
                  static_cast<int>(std::floor(inWindow.y() * ratio)) - origin.y());
}

QPointF PictureBox::pointOf(QPoint devicePixel) const
{
    const qreal ratio = devicePixelRatioF();
    const QPointF device = QPointF(insideOriginOnDevice() + devicePixel) + QPointF(0.5, 0.5);
    return device / ratio - QPointF(mapTo(window(), contentsRect().topLeft()));
}

std::optional<PackedColour> PictureBox::colourAt(QPointF position) const
{
    const QSize inside = insideSize();
    if (!(position.x() >= 0.0 && position.y() >= 0.0 && position.x() < inside.width() &&
          position.y() < inside.height()))
        return std::nullopt;
    // The device pixel under the point; the picture has one pixel to each.
    const QPoint pixel = devicePixelAt(position);
    if (pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < m_picture.width() &&
        pixel.y() < m_picture.height())
        return fromQColor(m_picture.pixelColor(pixel));
    return fromQColor(m_backColor);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event); // the border
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.fillRect(inside, m_backColor);
    if (!m_shown.isNull()) {
        // A shallow copy: only its device pixel ratio differs, so that it is drawn unscaled,
        // from a whole device pixel (at a scale of 1.5 a logical position can fall between two).
        const qreal ratio = devicePixelRatioF();
        QPixmap shown = m_shown;
        shown.setDevicePixelRatio(ratio);
        const QPointF origin =
            QPointF(insideOriginOnDevice()) / ratio - QPointF(mapTo(window(), QPoint(0, 0)));
        painter.drawPixmap(origin, shown);
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = toOwnUnits(event);
    if (colourAt(position))
        m_readPoint = devicePixelAt(position);
    emit mouseMoved(position);
    QFrame::mouseMoveEvent(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(toOwnUnits(event));
    QFrame::mouseDoubleClickEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    // Picking without a pointer: the arrows move the read point as the pointer would, one
    // device (so one picture) pixel at a time, and stay within the inside.
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = QPoint(-1, 0);
        break;
    case Qt::Key_Right:
        step = QPoint(1, 0);
        break;
    case Qt::Key_Up:
        step = QPoint(0, -1);
        break;
    case Qt::Key_Down:
        step = QPoint(0, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & ~Qt::KeypadModifier) // leave shortcuts with modifiers alone
            break;
        emit doubleClicked(pointOf(m_readPoint));
        return;
    default:
        break;
    }
    if (step.isNull() || (event->modifiers() & ~Qt::KeypadModifier)) {
        QFrame::keyPressEvent(event);
        return;
    }
    const QSize device = (QSizeF(insideSize()) * devicePixelRatioF()).toSize();
    const QPoint moved = m_readPoint + step;
    m_readPoint = QPoint(std::clamp(moved.x(), 0, std::max(0, device.width() - 1)),
                         std::clamp(moved.y(), 0, std::max(0, device.height() - 1)));
    emit mouseMoved(pointOf(m_readPoint));
}

} // namespace prismal
