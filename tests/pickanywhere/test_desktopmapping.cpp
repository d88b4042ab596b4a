// SPDX-License-Identifier: MIT
// Where each monitor's device pixels lie in a capture of the whole desktop: the X11 root (one
// image pixel to each device pixel, from the monitor's place on the desktop) and a portal's one
// picture of the logical layout, scaled as a whole to the largest scale factor.
#include "desktopmapping.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace prismal;
using Covers = platform::CaptureResult::Covers;

static void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}

namespace {

struct Probe
{
    std::size_t monitor;
    QPoint device;
    QPoint image; // worked out by hand from the layout
};

struct LayoutCase
{
    const char *name;
    std::vector<MonitorGeometry> monitors;
    QSize image;
    Covers covers;
    std::vector<QSize> deviceSizes;
    std::vector<Probe> probes;
};

const std::vector<LayoutCase> kLayouts = {
    {"one monitor at scale 1",
     {{QRect(0, 0, 800, 600), 1.0}},
     {800, 600},
     Covers::DevicePixels,
     {{800, 600}},
     {{0, {0, 0}, {0, 0}}, {0, {799, 599}, {799, 599}}, {0, {417, 23}, {417, 23}}}},
    {"one monitor at scale 1.5 (logical 1280 x 720)",
     {{QRect(0, 0, 1280, 720), 1.5}},
     {1920, 1080},
     Covers::DevicePixels,
     {{1920, 1080}},
     {{0, {1, 1}, {1, 1}}, {0, {1919, 1079}, {1919, 1079}}}},
    // 1280 x 800 device pixels at 1.5 are 853.33 x 533.33 logical, which the desktop gives as
    // 853 x 533: the device size rounds back to 1280 x 800, and its last column and row stay.
    {"one monitor at scale 1.5 with a rounded logical size (853 x 533)",
     {{QRect(0, 0, 853, 533), 1.5}},
     {1280, 800},
     Covers::DevicePixels,
     {{1280, 800}},
     {{0, {0, 0}, {0, 0}}, {0, {1279, 799}, {1279, 799}}}},
    {"one monitor at scale 2",
     {{QRect(0, 0, 400, 300), 2.0}},
     {800, 600},
     Covers::DevicePixels,
     {{800, 600}},
     {{0, {1, 0}, {1, 0}}, {0, {799, 599}, {799, 599}}}},
    // X11: the toolkit keeps a monitor's corner where RandR has it and divides only its size.
    {"X11, two monitors of different sizes and scales side by side",
     {{QRect(0, 0, 1280, 1024), 1.0}, {QRect(1280, 0, 960, 540), 2.0}},
     {3200, 1080},
     Covers::DevicePixels,
     {{1280, 1024}, {1920, 1080}},
     {{0, {1279, 1023}, {1279, 1023}}, {1, {0, 0}, {1280, 0}}, {1, {1919, 1079}, {3199, 1079}}}},
    {"X11, a second monitor below the first",
     {{QRect(0, 0, 800, 600), 1.0}, {QRect(0, 600, 1024, 768), 1.0}},
     {1024, 1368},
     Covers::DevicePixels,
     {{800, 600}, {1024, 768}},
     {{1, {0, 0}, {0, 600}}, {1, {1023, 767}, {1023, 1367}}}},
    // The headless desktop's measured layout: 800 x 600 at scale 1 beside 800 x 600 device
    // pixels at scale 2; the portal returns 2400 x 1200, the first output upscaled twice.
    {"portal, scales 1 and 2 side by side",
     {{QRect(0, 0, 800, 600), 1.0}, {QRect(800, 0, 400, 300), 2.0}},
     {2400, 1200},
     Covers::ScaledLayout,
     {{800, 600}, {800, 600}},
     {{0, {0, 0}, {1, 1}},
      {0, {799, 599}, {1599, 1199}},
      {0, {400, 17}, {801, 35}},
      {1, {0, 0}, {1600, 0}},
      {1, {799, 599}, {2399, 599}}}},
    {"portal, one output at scale 2",
     {{QRect(0, 0, 400, 300), 2.0}},
     {800, 600},
     Covers::ScaledLayout,
     {{800, 600}},
     {{0, {0, 0}, {0, 0}}, {0, {799, 599}, {799, 599}}}},
    {"portal, negative origins at scale 1",
     {{QRect(-800, -600, 800, 600), 1.0}, {QRect(0, 0, 800, 600), 1.0}},
     {1600, 1200},
     Covers::ScaledLayout,
     {{800, 600}, {800, 600}},
     {{0, {0, 0}, {0, 0}}, {1, {10, 20}, {810, 620}}, {1, {799, 599}, {1599, 1199}}}},
    {"portal, a scale-1 monitor left of the origin and a scale-2 one above it",
     {{QRect(-1920, 0, 1920, 1080), 1.0}, {QRect(0, -300, 640, 400), 2.0}},
     {5120, 2760},
     Covers::ScaledLayout,
     {{1920, 1080}, {1280, 800}},
     {{0, {0, 0}, {1, 601}},
      {0, {1919, 1079}, {3839, 2759}},
      {1, {5, 7}, {3845, 7}},
      {1, {1279, 799}, {5119, 799}}}},
    // A portal that gave the picture at scale 1 although a monitor is at 2: that monitor is
    // shown enlarged, each image pixel for four device pixels.
    {"portal, a picture smaller than the device pixels",
     {{QRect(0, 0, 400, 300), 2.0}},
     {400, 300},
     Covers::ScaledLayout,
     {{800, 600}},
     {{0, {0, 0}, {0, 0}}, {0, {1, 1}, {0, 0}}, {0, {2, 3}, {1, 1}}, {0, {799, 599}, {399, 299}}}},
};

TEST(DesktopMappingTest, EachMonitorsDevicePixelsLandOnTheImagePixelsThatShowThem)
{
    for (const LayoutCase &layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        const std::vector<MonitorInImage> placed =
            monitorsInImage(layout.monitors, layout.image, layout.covers);
        ASSERT_EQ(placed.size(), layout.monitors.size());
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(placed[i].device, layout.deviceSizes[i]) << "monitor " << i;
        for (const Probe &probe : layout.probes)
            EXPECT_EQ(placed[probe.monitor].imagePixel(probe.device), probe.image)
                << "monitor " << probe.monitor << " device " << probe.device.x() << ", "
                << probe.device.y();
    }
}

TEST(DesktopMappingTest, AMonitorTheImageDoesNotReachGetsNoPart)
{
    const auto placed =
        monitorsInImage({{QRect(0, 0, 800, 600), 1.0}, {QRect(800, 0, 800, 600), 1.0}},
                        QSize(800, 600), Covers::DevicePixels);
    EXPECT_FALSE(placed[0].image.isEmpty());
    EXPECT_TRUE(placed[1].image.isEmpty());
}

TEST(DesktopMappingTest, APointerPositionReadsTheDevicePixelItFallsIn)
{
    struct Case
    {
        QPointF logical;
        qreal ratio;
        QPoint device;
    };
    const Case cases[] = {
        {{0.0, 0.0}, 1.0, {0, 0}},
        {{10.99, 5.5}, 1.0, {10, 5}},
        {{0.66, 0.67}, 1.5, {0, 1}},  // 0.99 and 1.005 device pixels
        {{1.0, 1.3334}, 1.5, {1, 2}}, // 1.5 and 2.0001
        {{100.5, 100.49}, 2.0, {201, 200}},
        {{-3.0, -0.1}, 2.0, {0, 0}},       // off the monitor's corner: kept on it
        {{5000.0, 1e12}, 2.0, {799, 599}}, // far beyond: the last pixel, no overflow
    };
    for (const Case &c : cases)
        EXPECT_EQ(devicePixelAt(c.logical, c.ratio, QSize(800, 600)), c.device)
            << c.logical.x() << ", " << c.logical.y() << " at " << c.ratio;
}

TEST(DesktopMappingTest, ThePointerAtAPixelsMiddleReadsThatPixelAtEveryScale)
{
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
        for (const QPoint device : {QPoint(0, 0), QPoint(1, 2), QPoint(3, 3), QPoint(1919, 1079)})
            EXPECT_EQ(devicePixelAt(logicalCentreOf(device, ratio), ratio, QSize(1920, 1080)),
                      device)
                << "ratio " << ratio;
}

} // namespace
