// SPDX-License-Identifier: MIT
#include "overlayscreen.h"

#include "desktopmapping.h"
#include "heldpicture.h"
#include "loupe.h"
#include "screenreader.h"
#include "windowflags.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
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
// Device pixels the pointer goes from where the button went down before a press becomes a
// dragged rectangle: a click with a hand's tremor stays a click.
constexpr int kDragStart = 3;
// The strip of colours taken: its swatches and the gaps around them, in logical pixels.
constexpr int kStripSwatch = 20;
constexpr int kStripGap = 4;

const QColor kOutside(0, 0, 0);

} // namespace

OverlayScreen::OverlayScreen(QScreen *monitor, QImage source, QPoint origin, QSize device)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::NoDropShadowWindowHint),
      m_monitor(monitor), m_picture(std::move(source), origin, device), m_device(device)
{
    // The overlay may be the only window of its process (prismal --pick): what it says (the
    // sample's size, each colour added) needs our screen-reader support there too.
    forms::installScreenReaderSupport();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(tr("Pick a Colour"));
    // The whole window is the picture pointed into: a screen reader says it as an image, with
    // the colour and pixel read and the keys (the status is kept by the pick), not as a frame
    // with nothing in it.
    forms::setAccessibleRole(this, QAccessible::Graphic);
    setAccessibleName(tr("Pick a colour from the screen"));
    setAccessibleDescription(
        tr("Click, Enter or Space picks; the arrow keys move one pixel, Shift with them ten. "
           "] and [ average a larger or smaller square, a drag averages a rectangle, M switches "
           "between the average of the light and of the sRGB values. Shift with a click, Enter "
           "or Space adds the colour and goes on; Backspace takes the last back; Ctrl+S keeps "
           "the colours as a palette; E takes the palette of the screen; Escape cancels."));
}

QRgb OverlayScreen::colourAt(QPoint device) const
{
    return m_picture.colourAt(device, storeImage());
}

QImage *OverlayScreen::storeImage() const
{
    // Only where the store is one image that keeps what was painted into it from one repaint
    // to the next (see platform::backingStoreRetainsPaint).
    static const bool retained = platform::backingStoreRetainsPaint();
    if (!retained)
        return nullptr;
    QBackingStore *store = backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    // Every raster store of the toolkit's platforms paints into an image; another kind of
    // store (one that draws through OpenGL, say) keeps the capture.
    auto *image = dynamic_cast<QImage *>(device);
    return image && m_picture.canHold(*image) ? image : nullptr;
}

QImage OverlayScreen::pictureOf(const QRect &device) const
{
    return m_picture.pictureOf(device, storeImage());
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
    return Loupe::placement(readPixelRect(), size(), m_sampleSide > 1 && !m_dragged);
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
    if (const auto strip = stripRect())
        marks += strip->adjusted(-1, -1, 1, 1);
    // The outline's four sides only: a rectangle dragged across the monitor must not keep the
    // whole of it aside.
    const QRectF outline = sampleOutline();
    if (!outline.isEmpty()) {
        const QRect edge = outline.toAlignedRect().adjusted(-1, -1, 1, 1);
        const int thick = 3;
        marks += QRect(edge.left(), edge.top(), edge.width(), thick);
        marks += QRect(edge.left(), edge.bottom() - thick + 1, edge.width(), thick);
        marks += QRect(edge.left(), edge.top(), thick, edge.height());
        marks += QRect(edge.right() - thick + 1, edge.top(), thick, edge.height());
    }
    return marks;
}

void OverlayScreen::setSampling(int side, SampleMean mean)
{
    if (side == m_sampleSide && mean == m_mean)
        return;
    const QRegion before = marksRegion();
    m_sampleSide = side;
    m_mean = mean;
    update(before + marksRegion());
}

QRect OverlayScreen::sampleRect() const
{
    if (!m_readPoint)
        return {};
    const QRect monitor(QPoint(), m_device);
    if (m_dragged)
        return m_dragged->intersected(monitor);
    return sampleSquare(*m_readPoint, m_sampleSide, monitor);
}

