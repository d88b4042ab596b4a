// SPDX-License-Identifier: MIT
#include "viewport.h"

#include <algorithm>

namespace prismal {

QPoint Viewport::maximumOffset() const
{
    return QPoint(std::max(0, m_image.width() - std::max(0, m_view.width())),
                  std::max(0, m_image.height() - std::max(0, m_view.height())));
}

void Viewport::setImageSize(QSize size)
{
    m_image = size.isValid() ? size : QSize();
    m_offset = QPoint();
}

void Viewport::setViewSize(QSize size)
{
    m_view = size.isValid() ? size : QSize(0, 0);
    setOffset(m_offset);
}

bool Viewport::setOffset(QPoint offset)
{
    const QPoint most = maximumOffset();
    const QPoint clamped(std::clamp(offset.x(), 0, most.x()), std::clamp(offset.y(), 0, most.y()));
    if (clamped == m_offset)
        return false;
    m_offset = clamped;
    return true;
}

bool Viewport::wheel(QPoint angleDelta)
{
    // A turn away from the user (a positive delta) shows what lies above or to the left. The
    // product stays within int: Qt's deltas are far below 2^31 / 40.
    const auto step = [](int eighths) {
        return static_cast<int>(-static_cast<long long>(eighths) * kWheelStep / 120);
    };
    return panBy(QPoint(step(angleDelta.x()), step(angleDelta.y())));
}

bool Viewport::ensureVisible(QPoint pixel)
{
    QPoint wanted = m_offset;
    const auto axis = [](int p, int offset, int view) {
        if (view <= 0)
            return p;
        if (p < offset)
            return p;
        if (p >= offset + view)
            return p - view + 1;
        return offset;
    };
    wanted.setX(axis(pixel.x(), m_offset.x(), m_view.width()));
    wanted.setY(axis(pixel.y(), m_offset.y(), m_view.height()));
    return setOffset(wanted);
}

} // namespace prismal
