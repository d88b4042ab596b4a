// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <optional>

namespace prismal {

// A picture box: a background colour, and a picture shown at its own size from the top-left
// corner of the box's inside, clipped at its edges and never scaled. One picture pixel covers
// one device pixel, so on a HiDPI screen a capture is shown (and read) pixel for pixel.
//
// Positions are in the box's own units: logical pixels from the top-left corner of its inside
// (within the sunken border).
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // A fixed light grey rather than the desktop theme's face colour: what a box shows
    // before it is given a colour must not depend on the theme.
    static QColor defaultBackColor() { return QColor(192, 192, 192); }

    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &colour);

    const QImage &picture() const { return m_picture; }
    // A null image empties the box.
    void setPicture(const QImage &picture);

    // The colour shown at a point: the picture's pixel there, or the background where the
    // picture does not reach. Nothing for a point outside the box.
    std::optional<PackedColour> colourAt(QPointF position) const;

    // The box's inside, in the box's own units.
    QSize insideSize() const;

    // The device pixel of the inside that the keyboard reads: the pointer's last, moved by the
    // arrow keys one pixel at a time. Enter or Space picks there, as a double-click does.
    QPoint readPoint() const { return m_readPoint; }

signals:
    void mouseMoved(QPointF position);
    void doubleClicked(QPointF position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointF toOwnUnits(const QMouseEvent *event) const;
    // Where the inside starts, in the window's device pixels: the picture's first pixel lies
    // exactly on it, whatever the scale.
    QPoint insideOriginOnDevice() const;
    // The device pixel of the inside under a point, and the point at the middle of one.
    QPoint devicePixelAt(QPointF position) const;
    QPointF pointOf(QPoint devicePixel) const;

    QColor m_backColor = defaultBackColor();
    QImage m_picture;
    QPixmap m_shown; // the picture, converted once for painting
    QPoint m_readPoint;
};

} // namespace prismal