QRgb OverlayScreen::sampledColour() const
{
    const QRect sample = sampleRect();
    if (sample.width() * sample.height() <= 1)
        return m_readPoint ? colourAt(sample.isEmpty() ? *m_readPoint : sample.topLeft())
                           : kOutside.rgb();
    return averageOf(pictureOf(sample), m_mean);
}

QRectF OverlayScreen::sampleOutline() const
{
    const QRect sample = sampleRect();
    if (sample.width() * sample.height() <= 1)
        return {};
    const qreal ratio = devicePixelRatioF();
    const QRect ring = sample.adjusted(-1, -1, 1, 1);
    return QRectF(QPointF(ring.topLeft()) / ratio, QSizeF(ring.size()) / ratio);
}

void OverlayScreen::endDrag()
{
    if (!m_dragged && !m_pressedAt)
        return;
    const QRegion before = marksRegion();
    m_dragged.reset();
    m_pressedAt.reset();
    update(before + marksRegion());
}

void OverlayScreen::setTaken(const std::vector<QRgb> &taken)
{
    if (taken == m_taken)
        return;
    const QRegion before = marksRegion();
    m_taken = taken;
    update(before + marksRegion());
}

std::optional<QRect> OverlayScreen::stripRect() const
{
    const auto hint = hintRect();
    if (!hint || m_taken.empty())
        return std::nullopt;
    // As many of the latest colours as fit across the monitor.
    const int button = QFontMetrics(font()).horizontalAdvance(saveButtonText()) + 4 * kStripGap;
    const int room = std::max(1, (width() - 2 * kHintMargin - button) / (kStripSwatch + kStripGap));
    const int shown = std::min(static_cast<int>(m_taken.size()), room);
    const QSize box(shown * (kStripSwatch + kStripGap) + kStripGap + button,
                    kStripSwatch + 2 * kStripGap);
    QRect strip(QPoint((width() - box.width()) / 2, 0), box);
    // Beside the hint, on the side away from the monitor's edge.
    if (hint->top() <= kHintMargin)
        strip.moveTop(hint->bottom() + 1 + kStripGap);
    else
        strip.moveBottom(hint->top() - 1 - kStripGap);
    return strip;
}

QString OverlayScreen::saveButtonText()
{
    return tr("Save as Palette…");
}

std::optional<QRect> OverlayScreen::saveButtonRect() const
{
    const auto strip = stripRect();
    if (!strip)
        return std::nullopt;
    const int width = QFontMetrics(font()).horizontalAdvance(saveButtonText()) + 3 * kStripGap;
    return QRect(strip->right() - kStripGap - width + 1, strip->top() + kStripGap, width,
                 kStripSwatch);
}

QRegion OverlayScreen::marksDeviceRegion() const
{
    const qreal ratio = devicePixelRatioF();
    const QRect monitor(QPoint(), m_device);
    QRegion device;
    for (const QRect &mark : marksRegion())
        device += QRectF(QPointF(mark.topLeft()) * ratio, QSizeF(mark.size()) * ratio)
                      .toAlignedRect()
                      .intersected(monitor);
    return device;
}

void OverlayScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QImage *store = storeImage();
    // This window's own repaint, not a rendering of it elsewhere (a grab).
    const bool intoStore =
        store && painter.paintEngine() && painter.paintEngine()->paintDevice() == store;

    if (!m_picture.inStore() || !intoStore) {
        drawPicture(painter, event->region());
    } else if (!m_picture.storeIsTheHolder(*store)) {
        // Made anew at another size without a resize of the window first: nothing to show.
        painter.fillRect(rect(), kOutside);
        m_picture.forgetKept();
        QTimer::singleShot(0, this, &OverlayScreen::pictureLost);
        return;
    } else {
        // What the marks covered goes back; the rest of the store is the picture already.
        m_picture.putBack(*store);
    }

    if (intoStore)
        m_picture.keepAside(marksDeviceRegion(), store);
    drawMarks(painter);

    if (intoStore && !m_picture.inStore() && (QRegion(rect()) - event->region()).isEmpty())
        m_picture.handOver(*store); // the whole picture is in the store now: the capture goes
}

