// SPDX-License-Identifier: MIT
#include "colourline.h"

#include <QPainter>

namespace prismal {

// Fills its whole rectangle with one colour, repaints only when that colour changes, and lets
// mouse events through to whatever lies beneath it.
ColourLine::ColourLine(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ColourLine::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ColourLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}

} // namespace prismal
