// SPDX-License-Identifier: MIT
#include "picturebox.h"

#include "loupe.h"
#include "qtcolour.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace prismal {

const char *const kViewerKeysDescription =
    "Arrow keys move the read point by one pixel of the image, Shift with an arrow key by ten; "
    "Home and End move it to the image's left and right edges, Page Up and Page Down to its top "
    "and bottom; Enter or Space picks the colour at the read point, as a double-click picks the "
    "colour under the pointer; L shows or hides the loupe. The mouse wheel scrolls the image up "
    "and down, Shift with the wheel left and right; a drag with the middle button, or with the "
    "left one while Space is held, pans it. ] and [ (or Ctrl with the wheel) read the average "
    "of a larger or smaller square, up to 31 pixels across; M switches between the average of "
    "the light and of the sRGB values.";

namespace {

// Image pixels a Shift+arrow moves the read point.
constexpr int kLongStep = 10;

} // namespace

PictureBox::PictureBox(QWidget *parent) : QFrame(parent)
{
    // The classic sunken box; the inside starts within the border.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(const QColor &colour)
{
    if (colour == m_backColor)
        return;
    m_backColor = colour;
    update();
}

void PictureBox::setPicture(const QImage &picture)
{
    // Opaque, so that what is read at a point is exactly what is shown there. An opaque image
    // is shared, not copied: a full-screen capture is held once, here and on the clipboard.
    m_picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    m_viewport.setImageSize(m_picture.size()); // a new picture starts at its top-left
    m_readPoint = QPoint();
    m_loupeShown = false;
    update();
}

QSize PictureBox::insideSize() const
{
    return contentsRect().size();
}

const Viewport &PictureBox::viewport() const
{
    // Whole device pixels: the last one partly shown does not count as shown.
    const qreal ratio = devicePixelRatioF();
    const QSize inside = insideSize();
    m_viewport.setViewSize(QSize(static_cast<int>(std::floor(inside.width() * ratio)),
                                 static_cast<int>(std::floor(inside.height() * ratio))));
    return m_viewport;
}

QPointF PictureBox::toOwnUnits(const QMouseEvent *event) const
{
    // Qt rounds the event's own position to whole logical pixels, and on a scaled screen one
    // logical pixel covers several device pixels; the position in the window keeps the
    // fraction. An event made by hand may carry no position in the window (its scene position
    // is then the local one, far off): then the local one it is.
    QPointF position = event->position();
    const QPointF fromWindow = event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    if (std::abs(fromWindow.x() - position.x()) < 1.0 &&
        std::abs(fromWindow.y() - position.y()) < 1.0)
        position = fromWindow;
    return position - QPointF(contentsRect().topLeft());
}

QPointF PictureBox::insideInWindow() const
{
    return QPointF(mapTo(window(), contentsRect().topLeft()));
}

QPoint PictureBox::insideOriginOnDevice() const
{
    return (insideInWindow() * devicePixelRatioF()).toPoint();
}

bool PictureBox::insideBox(QPointF position) const
{
    const QSize inside = insideSize();
    return position.x() >= 0.0 && position.y() >= 0.0 && position.x() < inside.width() &&
           position.y() < inside.height();
}

QPoint PictureBox::imagePixelAt(QPointF position) const
{
    // The device pixel under the point, counted from the picture's first one; the picture has
    // one pixel to each. Clamped far beyond any picture, so that no position overflows an int.
    const qreal ratio = devicePixelRatioF();
    const QPointF inWindow = position + insideInWindow();
    const auto device = [ratio](qreal v) {
        return static_cast<int>(std::clamp(std::floor(v * ratio), -1e8, 1e8));
    };
    return QPoint(device(inWindow.x()), device(inWindow.y())) - insideOriginOnDevice() +
           viewport().offset();
}

QPointF PictureBox::positionOf(QPoint imagePixel) const
{
    const qreal ratio = devicePixelRatioF();
    const QPointF device =
        QPointF(insideOriginOnDevice() + imagePixel - viewport().offset()) + QPointF(0.5, 0.5);
    return device / ratio - insideInWindow();
}

std::optional<PackedColour> PictureBox::colourAt(QPointF position) const
{
    if (!insideBox(position))
        return std::nullopt;
    const QPoint pixel = imagePixelAt(position);
    if (m_picture.rect().contains(pixel) && m_sampleSide > 1)
        return fromQColor(
            QColor::fromRgb(averageOf(m_picture.copy(sampleAt(pixel)), m_sampleMean)));
    if (m_picture.rect().contains(pixel))
        return fromQColor(m_picture.pixelColor(pixel));
    return fromQColor(m_backColor);
}

QRect PictureBox::sampleAt(QPoint imagePixel) const
{
    return sampleSquare(imagePixel, m_sampleSide, m_picture.rect());
}

void PictureBox::setSampling(int side, SampleMean mean)
{
    side = steppedSampleSide(side, 0);
    if (side == m_sampleSide && mean == m_sampleMean)
        return;
    m_sampleSide = side;
    m_sampleMean = mean;
    showLoupe(m_loupeShown);
}

void PictureBox::changeSampling(int side, SampleMean mean)
{
    if (side == m_sampleSide && mean == m_sampleMean)
        return;
    setSampling(side, mean);
    emit samplingChanged();
    // The colour read at the read point is another now.
    if (!m_picture.isNull() && m_loupeShown)
        emit mouseMoved(m_pointer && !m_dragFrom ? *m_pointer : positionOf(m_readPoint));
}

std::optional<QRect> PictureBox::loupeRect() const
{
    if (!m_loupeEnabled || !m_loupeShown || !m_picture.rect().contains(m_readPoint))
        return std::nullopt;
    const qreal ratio = devicePixelRatioF();
    const QSizeF onePixel(1.0 / ratio, 1.0 / ratio);
    const QRectF pixel(positionOf(m_readPoint) - QPointF(onePixel.width(), onePixel.height()) / 2,
                       onePixel);
    // A read point panned out of view (by the wheel, or a smaller window) has no loupe. Its
    // middle counts: the first pixel may start a fraction of a device pixel before the inside.
    if (!insideBox(pixel.center()))
        return std::nullopt;
    return Loupe::placement(pixel, insideSize(), m_sampleSide > 1);
}

void PictureBox::showLoupe(bool shown)
{
    m_loupeShown = shown;
    // Only where the loupe was and where it is now: the rest of the box has not changed.
    const QPoint inside = contentsRect().topLeft();
    if (m_loupeDrawn)
        update(m_loupeDrawn->translated(inside));
    if (const auto now = loupeRect()) {
        update(now->translated(inside));
        if (QToolTip::isVisible() && QToolTip::text() == toolTip())
            QToolTip::hideText();
    }
}

void PictureBox::setLoupeEnabled(bool enabled)
{
    if (enabled == m_loupeEnabled)
        return;
    m_loupeEnabled = enabled;
    showLoupe(m_loupeShown);
}

void PictureBox::setPanOffset(QPoint offset)
{
    viewport();
    if (m_viewport.setOffset(offset))
        afterPan();
}

void PictureBox::afterPan()
{
    update();
    // The pointer stays where it is over a moved picture: it now reads another pixel.
    if (m_pointer && !m_dragFrom)
        pointerAt(*m_pointer);
}

void PictureBox::pointerAt(QPointF position)
{
    const QPoint pixel = imagePixelAt(position);
    const bool overPicture = insideBox(position) && m_picture.rect().contains(pixel);
    if (overPicture)
        m_readPoint = pixel;
    showLoupe(overPicture);
    emit mouseMoved(position);
}

void PictureBox::setReadPoint(QPoint imagePixel)
{
    if (m_picture.isNull())
        return;
    m_readPoint = QPoint(std::clamp(imagePixel.x(), 0, m_picture.width() - 1),
                         std::clamp(imagePixel.y(), 0, m_picture.height() - 1));
    viewport();
    if (m_viewport.ensureVisible(m_readPoint))
        update();
    showLoupe(true);
    emit mouseMoved(positionOf(m_readPoint));
}

void PictureBox::pickReadPoint()
{
    // Read before the pick, so that the pick takes this pixel whatever the pointer last read.
    if (m_picture.isNull())
        emit mouseMoved(positionOf(m_readPoint));
    else
        setReadPoint(m_readPoint);
    emit doubleClicked(positionOf(m_readPoint));
}

bool PictureBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && loupeRect()) {
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event); // the border
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.fillRect(inside, m_backColor);
    if (!m_picture.isNull()) {
        // Only the part shown, one picture pixel to one device pixel; drawn from the picture
        // itself, which is neither copied nor given a device pixel ratio (that would detach it).
        const qreal ratio = devicePixelRatioF();
        const Viewport &view = viewport();
        const QSize shownPart(static_cast<int>(std::ceil(inside.width() * ratio)),
                              static_cast<int>(std::ceil(inside.height() * ratio)));
        const QRect source = QRect(view.offset(), shownPart).intersected(m_picture.rect());
        // From a whole device pixel, where the reading counts from.
        const QPointF origin =
            QPointF(insideOriginOnDevice()) / ratio - QPointF(mapTo(window(), QPoint(0, 0)));
        painter.drawImage(QRectF(origin, QSizeF(source.size()) / ratio), m_picture, QRectF(source));
    }
    m_loupeDrawn = loupeRect();
    if (m_loupeDrawn) {
        const QRect where = m_loupeDrawn->translated(inside.topLeft());
        std::optional<Loupe::Sample> sample;
        if (m_sampleSide > 1) {
            const QRect area = sampleAt(m_readPoint);
            sample =
                Loupe::Sample{area, QColor::fromRgb(averageOf(m_picture.copy(area), m_sampleMean))};
        }
        Loupe::paint(painter, where, m_picture, m_readPoint, m_backColor,
                     sample ? &*sample : nullptr);
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = toOwnUnits(event);
    m_pointer = position;
    if (m_dragFrom) {
        // The picture follows the pointer, device pixel for device pixel.
        const QPointF moved = (position - *m_dragFrom) * devicePixelRatioF();
        viewport();
        if (m_viewport.setOffset(m_dragOffset - moved.toPoint()))
            update();
        if (m_spaceHeld)
            m_spaceDragged = true;
    }
    pointerAt(position);
    QFrame::mouseMoveEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    const bool panButton =
        event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && m_spaceHeld);
    if (panButton && !m_dragFrom) {
        m_dragFrom = toOwnUnits(event);
        m_dragOffset = viewport().offset();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
    }
    QFrame::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragFrom && !(event->buttons() & (Qt::MiddleButton | Qt::LeftButton))) {
        m_dragFrom.reset();
        unsetCursor();
    }
    QFrame::mouseReleaseEvent(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double-click while Space is held is two grabs of a pan, not a pick.
    if (event->button() == Qt::LeftButton && !m_spaceHeld)
        emit doubleClicked(toOwnUnits(event));
    QFrame::mouseDoubleClickEvent(event);
}

