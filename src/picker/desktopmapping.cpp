// SPDX-License-Identifier: MIT
#include "desktopmapping.h"

#include <algorithm>
#include <cmath>

namespace prismal {

namespace {

// Far beyond any desktop, so that no position overflows an int.
constexpr double kFar = 1e8;

int floorToInt(double value)
{
    return static_cast<int>(std::floor(std::clamp(value, -kFar, kFar)));
}

int roundToInt(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, -kFar, kFar)));
}

} // namespace

QPoint MonitorInImage::imagePixel(QPoint devicePixel) const
{
    if (image.isEmpty() || device.isEmpty())
        return image.topLeft();
    const auto axis = [](int pixel, int deviceLength, int start, int imageLength) {
        const double middle = (pixel + 0.5) * imageLength / deviceLength;
        return start + std::clamp(floorToInt(middle), 0, imageLength - 1);
    };
    return QPoint(axis(devicePixel.x(), device.width(), image.x(), image.width()),
                  axis(devicePixel.y(), device.height(), image.y(), image.height()));
}

QPoint devicePixelAt(QPointF logicalPosition, qreal ratio, QSize device)
{
    const int x = floorToInt(logicalPosition.x() * ratio);
    const int y = floorToInt(logicalPosition.y() * ratio);
    return QPoint(std::clamp(x, 0, std::max(0, device.width() - 1)),
                  std::clamp(y, 0, std::max(0, device.height() - 1)));
}

QPointF logicalCentreOf(QPoint devicePixel, qreal ratio)
{
    return (QPointF(devicePixel) + QPointF(0.5, 0.5)) / ratio;
}

QSize deviceSizeOf(const MonitorGeometry &monitor)
{
    return QSize(roundToInt(monitor.logical.width() * monitor.ratio),
                 roundToInt(monitor.logical.height() * monitor.ratio));
}

std::vector<MonitorInImage> monitorsInImage(const std::vector<MonitorGeometry> &monitors,
                                            QSize imageSize, platform::CaptureResult::Covers covers)
{
    std::vector<MonitorInImage> placed;
    placed.reserve(monitors.size());
    const QRect whole(QPoint(0, 0), imageSize);
    QRect bounds;
    for (const MonitorGeometry &monitor : monitors)
        bounds = bounds.united(monitor.logical);
    // One scale for the whole picture, each axis measured on its own: a picture of a layout
    // never stretches one way more than the other, but a rounded side can differ by a pixel.
    const double scaleX = bounds.isEmpty() ? 1.0 : double(imageSize.width()) / bounds.width();
    const double scaleY = bounds.isEmpty() ? 1.0 : double(imageSize.height()) / bounds.height();

    for (const MonitorGeometry &monitor : monitors) {
        MonitorInImage where;
        where.device = deviceSizeOf(monitor);
        if (covers == platform::CaptureResult::Covers::DevicePixels) {
            // Kept whole even where a rounded size pokes a pixel past the image, so that device
            // pixels map one to one; a reader keeps to the image.
            where.image = QRect(monitor.logical.topLeft(), where.device);
            if (!where.image.intersects(whole))
                where.image = QRect();
        } else {
            const QPoint from = monitor.logical.topLeft() - bounds.topLeft();
            const int left = roundToInt(from.x() * scaleX);
            const int top = roundToInt(from.y() * scaleY);
            const int right = roundToInt((from.x() + monitor.logical.width()) * scaleX);
            const int bottom = roundToInt((from.y() + monitor.logical.height()) * scaleY);
            where.image =
                QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(whole);
        }
        placed.push_back(where);
    }
    return placed;
}

} // namespace prismal
