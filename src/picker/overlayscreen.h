// SPDX-License-Identifier: MIT
#pragma once

#include "heldpicture.h"
#include "sampleaverage.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <optional>
#include <vector>

namespace prismal {

// One monitor's part of the pick overlay: a frameless full-screen window on that monitor that
// shows the frozen capture one image pixel to each device pixel, and, while it holds the read
// point, a cross-hair on the read pixel, the loupe beside it and the hint line.
//
// Positions are device pixels of the monitor, from its top-left corner.
//
// The frozen picture is held once (HeldPicture): in the capture until this window's backing
// store holds all of it, then in the store. Where the store does not keep what was painted
// into it (Wayland's buffers), is not an image of plain 32-bit pixels, or does not cover the
// monitor, the capture stays.
class OverlayScreen : public QWidget
{
    Q_OBJECT
public:
    // source shows the monitor from origin on, one pixel to each of the monitor's device
    // pixels (device of them across and down); pixels beyond the source read as black.
    OverlayScreen(QScreen *monitor, QImage source, QPoint origin, QSize device);

    QScreen *monitor() const { return m_monitor; }
    QSize deviceSize() const { return m_device; }
    // The colour shown at a device pixel (black beyond the capture).
    QRgb colourAt(QPoint device) const;
    // A part of the picture, in device pixels, from wherever it is held now (black beyond the
    // monitor); every mark left out.
    QImage pictureOf(const QRect &device) const;
    // Whether the capture has been let go and the backing store alone holds the picture.
    bool pictureInStore() const { return m_picture.inStore(); }

    // The read point, or nothing when another monitor holds it; a point off the monitor is
    // brought onto it.
    std::optional<QPoint> readPoint() const { return m_readPoint; }
    void setReadPoint(std::optional<QPoint> device);
    void setHint(const QString &hint);
    QString hint() const { return m_hint; }

    // How the colour at the read point is taken: the mean of the square of side device pixels
    // around it (1: the pixel alone), or of the rectangle being dragged while there is one.
    void setSampling(int side, SampleMean mean);
    // The device pixels the colour is taken from now, cut to the monitor (only its own pixels
    // count near its edges); empty without a read point.
    QRect sampleRect() const;
    // What a pick here takes now: the read pixel's colour, or the mean of the sample.
    QRgb sampledColour() const;
    // The rectangle dragged with the left button held, from the press to the pointer; nothing
    // while no such drag is under way or it has not left the pixel pressed.
    std::optional<QRect> draggedRect() const { return m_dragged; }
    void endDrag();
    // The colours taken so far in a pick of several, shown in a strip beside the hint.
    void setTaken(const std::vector<QRgb> &taken);
    std::optional<QRect> stripRect() const;
    // The strip's "Save as Palette…", which ends the pick and stores what was taken.
    std::optional<QRect> saveButtonRect() const;
    static QString saveButtonText();

    // Where the loupe and the hint are drawn now, in logical pixels; nothing when not drawn.
    std::optional<QRect> loupeRect() const;
    std::optional<QRect> hintRect() const;

    // Places the window on its monitor, full screen, and shows it.
    void showOnMonitor();

signals:
    void pointerAt(QPoint device);
    void stepBy(QPoint delta);
    // more: the colour is added to those taken so far and the overlay stays open.
    void pickRequested(bool more);
    void cancelRequested();
    // [ and ] (or the wheel with Ctrl): a larger or smaller sample; M: the other mean.
    void sampleStepRequested(int steps);
    void meanToggleRequested();
    void removeLastRequested();
    void saveRequested();
    // E: the colours of the monitor, or of the rectangle being dragged.
    void extractRequested();
    // The toolkit made the backing store anew (the monitor's scale changed), and with it the
    // picture was lost: this monitor's part cannot be shown any more.
    void pictureLost();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The window's backing store as an image the picture can live in, or nothing.
    QImage *storeImage() const;
    void drawPicture(QPainter &painter, const QRegion &dirty);
    void drawMarks(QPainter &painter);
    void drawSampleOutline(QPainter &painter, const QColor &colour) const;
    void drawStrip(QPainter &painter) const;
    // The sample's outline on the screen, one device pixel outside it, in logical pixels.
    QRectF sampleOutline() const;
    // The marks' area in device pixels, split into rectangles that do not overlap.
    QRegion marksDeviceRegion() const;
    // The store is about to be made anew: the picture goes back into an image of its own.
    void takePictureBack();

    QPoint deviceAt(const QMouseEvent *event) const;
    QRectF readPixelRect() const;
    // What the read point's marks cover: the cross-hair, the loupe and the hint.
    QRegion marksRegion() const;

    QPointer<QScreen> m_monitor;
    HeldPicture m_picture;
    QSize m_device;
    std::optional<QPoint> m_readPoint;
    QString m_hint;
    int m_sampleSide = 1;
    SampleMean m_mean = SampleMean::LinearLight;
    // Where the left button went down, while it is held; the rectangle dragged from there.
    std::optional<QPoint> m_pressedAt;
    std::optional<QRect> m_dragged;
    std::vector<QRgb> m_taken;
};

} // namespace prismal
