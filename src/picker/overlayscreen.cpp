// SPDX-License-Identifier: MIT
#include "overlayscreen.h"

#include "desktopmapping.h"
#include "loupe.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace prismal {

namespace {

// Device pixels a Shift+arrow moves the read point.
constexpr int kLongStep = 10;
// The cross-hair's arms, in logical pixels: from a gap around the read pixel outwards.
constexpr int kArmGap = 3;
constexpr int kArmLength = 10;
// The hint line's box: its margin to the monitor's edge and around the text.
constexpr int kHintMargin = 24;
constexpr int kHintPadding = 8;

const QColor kOutside(0, 0, 0);

} // namespace

OverlayScreen::OverlayScreen(QScreen *monitor, QImage source, QPoint origin, QSize device)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::NoDropShadowWindowHint),
      m_monitor(monitor), m_source(std::move(source)), m_origin(origin), m_device(device)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(tr("Pick a Colour"));
    setAccessibleName(tr("Pick a colour from the screen"));
}

QRgb OverlayScreen::colourAt(QPoint device) const
{
    const QPoint pixel = m_origin + device;
    if (!m_source.rect().contains(pixel))
        return kOutside.rgb();
    return m_source.pixel(pixel);
}

void OverlayScreen::setReadPoint(std::optional<QPoint> device)
{
    if (device)
        device = QPoint(std::clamp(device->x(), 0, std::max(0, m_device.width() - 1)),
                        std::clamp(device->y(), 0, std::max(0, m_device.height() - 1)));
    if (device == m_readPoint)
        return;
    // Only what the marks cover, before and after: a full-screen repaint per pointer movement
    // would cost a whole monitor's pixels each time.
    const QRegion before = marksRegion();
    m_readPoint = device;
    update(before + marksRegion());
}

void OverlayScreen::setHint(const QString &hint)
{
    if (hint == m_hint)
        return;
    const QRegion before = marksRegion();
    m_hint = hint;
    update(before + marksRegion());
}

QRectF OverlayScreen::readPixelRect() const
{
    const qreal ratio = devicePixelRatioF();
    const QPointF centre = logicalCentreOf(m_readPoint.value_or(QPoint()), ratio);
    const qreal side = 1.0 / ratio;
    return QRectF(centre - QPointF(side, side) / 2, QSizeF(side, side));
}

std::optional<QRect> OverlayScreen::loupeRect() const
{
    if (!m_readPoint)
        return std::nullopt;
    return Loupe::placement(readPixelRect(), size());
}

std::optional<QRect> OverlayScreen::hintRect() const
{
    if (!m_readPoint || m_hint.isEmpty())
        return std::nullopt;
    const QFontMetrics metrics(font());
    const QSize text = metrics.size(Qt::TextSingleLine, m_hint);
    const QSize box(std::min(width(), text.width() + 2 * kHintPadding),
                    text.height() + 2 * kHintPadding);
    QRect hint(QPoint((width() - box.width()) / 2, kHintMargin), box);
    // Never over what is being read: the hint goes to the bottom while the read point, or its
    // loupe, is near the top.
    const QRect guard = hint.adjusted(-kHintMargin, -kHintMargin, kHintMargin, kHintMargin);
    const auto loupe = loupeRect();
    if (guard.intersects(readPixelRect().toAlignedRect()) || (loupe && guard.intersects(*loupe)))
        hint.moveBottom(height() - kHintMargin);
    return hint;
}

QRegion OverlayScreen::marksRegion() const
{
    if (!m_readPoint)
        return {};
    const int reach = kArmGap + kArmLength + 2;
    QRegion marks(readPixelRect().toAlignedRect().adjusted(-reach, -reach, reach, reach));
    if (const auto loupe = loupeRect())
        marks += loupe->adjusted(-1, -1, 1, 1);
    if (const auto hint = hintRect())
        marks += hint->adjusted(-1, -1, 1, 1);
    return marks;
}

void OverlayScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // Only the parts to repaint (the marks' old and new places, far apart at times), each
    // widened to whole device pixels and drawn one image pixel to each.
    for (const QRect &dirty : event->region()) {
        const QRect deviceDirty =
            QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio).toAlignedRect();
        const QRect source = deviceDirty.translated(m_origin);
        painter.fillRect(dirty, kOutside);
        const QRect shown = source.intersected(m_source.rect());
        if (shown.isEmpty())
            continue;
        if (ratio == 1.0) {
            painter.drawImage(shown.topLeft() - m_origin, m_source, shown);
        } else {
            const QRectF target(QPointF(shown.topLeft() - m_origin) / ratio,
                                QSizeF(shown.size()) / ratio);
            painter.drawImage(target, m_source, QRectF(shown));
        }
    }
    if (!m_readPoint)
        return;

    const QColor read = QColor::fromRgb(colourAt(*m_readPoint));
    const QColor mark = Loupe::contrasting(read);
    const QRectF pixel = readPixelRect();
    // The cross-hair: four arms pointing at the read pixel, which they leave uncovered.
    QPen pen(mark);
    pen.setWidth(0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    const QPointF c = pixel.center();
    const qreal near = pixel.width() / 2 + kArmGap;
    const qreal far = near + kArmLength;
    painter.drawLine(QPointF(c.x() - far, c.y()), QPointF(c.x() - near, c.y()));
    painter.drawLine(QPointF(c.x() + near, c.y()), QPointF(c.x() + far, c.y()));
    painter.drawLine(QPointF(c.x(), c.y() - far), QPointF(c.x(), c.y() - near));
    painter.drawLine(QPointF(c.x(), c.y() + near), QPointF(c.x(), c.y() + far));

    if (const auto loupe = loupeRect()) {
        // The loupe alone in its own box: under the repaint's many-part region the toolkit
        // would clip each of its small squares against every part of it.
        painter.save();
        painter.setClipRect(*loupe);
        Loupe::paint(painter, *loupe, m_source, m_origin + *m_readPoint, kOutside);
        painter.restore();
    }

    if (const auto hint = hintRect()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(32, 32, 32, 224));
        painter.drawRoundedRect(*hint, 6, 6);
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(*hint, Qt::AlignCenter, m_hint);
    }
}

QPoint OverlayScreen::deviceAt(const QMouseEvent *event) const
{
    // The position in the window keeps the fraction that the event's own rounds away; this
    // widget is the window.
    return devicePixelAt(event->scenePosition(), devicePixelRatioF(), m_device);
}

void OverlayScreen::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerAt(deviceAt(event));
    event->accept();
}

void OverlayScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit pointerAt(deviceAt(event));
        emit pickRequested();
    } else if (event->button() == Qt::RightButton) {
        emit cancelRequested();
    }
    event->accept();
}

void OverlayScreen::keyPressEvent(QKeyEvent *event)
{
    const int step = (event->modifiers() & Qt::ShiftModifier) ? kLongStep : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit stepBy(QPoint(-step, 0));
        break;
    case Qt::Key_Right:
        emit stepBy(QPoint(step, 0));
        break;
    case Qt::Key_Up:
        emit stepBy(QPoint(0, -step));
        break;
    case Qt::Key_Down:
        emit stepBy(QPoint(0, step));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit pickRequested();
        break;
    case Qt::Key_Escape:
        emit cancelRequested();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void OverlayScreen::showOnMonitor()
{
    if (!m_monitor)
        return;
    create();
    if (QWindow *window = windowHandle())
        window->setScreen(m_monitor);
    setGeometry(m_monitor->geometry());
    showFullScreen();
}

void OverlayScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window that holds the read point takes the keys; the others only the pointer.
    if (m_readPoint) {
        QTimer::singleShot(0, this, [this] {
            activateWindow();
            setFocus(Qt::ActiveWindowFocusReason);
            grabKeyboard();
        });
    }
}

} // namespace prismal
