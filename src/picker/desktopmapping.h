// SPDX-License-Identifier: MIT
#pragma once

#include "capture.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <vector>

namespace prismal {

// A monitor as the toolkit gives it: its geometry in logical pixels on the desktop, and how
// many device pixels it has to a logical one.
struct MonitorGeometry
{
    QRect logical;
    qreal ratio = 1.0;
};

// Where a monitor lies in a capture of the whole desktop: its own size in device pixels, and
// the part of the image that shows it. The two sizes differ where the capture scaled the
// monitor (a portal's picture of a layout of mixed scale factors).
struct MonitorInImage
{
    QSize device;
    QRect image;

    // The image pixel that shows a device pixel of the monitor: the one under the device
    // pixel's middle, kept within the monitor's part of the image.
    QPoint imagePixel(QPoint devicePixel) const;
};

// The device pixel of a monitor under a point given in its logical pixels from its top-left
// corner (a pointer's unrounded position): the one the point falls in, kept on the monitor.
QPoint devicePixelAt(QPointF logicalPosition, qreal ratio, QSize device);
// The middle of a device pixel, in the monitor's logical pixels.
QPointF logicalCentreOf(QPoint devicePixel, qreal ratio);

// The size of a monitor in device pixels.
QSize deviceSizeOf(const MonitorGeometry &monitor);

// Where every monitor lies in a desktop capture of the given size and layout, in the monitors'
// order. DevicePixels: each monitor's device pixels from its position on the desktop (the
// toolkit keeps a monitor's top-left corner where the windowing system has it; only its size
// is divided by the scale factor), one image pixel to each (where a rounded size reaches a
// pixel past the image, readers keep to the image). ScaledLayout: the monitors' logical
// bounding box, scaled to the image as a whole. A monitor that the image does not show at all
// gets an empty part.
std::vector<MonitorInImage> monitorsInImage(const std::vector<MonitorGeometry> &monitors,
                                            QSize imageSize,
                                            platform::CaptureResult::Covers covers);

} // namespace prismal
