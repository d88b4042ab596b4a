// SPDX-License-Identifier: MIT
#include "loupe.h"

#include "hextext.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace prismal {

namespace {

// A ring of the given width just inside the box, in four fills (see paint()).
void outline(QPainter &painter, const QRectF &box, const QColor &colour, qreal width)
{
    painter.fillRect(QRectF(box.topLeft(), QSizeF(box.width(), width)), colour);
    painter.fillRect(QRectF(box.left(), box.bottom() - width, box.width(), width), colour);
    painter.fillRect(QRectF(box.topLeft(), QSizeF(width, box.height())), colour);
    painter.fillRect(QRectF(box.right() - width, box.top(), width, box.height()), colour);
}

// The loupe's own edge, seen over any picture: a light logical pixel outside a dark one, so
// that over black the light one shows where the loupe ends and over white the dark one.
void edgeOfLoupe(QPainter &painter, const QRect &loupe)
{
    const QRectF box(loupe);
    outline(painter, box, QColor(255, 255, 255), 1.0);
    outline(painter, box.adjusted(1, 1, -1, -1), QColor(0, 0, 0), 1.0);
}

} // namespace

std::optional<QRect> Loupe::placement(const QRectF &readPixel, QSize view, bool withAverage)
{
    const QSize loupe = size(withAverage);
    // The whole device pixels the read pixel touches, in logical units rounded outwards.
    const int left = static_cast<int>(std::floor(readPixel.left()));
    const int top = static_cast<int>(std::floor(readPixel.top()));
    const int right = static_cast<int>(std::ceil(readPixel.right()));
    const int bottom = static_cast<int>(std::ceil(readPixel.bottom()));

    // One axis: after the pixel if the loupe fits there, else before it, else nowhere.
    const auto side = [](int before, int after, int extent, int length) -> std::optional<int> {
        if (after + kGap + extent <= length)
            return after + kGap;
        if (before - kGap - extent >= 0)
            return before - kGap - extent;
        return std::nullopt;
    };
    const auto x = side(left, right, loupe.width(), view.width());
    const auto y = side(top, bottom, loupe.height(), view.height());
    // Beside the pixel on one axis, the loupe may sit anywhere on the other: it is kept inside
    // the view there (or at its start, where the view is too small for it).
    const auto within = [](int wanted, int extent, int length) {
        return std::max(0, std::min(wanted, length - extent));
    };
    if (x && y)
        return QRect(QPoint(*x, *y), loupe);
    if (x)
        return QRect(QPoint(*x, within(bottom + kGap, loupe.height(), view.height())), loupe);
    if (y)
        return QRect(QPoint(within(right + kGap, loupe.width(), view.width()), *y), loupe);
    return std::nullopt;
}

QColor Loupe::contrasting(const QColor &colour)
{
    // Perceived lightness, in the weights of the ITU-R BT.601 luma.
    const int luma = (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
    return luma >= 128 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QString Loupe::hexText(const QColor &colour)
{
    return QString::fromLatin1(colour::hexText({colour.red(), colour.green(), colour.blue()}));
}

void Loupe::paint(QPainter &painter, const QRect &where, const QImage &image, QPoint centre,
                  const QColor &background, const Sample *sample)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int half = kSpan / 2;
    const QRect square(where.topLeft(), QSize(kSpan * kZoom + 1, kSpan * kZoom + 1));
    const QRect bounds(QPoint(0, 0), image.size());
    const QRgb back = background.rgb();
    // Read straight from the image: only these few pixels, never a scaled copy of it.
    for (int row = 0; row < kSpan; ++row) {
        const int y = centre.y() - half + row;
        for (int column = 0; column < kSpan; ++column) {
            const int x = centre.x() - half + column;
            const QRgb pixel = bounds.contains(x, y) ? image.pixel(x, y) : back;
            painter.fillRect(square.left() + column * kZoom, square.top() + row * kZoom, kZoom + 1,
                             kZoom + 1, QColor(pixel));
        }
    }

    // Lines are filled rectangles, not pen strokes: a fill covers exactly the device pixels
    // inside its edges, where a stroke at a fractional scale (1.5) can land one device pixel
    // outside the loupe, beyond what the viewer repaints when the loupe moves on, and a wide
    // pen's corners come out notched. The grid and the outline are one device pixel thick.
    const qreal hairline = 1.0 / painter.device()->devicePixelRatioF();
    const QColor grid(128, 128, 128, 160); // half-transparent: it shows on light and dark alike
    for (int i = 1; i < kSpan; ++i) {
        const qreal x = square.left() + i * kZoom;
        const qreal y = square.top() + i * kZoom;
        painter.fillRect(QRectF(x, square.top(), hairline, square.height()), grid);
        painter.fillRect(QRectF(square.left(), y, square.width(), hairline), grid);
    }

    // The read pixel's frame, two logical pixels over its edges, as a ring of two fills.
    const QColor read = bounds.contains(centre) ? image.pixelColor(centre) : background;
    const QRect middle(square.left() + half * kZoom, square.top() + half * kZoom, kZoom, kZoom);
    painter.fillRect(middle.adjusted(-1, -1, 1, 1), contrasting(read));
    painter.fillRect(middle.adjusted(1, 1, -1, -1), read);

    // The outline of the square, and the caption under it.
    const QColor dark(32, 32, 32);
    outline(painter, QRectF(square), dark, hairline);
    if (sample) {
        // The sampled pixels' outline, where it lies inside the square: a ring in a colour
        // that stands out from their mean, on the edges of the square where the area goes on
        // beyond it.
        const QRect shown(centre - QPoint(half, half), QSize(kSpan, kSpan));
        const QRect area = sample->area.intersected(shown);
        if (!area.isEmpty()) {
            const QPoint from = area.topLeft() - shown.topLeft();
            const QRectF ring(square.left() + from.x() * kZoom, square.top() + from.y() * kZoom,
                              area.width() * kZoom + hairline, area.height() * kZoom + hairline);
            outline(painter, ring, contrasting(sample->average), 2 * hairline);
        }
    }
    const QRect caption(square.left(), square.bottom() + 1, square.width(), kCaptionHeight);
    painter.fillRect(caption, dark);
    painter.setPen(QColor(255, 255, 255));
    if (!sample) {
        painter.drawText(caption, Qt::AlignCenter, hexText(read));
        edgeOfLoupe(painter, QRect(square.topLeft(), size(false)));
        painter.restore();
        return;
    }
    // The read pixel and the mean one above the other, each with a swatch before its value.
    const auto line = [&painter](const QRect &strip, const QColor &colour, const QString &text) {
        const QRect swatch(strip.left() + 3, strip.top() + 3, strip.height() - 6,
                           strip.height() - 6);
        painter.fillRect(swatch.adjusted(-1, -1, 1, 1), QColor(255, 255, 255));
        painter.fillRect(swatch, colour);
        painter.drawText(strip.adjusted(strip.height(), 0, 0, 0), Qt::AlignCenter, text);
    };
    line(caption, read, hexText(read));
    const QRect second = caption.translated(0, kCaptionHeight);
    painter.fillRect(second, dark);
    line(second, sample->average, QStringLiteral("mean ") + hexText(sample->average));
    edgeOfLoupe(painter, QRect(square.topLeft(), size(true)));
    painter.restore();
}

} // namespace prismal
