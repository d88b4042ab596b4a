// SPDX-License-Identifier: MIT
#include "picturebox.h"

#include "qtcolour.h"

#include <QMouseEvent>
#include <QPainter>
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

QPointF PictureBox::toOwnUnits(QPointF widgetPosition) const
{
    return widgetPosition - QPointF(contentsRect().topLeft());
}

std::optional<PackedColour> PictureBox::colourAt(QPointF position) const
{
    const QSize inside = insideSize();
    if (!(position.x() >= 0.0 && position.y() >= 0.0 && position.x() < inside.width() &&
          position.y() < inside.height()))
        return std::nullopt;
    // The device pixel under the point; the picture has one pixel to each.
    const qreal ratio = devicePixelRatioF();
    const double px = std::floor(position.x() * ratio);
    const double py = std::floor(position.y() * ratio);
    if (px < m_picture.width() && py < m_picture.height())
        return fromQColor(m_picture.pixelColor(static_cast<int>(px), static_cast<int>(py)));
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
        // A shallow copy: only its device pixel ratio differs, so that it is drawn unscaled.
        QPixmap shown = m_shown;
        shown.setDevicePixelRatio(devicePixelRatioF());
        painter.drawPixmap(inside.topLeft(), shown);
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(toOwnUnits(event->position()));
    QFrame::mouseMoveEvent(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(toOwnUnits(event->position()));
    QFrame::mouseDoubleClickEvent(event);
}

} // namespace prismal
