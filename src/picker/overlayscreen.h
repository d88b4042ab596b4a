// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <optional>

namespace prismal {

// One monitor's part of the pick overlay: a frameless full-screen window on that monitor that
// shows the frozen capture one image pixel to each device pixel, and, while it holds the read
// point, a cross-hair on the read pixel, the loupe beside it and the hint line.
//
// Positions are device pixels of the monitor, from its top-left corner.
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

    // The read point, or nothing when another monitor holds it; a point off the monitor is
    // brought onto it.
    std::optional<QPoint> readPoint() const { return m_readPoint; }
    void setReadPoint(std::optional<QPoint> device);
    void setHint(const QString &hint);

    // Where the loupe and the hint are drawn now, in logical pixels; nothing when not drawn.
    std::optional<QRect> loupeRect() const;
    std::optional<QRect> hintRect() const;

    // Places the window on its monitor, full screen, and shows it.
    void showOnMonitor();

signals:
    void pointerAt(QPoint device);
    void stepBy(QPoint delta);
    void pickRequested();
    void cancelRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPoint deviceAt(const QMouseEvent *event) const;
    QRectF readPixelRect() const;
    // What the read point's marks cover: the cross-hair, the loupe and the hint.
    QRegion marksRegion() const;

    QPointer<QScreen> m_monitor;
    QImage m_source;
    QPoint m_origin;
    QSize m_device;
    std::optional<QPoint> m_readPoint;
    QString m_hint;
};

} // namespace prismal
