// SPDX-License-Identifier: MIT
#include "contrastsample.h"

#include "qtcolour.h"

#include <QPainter>
#include <QPainterPath>

namespace prismal {

namespace {

// CSS pixels, as the guidelines measure large text: 24 px, or 18.66 px (14 pt) bold.
QFont sampleFont(qreal pixels, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(1);
    font.setPointSizeF(pixels * 0.75);
    font.setBold(bold);
    return font;
}

} // namespace

ContrastSample::ContrastSample(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sample"));
    setMinimumSize(300, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ContrastSample::setColours(PackedColour text, PackedColour background)
{
    if (text == m_text && background == m_background)
        return;
    m_text = text;
    m_background = background;
    update();
}

void ContrastSample::setVision(Vision vision)
{
    m_vision = vision;
    update();
}

PackedColour ContrastSample::shownText() const
{
    return simulateVision(m_vision, m_text);
}

PackedColour ContrastSample::shownBackground() const
{
    return simulateVision(m_vision, m_background);
}

QSize ContrastSample::sizeHint() const
{
    return {340, 160};
}

void ContrastSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = toQColor(shownText());
    painter.fillRect(rect(), toQColor(shownBackground()));
    painter.setPen(text);

    const int left = 12;
    int y = 10;
    const auto line = [&](const QString &caption, const QFont &font) {
        painter.setFont(font);
        const QFontMetrics metrics(font);
        painter.drawText(left, y + metrics.ascent(), caption);
        y += metrics.height() + 4;
    };
    line(QStringLiteral("Body text at 16 px reads like this."), sampleFont(16, false));
    line(QStringLiteral("Large text at 24 px"), sampleFont(24, false));
    line(QStringLiteral("Large bold text at 18.66 px"), sampleFont(18.66, true));

    // A button drawn by its outline alone, and an icon: graphics that need 3:1.
    const QRectF button(left + 0.5, y + 4.5, 110, 30);
    painter.setPen(QPen(text, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(button, 5, 5);
    painter.setFont(sampleFont(14, false));
    painter.drawText(button, Qt::AlignCenter, QStringLiteral("Button"));
    const QPointF centre(button.right() + 34, button.center().y());
    painter.drawEllipse(centre, 13, 13);
    QPainterPath tick;
    tick.moveTo(centre + QPointF(-6, 0));
    tick.lineTo(centre + QPointF(-2, 5));
    tick.lineTo(centre + QPointF(7, -6));
    painter.setPen(QPen(text, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}

} // namespace prismal
