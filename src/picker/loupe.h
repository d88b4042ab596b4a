// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QImage;
class QPainter;

namespace prismal {

// A magnifier for the picker's viewer: a square of image pixels around the one being read, each
// drawn large with a thin grid between them, the read pixel framed in a colour that stands out
// from it, and that pixel's HEX pairs in a strip under the square.
//
// All positions and sizes are in the viewer's own (logical) units.
class Loupe
{
public:
    // Image pixels across the square; odd, so that the read pixel is in its middle.
    static constexpr int kSpan = 15;
    // Logical pixels per image pixel.
    static constexpr int kZoom = 8;
    // From the read pixel to the loupe's nearer side.
    static constexpr int kGap = 14;
    static constexpr int kCaptionHeight = 16;

    // An averaged read: the pixels averaged (in the image's pixels; they may reach beyond the
    // square) and their mean, shown in a second strip under the read pixel's.
    struct Sample
    {
        QRect area;
        QColor average;
    };

    // The square with its grid lines, and the caption strip under it (two with an average).
    static QSize size(bool withAverage = false)
    {
        return {kSpan * kZoom + 1, kSpan * kZoom + 1 + (withAverage ? 2 : 1) * kCaptionHeight};
    }

    // Where the loupe goes, for a read pixel shown at readPixel in a view of the given size:
    // below and to the right of it, flipped to the other side near the view's right or bottom
    // edge. It never covers the read pixel; nothing when the view is too small to place it so.
    static std::optional<QRect> placement(const QRectF &readPixel, QSize view,
                                          bool withAverage = false);

    // Paints the loupe at where, centred on the image pixel centre. Pixels beyond the image's
    // edges are shown in the background colour.
    // With a sample, the part of its area inside the square is outlined, and its average is
    // shown beside a swatch of the read pixel.
    static void paint(QPainter &painter, const QRect &where, const QImage &image, QPoint centre,
                      const QColor &background, const Sample *sample = nullptr);

    // A colour that stands out from the given one: black on light colours, white on dark.
    static QColor contrasting(const QColor &colour);
    // "#RRGGBB", in the HEX pairs the picker shows.
    static QString hexText(const QColor &colour);
};

} // namespace prismal
