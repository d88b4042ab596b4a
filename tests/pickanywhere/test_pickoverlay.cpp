// SPDX-License-Identifier: MIT
// The pick overlay on two offscreen monitors (twoscreens.json): Left, 400 x 300 at scale 1 at
// x -400, and Right, 400 x 300 logical at scale 2 at the origin. The capture is a portal's one
// picture of that layout at scale 2, 1600 x 600, so Left arrives upscaled twice: its device
// pixel (x, y) is shown by image pixels (2x, 2y) to (2x + 1, 2y + 1), and Right's by
// (800 + x, y).
#include "dummycapture.h"
#include "loupe.h"
#include "overlayscreen.h"
#include "pickoverlay.h"
#include "qtcolour.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace prismal;
using platform::CaptureResult;

namespace {

// Every pixel of its own colour, so that a colour names the pixel it came from.
QRgb codeOf(int x, int y)
{
    return qRgb(x & 0xff, y & 0xff, ((x >> 8) & 0x0f) | ((y >> 8) << 4));
}

QImage codedImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, codeOf(x, y));
    return image;
}

PackedColour packed(QRgb rgb)
{
    return fromQColor(QColor::fromRgb(rgb));
}

class PickOverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run with twoscreens.json";
        auto dummy = std::make_unique<platform::DummyCapture>(codedImage(QSize(1600, 600)));
        dummy->setCovers(CaptureResult::Covers::ScaledLayout);
        capture = dummy.get();
        platform::setWindowCaptureForTesting(std::move(dummy));
    }

    void TearDown() override
    {
        overlay.reset();
        platform::setWindowCaptureForTesting(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void open()
    {
        CaptureResult result = CaptureResult::captured(codedImage(QSize(1600, 600)));
        result.covers = CaptureResult::Covers::ScaledLayout;
        overlay->showCapture(result);
        ASSERT_EQ(overlay->screens().size(), 2);
    }

    OverlayScreen *screenNamed(const char *name) const
    {
        for (OverlayScreen *screen : overlay->screens())
            if (screen->monitor()->name() == QLatin1String(name))
                return screen;
        return nullptr;
    }

    // A pointer movement to a position in the window's logical pixels, fraction kept.
    static void moveTo(OverlayScreen *screen, QPointF at)
    {
        QMouseEvent event(QEvent::MouseMove, at, at, screen->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &event);
    }
    static void press(OverlayScreen *screen, QPointF at, Qt::MouseButton button)
    {
        QMouseEvent event(QEvent::MouseButtonPress, at, at, screen->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &event);
    }

    platform::DummyCapture *capture = nullptr;
    std::unique_ptr<PickOverlay> overlay = std::make_unique<PickOverlay>();
};

TEST_F(PickOverlayTest, ThePointerReadsTheDevicePixelUnderItOnEachMonitor)
{
    open();
    OverlayScreen *left = screenNamed("Left");
    OverlayScreen *right = screenNamed("Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->deviceSize(), QSize(400, 300));
    EXPECT_EQ(right->deviceSize(), QSize(800, 600));

    moveTo(right, QPointF(10.25, 20.75)); // device 20, 41
    EXPECT_EQ(overlay->activeScreen(), right);
    EXPECT_EQ(overlay->readColour(), packed(codeOf(820, 41)));
    moveTo(right, QPointF(10.5, 20.49)); // device 21, 40: half a logical pixel is one device one
    EXPECT_EQ(overlay->readColour(), packed(codeOf(821, 40)));

    moveTo(left, QPointF(10.5, 20.25)); // device 10, 20, shown by image pixels 20..21, 40..41
    EXPECT_EQ(overlay->activeScreen(), left);
    EXPECT_EQ(overlay->readColour(), packed(codeOf(21, 41)));
    EXPECT_FALSE(right->readPoint()) << "one read point on the whole desktop";
}

TEST_F(PickOverlayTest, ArrowsMoveOneDevicePixelAndShiftTenAndEnterPicksIt)
{
    open();
    OverlayScreen *right = screenNamed("Right");
    QSignalSpy picked(overlay.get(), &PickOverlay::picked);
    moveTo(right, QPointF(10.25, 20.75)); // device 20, 41
    QTest::keyClick(right, Qt::Key_Right);
    EXPECT_EQ(right->readPoint(), QPoint(21, 41));
    QTest::keyClick(right, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(right, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(right, Qt::Key_Up);
    EXPECT_EQ(right->readPoint(), QPoint(11, 50));
    // The keys stop at the monitor's edge.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(right, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(right->readPoint(), QPoint(0, 50));
    QTest::keyClick(right, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<PackedColour>(), packed(codeOf(800, 50)));
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_TRUE(overlay->screens().isEmpty());
}

TEST_F(PickOverlayTest, AClickOrSpacePicksAndEscapeOrARightClickCancels)
{
    struct Case
    {
        const char *name;
        std::function<void(OverlayScreen *)> action;
        bool picks;
    };
    const Case cases[] = {
        {"left click", [](OverlayScreen *s) { press(s, QPointF(3.0, 4.0), Qt::LeftButton); }, true},
        {"space", [](OverlayScreen *s) { QTest::keyClick(s, Qt::Key_Space); }, true},
        {"escape", [](OverlayScreen *s) { QTest::keyClick(s, Qt::Key_Escape); }, false},
        {"right click", [](OverlayScreen *s) { press(s, QPointF(3.0, 4.0), Qt::RightButton); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        overlay = std::make_unique<PickOverlay>();
        QSignalSpy picked(overlay.get(), &PickOverlay::picked);
        QSignalSpy cancelled(overlay.get(), &PickOverlay::cancelled);
        open();
        OverlayScreen *left = screenNamed("Left");
        moveTo(left, QPointF(3.0, 4.0));
        c.action(left);
        EXPECT_EQ(picked.count(), c.picks ? 1 : 0);
        EXPECT_EQ(cancelled.count(), c.picks ? 0 : 1);
        if (c.picks) {
            EXPECT_EQ(picked.at(0).at(0).value<PackedColour>(), packed(codeOf(7, 9)));
        }
        EXPECT_FALSE(overlay->isOpen());
    }
}

TEST_F(PickOverlayTest, WhatIsShownAtADevicePixelIsWhatIsReadThereAndTheLoupeCentresOnIt)
{
    open();
    for (const char *name : {"Left", "Right"}) {
        SCOPED_TRACE(name);
        OverlayScreen *screen = screenNamed(name);
        const bool upscaled = QLatin1String(name) == QLatin1String("Left");
        moveTo(screen, QPointF(50.0, 60.0));
        const QPoint read = *screen->readPoint();
        const QImage shown = screen->grab().toImage();
        ASSERT_EQ(shown.size(), screen->deviceSize());
        // Far from the marks: the frozen desktop itself, one pixel to each device pixel.
        const qreal ratio = screen->devicePixelRatioF();
        for (const QPointF logical : {QPointF(395, 5), QPointF(2, 290), QPointF(395, 150)}) {
            const QPoint device = (logical * ratio).toPoint();
            const QPoint image =
                upscaled ? QPoint(2 * device.x() + 1, 2 * device.y() + 1) : device + QPoint(800, 0);
            EXPECT_EQ(shown.pixel(device), codeOf(image.x(), image.y()))
                << device.x() << ", " << device.y();
        }
        // The loupe's middle square is the read pixel.
        const auto loupe = screen->loupeRect();
        ASSERT_TRUE(loupe);
        const int middle = Loupe::kSpan / 2 * Loupe::kZoom + Loupe::kZoom / 2;
        const QPoint cell = (QPointF(loupe->topLeft() + QPoint(middle, middle)) * ratio).toPoint();
        EXPECT_EQ(QColor::fromRgb(shown.pixel(cell)), toQColor(*overlay->readColour()));
        EXPECT_EQ(overlay->readColour(), packed(screen->colourAt(read)));
    }
}

// The capture's pixel that shows a monitor's device pixel (see the layout above).
QRgb expectedAt(const char *monitor, QPoint device)
{
    if (QLatin1String(monitor) == QLatin1String("Left"))
        return codeOf(2 * device.x() + 1, 2 * device.y() + 1);
    return codeOf(800 + device.x(), device.y());
}

// Device pixels of the window's backing store that differ from the monitor's picture, the
// marks' places (around the read point, the loupe, the hint) left out; -1 without a store.
int wrongInStore(OverlayScreen *screen, const char *monitor)
{
    const auto *store = dynamic_cast<const QImage *>(screen->backingStore()->paintDevice());
    if (!store)
        return -1;
    const qreal ratio = screen->devicePixelRatioF();
    QRegion marks;
    if (const auto read = screen->readPoint())
        marks += QRect(*read - QPoint(64, 64), QSize(128, 128));
    for (const auto logical : {screen->loupeRect(), screen->hintRect()})
        if (logical)
            marks += QRectF(QPointF(logical->topLeft()) * ratio, QSizeF(logical->size()) * ratio)
                         .toAlignedRect()
                         .adjusted(-4, -4, 4, 4);
    int wrong = 0;
    for (int y = 0; y < screen->deviceSize().height(); ++y)
        for (int x = 0; x < screen->deviceSize().width(); ++x)
            if (!marks.contains(QPoint(x, y)) &&
                (store->pixel(x, y) | 0xff000000u) != expectedAt(monitor, QPoint(x, y)))
                ++wrong;
    return wrong;
}

// Device pixels, on a grid over the whole monitor and all around the read point, whose colour
// as read differs from the monitor's picture.
int wrongAsRead(OverlayScreen *screen, const char *monitor)
{
    std::vector<QPoint> points;
    for (int y = 0; y < screen->deviceSize().height(); y += 7)
        for (int x = 0; x < screen->deviceSize().width(); x += 7)
            points.emplace_back(x, y);
    if (const auto read = screen->readPoint())
        for (int dy = -70; dy <= 70; ++dy)
            for (int dx = -70; dx <= 140; ++dx)
                points.push_back(*read + QPoint(dx, dy));
    const QRect monitorRect(QPoint(), screen->deviceSize());
    int wrong = 0;
    for (const QPoint point : points)
        if (monitorRect.contains(point) && screen->colourAt(point) != expectedAt(monitor, point))
            ++wrong;
    return wrong;
}

// The picture is held once: a window's backing store takes it over at its first paint and the
// capture goes. From then on the marks moving over the store, a repaint of the whole window and
// a resize (the store made anew) leave what is shown and read the picture itself. The offscreen
// platform's store ignores the scale factor (400 x 300 pixels for Right's 800 x 600), too small
// for the picture: there the capture stays, and is read as before.
TEST_F(PickOverlayTest, TheBackingStoreTakesThePictureOverWhereItCanAndKeepsItIntact)
{
    open();
    QApplication::processEvents();
    for (const char *name : {"Left", "Right"}) {
        SCOPED_TRACE(name);
        OverlayScreen *screen = screenNamed(name);
        const bool inStore = QLatin1String(name) == QLatin1String("Left");
        EXPECT_EQ(screen->pictureInStore(), inStore);
        const auto expectIntact = [&](const char *after) {
            if (inStore) {
                EXPECT_EQ(wrongInStore(screen, name), 0) << after;
            }
            EXPECT_EQ(wrongAsRead(screen, name), 0) << after;
        };
        // The pointer across the monitor and onto its edges, then the keys.
        for (int i = 0; i <= 24; ++i) {
            moveTo(screen, QPointF(i * 16.6, (i * 37) % 300));
            QApplication::processEvents();
        }
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(screen, i % 2 ? Qt::Key_Up : Qt::Key_Left, Qt::ShiftModifier);
            QApplication::processEvents();
        }
        moveTo(screen, QPointF(120.0, 90.0));
        QApplication::processEvents();
        expectIntact("after the marks moved");
        EXPECT_EQ(overlay->readColour(), packed(expectedAt(name, *screen->readPoint())));

        screen->update();
        QApplication::processEvents();
        expectIntact("after a repaint of the whole window");

        // Smaller than the monitor, the store cannot hold the picture: it goes back into an
        // image of its own, and into the store again once the window is whole.
        const QSize whole = screen->size();
        screen->resize(whole - QSize(20, 20));
        QApplication::processEvents();
        EXPECT_FALSE(screen->pictureInStore());
        EXPECT_EQ(wrongAsRead(screen, name), 0) << "while resized";
        screen->resize(whole);
        QApplication::processEvents();
        EXPECT_EQ(screen->pictureInStore(), inStore);
        expectIntact("after the resize");
    }
}

TEST_F(PickOverlayTest, TheHintLineIsOnTheMonitorOfTheReadPointOnly)
{
    open();
    OverlayScreen *left = screenNamed("Left");
    OverlayScreen *right = screenNamed("Right");
    moveTo(left, QPointF(200.0, 280.0));
    EXPECT_TRUE(left->hintRect());
    EXPECT_FALSE(right->hintRect());
    EXPECT_EQ(PickOverlay::hintText(),
              QString::fromUtf8("Click or press Enter to pick · arrows to move · Esc to cancel"));
    // Near the top it gives way to what is being read.
    const int topHint = left->hintRect()->top();
    moveTo(left, QPointF(200.0, 30.0));
    ASSERT_TRUE(left->hintRect());
    EXPECT_GT(left->hintRect()->top(), topHint);
}

TEST_F(PickOverlayTest, StartHidesOurWindowsAndACancelShowsThemAgain)
{
    QWidget ours;
    ours.show();
    QSignalSpy cancelled(overlay.get(), &PickOverlay::cancelled);
    overlay->start();
    EXPECT_FALSE(ours.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return overlay->isOpen(); }, 5000));
    EXPECT_EQ(capture->captures(), 1);
    QTest::keyClick(overlay->activeScreen(), Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(ours.isVisible());
}

TEST_F(PickOverlayTest, ANothingCapturedFailsWithTheBackendsMessageAndOpensNoWindow)
{
    QWidget ours;
    ours.show();
    capture->setImage(QImage());
    QSignalSpy failed(overlay.get(), &PickOverlay::failed);
    overlay->start();
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.at(0).at(0).toString(),
              QStringLiteral("The screen cannot be captured on this desktop."));
    EXPECT_TRUE(overlay->screens().isEmpty());
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_TRUE(ours.isVisible());
}

} // namespace