void OverlayScreen::drawPicture(QPainter &painter, const QRegion &dirty)
{
    const qreal ratio = devicePixelRatioF();
    const QRect monitor(QPoint(), m_device);
    // Only the parts to repaint (the marks' old and new places, far apart at times), each
    // widened to whole device pixels and drawn one image pixel to each.
    for (const QRect &logical : dirty) {
        const QRect device =
            QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
                .toAlignedRect();
        const QRect shown = device.intersected(monitor);
        // From the capture where it still holds the picture; otherwise from a copy of the part
        // as the store holds it (a rendering of the window into another image).
        const QImage &capture = m_picture.capture();
        const QPoint origin = m_picture.origin();
        QImage part;
        QRect from = shown.translated(origin).intersected(capture.rect());
        if (capture.isNull() && !shown.isEmpty()) {
            part = pictureOf(shown);
            from = part.rect();
        }
        // Black only where the picture does not reach (a full-screen fill first would cost as
        // much as the picture itself).
        if (from.size() != device.size())
            painter.fillRect(logical, kOutside);
        if (from.isEmpty())
            continue;
        const QImage &image = capture.isNull() ? part : capture;
        const QPoint at = capture.isNull() ? shown.topLeft() : from.topLeft() - origin;
        if (ratio == 1.0) {
            painter.drawImage(at, image, from);
        } else {
            const QRectF target(QPointF(at) / ratio, QSizeF(from.size()) / ratio);
            painter.drawImage(target, image, QRectF(from));
        }
    }
}

void OverlayScreen::drawMarks(QPainter &painter)
{
    if (!m_readPoint)
        return;

    const QColor read = QColor::fromRgb(colourAt(*m_readPoint));
    const QColor mark = Loupe::contrasting(read);
    // The mean, while the pointer is not dragging: a rectangle as large as the monitor would
    // cost its every pixel on each movement.
    std::optional<Loupe::Sample> sample;
    if (m_sampleSide > 1 && !m_dragged) {
        const QRect area = sampleRect();
        sample = Loupe::Sample{
            area.translated(-*m_readPoint + QPoint(Loupe::kSpan / 2, Loupe::kSpan / 2)),
            QColor::fromRgb(averageOf(pictureOf(area), m_mean))};
    }
    const QRectF pixel = readPixelRect();
    // The loupe's pixels, read before any mark covers them.
    constexpr int reach = Loupe::kSpan / 2;
    QImage span(Loupe::kSpan, Loupe::kSpan, QImage::Format_RGB32);
    for (int y = 0; y < Loupe::kSpan; ++y)
        for (int x = 0; x < Loupe::kSpan; ++x)
            span.setPixel(x, y, colourAt(*m_readPoint + QPoint(x - reach, y - reach)));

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
        Loupe::paint(painter, *loupe, span, QPoint(reach, reach), kOutside,
                     sample ? &*sample : nullptr);
        painter.restore();
    }
    drawSampleOutline(painter, sample ? sample->average : read);

    if (const auto hint = hintRect()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(32, 32, 32, 224));
        painter.drawRoundedRect(*hint, 6, 6);
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(*hint, Qt::AlignCenter, m_hint);
    }
    drawStrip(painter);
}

void OverlayScreen::drawSampleOutline(QPainter &painter, const QColor &colour) const
{
    const QRectF ring = sampleOutline();
    if (ring.isEmpty())
        return;
    // Filled sides one device pixel thick, as the loupe's lines are, just outside the pixels
    // that count.
    const qreal hairline = 1.0 / devicePixelRatioF();
    const QColor edge = Loupe::contrasting(colour);
    painter.fillRect(QRectF(ring.topLeft(), QSizeF(ring.width(), hairline)), edge);
    painter.fillRect(QRectF(ring.left(), ring.bottom() - hairline, ring.width(), hairline), edge);
    painter.fillRect(QRectF(ring.topLeft(), QSizeF(hairline, ring.height())), edge);
    painter.fillRect(QRectF(ring.right() - hairline, ring.top(), hairline, ring.height()), edge);
}

