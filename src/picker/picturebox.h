// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"
#include "sampleaverage.h"
#include "viewport.h"

#include <QFrame>
#include <QImage>
#include <optional>

namespace prismal {

// A picture box: a background colour, and a picture shown at its own size from the top-left
// corner of the box's inside, clipped at its edges and never scaled. One picture pixel covers
// one device pixel, so on a HiDPI screen a capture is shown (and read) pixel for pixel.
//
// Positions are in the box's own units: logical pixels from the top-left corner of its inside
// (within the sunken border).
//
// A picture larger than the box pans (the wheel, Shift+wheel, a drag with the middle button or
// with the left one while Space is held), and a loupe magnifies the pixel being read. That
// pixel, the read point, follows the pointer, and the keyboard moves it (see
// kViewerKeysDescription); Enter or Space picks it as a double-click does.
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
    // picture does not reach. Nothing for a point outside the box. With a sample larger than
    // one pixel, the mean of the picture's pixels in the square around the pixel there.
    std::optional<PackedColour> colourAt(QPointF position) const;

    // What a read takes: the pixel alone (side 1, as the box has always read), or the mean of
    // the square of side pixels around it, cut to the picture. [ and ] (or the wheel with Ctrl)
    // step the side, M the mean.
    int sampleSide() const { return m_sampleSide; }
    SampleMean sampleMean() const { return m_sampleMean; }
    void setSampling(int side, SampleMean mean);
    // The picture's pixels a read at a picture pixel takes.
    QRect sampleAt(QPoint imagePixel) const;

    // The box's inside, in the box's own units.
    QSize insideSize() const;

    // The picture pixel shown at a point (which may lie beyond the picture): the device pixel
    // under the point, moved by the pan. Hover, pick, the loupe and the keys all read through
    // this one mapping.
    QPoint imagePixelAt(QPointF position) const;
    // The middle of the square where a picture pixel is shown.
    QPointF positionOf(QPoint imagePixel) const;

    // The picture pixel being read, in picture pixels: where the pointer last was over the
    // picture, or where the keys moved it; the top-left pixel of a new picture.
    QPoint readPoint() const { return m_readPoint; }
    // Moves the read point (kept within the picture), pans to show it, shows the loupe on it
    // and reports it as a pointer movement to its middle would be.
    void setReadPoint(QPoint imagePixel);
    // Picks the read point as a double-click on it does.
    void pickReadPoint();

    // The picture pixel at the box's top-left corner.
    QPoint panOffset() const { return viewport().offset(); }
    void setPanOffset(QPoint offset);

    bool loupeEnabled() const { return m_loupeEnabled; }
    void setLoupeEnabled(bool enabled);
    // Where the loupe is shown now, in the box's own units; nothing while it is hidden.
    std::optional<QRect> loupeRect() const;

signals:
    void mouseMoved(QPointF position);
    void doubleClicked(QPointF position);
    // The user changed the sample's size or mean.
    void samplingChanged();

protected:
    // The tool tip is held back while the loupe is shown: it would pop up over the loupe, right
    // at the pixel being read.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointF toOwnUnits(const QMouseEvent *event) const;
    // The box's inside, from the window's top-left corner, in logical pixels.
    QPointF insideInWindow() const;
    // Where the picture's first pixel lies, in the window's device pixels: on a whole one,
    // whatever the scale (at 1.5 a logical position can fall between two).
    QPoint insideOriginOnDevice() const;
    // The pan, for the box's size now in device pixels.
    const Viewport &viewport() const;
    bool insideBox(QPointF position) const;
    // The read point follows the pointer while it is over the picture.
    void pointerAt(QPointF position);
    void showLoupe(bool shown);
    void afterPan();
    // The user's step of the sample's size, or switch of its mean; the read colour follows.
    void changeSampling(int side, SampleMean mean);

    QColor m_backColor = defaultBackColor();
    QImage m_picture;
    mutable Viewport m_viewport;
    QPoint m_readPoint;
    bool m_loupeEnabled = true;
    int m_sampleSide = 1;
    SampleMean m_sampleMean = SampleMean::LinearLight;
    bool m_loupeShown = false;
    std::optional<QRect> m_loupeDrawn; // where it was last painted, to be repainted away
    std::optional<QPointF> m_pointer;  // over the box, in its own units
    // A pan by dragging: where it started, and the pan then.
    std::optional<QPointF> m_dragFrom;
    QPoint m_dragOffset;
    bool m_spaceHeld = false;
    bool m_spaceDragged = false;
};

// The keys of the viewer, for its accessible description and the README.
extern const char *const kViewerKeysDescription;

} // namespace prismal
