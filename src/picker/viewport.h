// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QSize>

namespace prismal {

// Which part of an image a viewer shows: an offset, in image pixels, of the image pixel at the
// viewer's top-left corner. The viewer shows one image pixel per device pixel, so its size is
// given in device pixels too.
//
// The offset never goes past the image's edges: it is zero where the image fits, and at most
// image minus view where it does not. A new image starts at its top-left; a new view size keeps
// the offset where it can.
class Viewport
{
public:
    // Image pixels per step of the mouse wheel (one notch).
    static constexpr int kWheelStep = 40;

    QSize imageSize() const { return m_image; }
    QSize viewSize() const { return m_view; }
    QPoint offset() const { return m_offset; }
    QPoint maximumOffset() const;
    bool canPan() const { return maximumOffset() != QPoint(); }

    // Back to the top-left corner.
    void setImageSize(QSize size);
    void setViewSize(QSize size);
    // Each returns whether the offset changed.
    bool setOffset(QPoint offset);
    bool panBy(QPoint delta) { return setOffset(m_offset + delta); }
    // A wheel turned by the given eighths of a degree (Qt's angle delta; 120 to a notch).
    bool wheel(QPoint angleDelta);
    // Pans the least that brings the image pixel into view.
    bool ensureVisible(QPoint pixel);

private:
    QSize m_image;
    QSize m_view;
    QPoint m_offset;
};

} // namespace prismal