void OverlayScreen::drawStrip(QPainter &painter) const
{
    const auto strip = stripRect();
    if (!strip)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(32, 32, 32, 224));
    painter.drawRoundedRect(*strip, 6, 6);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect button = *saveButtonRect();
    const int shown = (button.left() - strip->left() - kStripGap) / (kStripSwatch + kStripGap);
    const std::size_t first = m_taken.size() - static_cast<std::size_t>(shown);
    for (int i = 0; i < shown; ++i) {
        const QRect swatch(strip->left() + kStripGap + i * (kStripSwatch + kStripGap),
                           strip->top() + kStripGap, kStripSwatch, kStripSwatch);
        painter.fillRect(swatch.adjusted(-1, -1, 1, 1), QColor(255, 255, 255));
        painter.fillRect(swatch, QColor::fromRgb(m_taken[first + static_cast<std::size_t>(i)]));
    }
    painter.setPen(QColor(255, 255, 255));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(button.adjusted(0, 0, -1, -1));
    painter.drawText(button, Qt::AlignCenter, saveButtonText());
    painter.restore();
}

void OverlayScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The toolkit makes the store anew at the new size at the next repaint; until then it
    // still holds the picture.
    if (m_picture.inStore())
        takePictureBack();
}

void OverlayScreen::takePictureBack()
{
    if (!m_picture.takeBack(storeImage()))
        QTimer::singleShot(0, this, &OverlayScreen::pictureLost);
}

QPoint OverlayScreen::deviceAt(const QMouseEvent *event) const
{
    // The position in the window keeps the fraction that the event's own rounds away; this
    // widget is the window.
    return devicePixelAt(event->scenePosition(), devicePixelRatioF(), m_device);
}

void OverlayScreen::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint device = deviceAt(event);
    if (m_pressedAt && (event->buttons() & Qt::LeftButton)) {
        const QPoint moved = device - *m_pressedAt;
        if (m_dragged || std::max(std::abs(moved.x()), std::abs(moved.y())) >= kDragStart) {
            const QRegion before = marksRegion();
            // Both corner pixels count, whichever way the drag went.
            m_dragged = QRect(QPoint(std::min(m_pressedAt->x(), device.x()),
                                     std::min(m_pressedAt->y(), device.y())),
                              QPoint(std::max(m_pressedAt->x(), device.x()),
                                     std::max(m_pressedAt->y(), device.y())));
            update(before + marksRegion());
        }
    }
    emit pointerAt(device);
    event->accept();
}

void OverlayScreen::mousePressEvent(QMouseEvent *event)
{
    const auto button = saveButtonRect();
    if (event->button() == Qt::LeftButton && button &&
        button->contains(event->position().toPoint())) {
        emit saveRequested();
    } else if (event->button() == Qt::LeftButton) {
        // The pick waits for the release: until then the press may become a rectangle.
        m_pressedAt = deviceAt(event);
        m_dragged.reset();
        emit pointerAt(*m_pressedAt);
    } else if (event->button() == Qt::RightButton) {
        endDrag();
        emit cancelRequested();
    }
    event->accept();
}

void OverlayScreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressedAt) {
        if (!m_dragged)
            emit pointerAt(deviceAt(event));
        m_pressedAt.reset();
        emit pickRequested((event->modifiers() & Qt::ShiftModifier) != 0);
        endDrag();
    }
    event->accept();
}

void OverlayScreen::wheelEvent(QWheelEvent *event)
{
    // With Ctrl only: a plain wheel is left to the desktop's habits (nothing scrolls here).
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if ((event->modifiers() & Qt::ControlModifier) && notches != 0)
        emit sampleStepRequested(notches);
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
        emit pickRequested((event->modifiers() & Qt::ShiftModifier) != 0);
        break;
    case Qt::Key_Escape:
        endDrag();
        emit cancelRequested();
        break;
    case Qt::Key_BracketRight:
        emit sampleStepRequested(1);
        break;
    case Qt::Key_BracketLeft:
        emit sampleStepRequested(-1);
        break;
    case Qt::Key_M:
        emit meanToggleRequested();
        break;
    case Qt::Key_E:
        emit extractRequested();
        break;
    case Qt::Key_Backspace:
        emit removeLastRequested();
        break;
    case Qt::Key_S:
        if (!(event->modifiers() & Qt::ControlModifier)) {
            QWidget::keyPressEvent(event);
            return;
        }
        emit saveRequested();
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