void PictureBox::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
        if (notches != 0)
            changeSampling(steppedSampleSide(m_sampleSide, notches), m_sampleMean);
        event->accept();
        return;
    }
    QPoint delta = event->angleDelta();
    // Shift turns a plain wheel sideways (some systems already do, giving an x delta).
    if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0)
        delta = QPoint(delta.y(), 0);
    viewport();
    if (m_viewport.wheel(delta))
        afterPan();
    event->accept();
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    const int step = (event->modifiers() & Qt::ShiftModifier) ? kLongStep : 1;
    const QPoint last(std::max(0, m_picture.width() - 1), std::max(0, m_picture.height() - 1));
    QPoint to = m_readPoint;
    switch (event->key()) {
    case Qt::Key_Left:
        to.rx() -= step;
        break;
    case Qt::Key_Right:
        to.rx() += step;
        break;
    case Qt::Key_Up:
        to.ry() -= step;
        break;
    case Qt::Key_Down:
        to.ry() += step;
        break;
    case Qt::Key_Home:
        to.setX(0);
        break;
    case Qt::Key_End:
        to.setX(last.x());
        break;
    case Qt::Key_PageUp:
        to.setY(0);
        break;
    case Qt::Key_PageDown:
        to.setY(last.y());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with a modifier is a shortcut of someone else's.
        if (event->modifiers() & ~Qt::KeypadModifier)
            QFrame::keyPressEvent(event);
        else
            pickReadPoint();
        return;
    case Qt::Key_Space:
        // Picks as the key comes up, unless it was held to drag the picture meanwhile.
        if (!event->isAutoRepeat()) {
            m_spaceHeld = true;
            m_spaceDragged = false;
        }
        return;
    case Qt::Key_L:
    case Qt::Key_M:
    case Qt::Key_BracketLeft:
    case Qt::Key_BracketRight:
        // The key alone; a shortcut with Ctrl or Alt is someone else's.
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            QFrame::keyPressEvent(event);
        else if (event->key() == Qt::Key_L)
            setLoupeEnabled(!m_loupeEnabled);
        else if (event->key() == Qt::Key_M)
            changeSampling(m_sampleSide, m_sampleMean == SampleMean::LinearLight
                                             ? SampleMean::SrgbValues
                                             : SampleMean::LinearLight);
        else
            changeSampling(
                steppedSampleSide(m_sampleSide, event->key() == Qt::Key_BracketRight ? 1 : -1),
                m_sampleMean);
        return;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    setReadPoint(to);
}

void PictureBox::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_spaceHeld) {
        m_spaceHeld = false;
        if (!std::exchange(m_spaceDragged, false) && !m_dragFrom)
            pickReadPoint();
        return;
    }
    QFrame::keyReleaseEvent(event);
}

void PictureBox::leaveEvent(QEvent *event)
{
    m_pointer.reset();
    showLoupe(false);
    QFrame::leaveEvent(event);
}

void PictureBox::focusOutEvent(QFocusEvent *event)
{
    // A Space let go elsewhere is no pick here.
    m_spaceHeld = false;
    m_spaceDragged = false;
    QFrame::focusOutEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The pan is kept where the new size allows; the loupe moves inside the new edges.
    viewport();
    showLoupe(m_loupeShown);
}

} // namespace prismal
